// SPDX-License-Identifier: GPL-3.0-or-later
// A procedure of the plan window's route page left to the controller with one stored chart:
// that chart ticked among the candidates and "(Vectors)" unticked.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>

#include "flightplan/route_choices.h"

namespace vp::testing {

// The item of that text in a check list; the list is filled anew after every tick.
inline QListWidgetItem* CheckListItem(QListWidget* list, const char* text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found[0] : nullptr;
}

// The controller's draw falls on the stored chart.
inline void OnlyTheStoredChart(QListWidget* candidates, const char* chart) {
    ASSERT_NE(CheckListItem(candidates, chart), nullptr) << chart;
    CheckListItem(candidates, chart)->setCheckState(Qt::Checked);
    CheckListItem(candidates, kVectorsChoiceText)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(CheckListItem(candidates, chart)->checkState(), Qt::Checked);
    EXPECT_EQ(CheckListItem(candidates, kVectorsChoiceText)->checkState(), Qt::Unchecked);
}

}  // namespace vp::testing
