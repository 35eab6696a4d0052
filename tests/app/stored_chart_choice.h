// SPDX-License-Identifier: GPL-3.0-or-later
// A procedure of the plan window's route page left to the controller with one stored chart:
// that chart ticked among the candidates and "(Vectors)" unticked.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

#include "flightplan/route_choices.h"
#include "flightplan/ui/routes_page.h"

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

// The SID, the STAR and the approach of a new plan, each left to the controller (as a new plan
// leaves them) with one stored chart.
inline void OnlyTheStoredCharts(RoutesPage& page, const char* sid, const char* star,
                                const char* approach) {
    ASSERT_TRUE(page.Sid.Modes[kSlotModeAtc]->isChecked());
    ASSERT_TRUE(page.Star.Modes[kSlotModeAtc]->isChecked());
    ASSERT_TRUE(page.App.Modes[kSlotModeAtc]->isChecked());
    ASSERT_NO_FATAL_FAILURE(OnlyTheStoredChart(page.Sid.Candidates, sid));
    ASSERT_NO_FATAL_FAILURE(OnlyTheStoredChart(page.Star.Candidates, star));
    ASSERT_NO_FATAL_FAILURE(OnlyTheStoredChart(page.App.Candidates, approach));
}

}  // namespace vp::testing
