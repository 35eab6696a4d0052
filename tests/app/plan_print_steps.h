// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of the roads that plan over stored charts and read the printed plan: a stored chart
// left to the controller alone, and the texts of "3) Waypoints" as the plan window's "Preview
// Flightplan" prints them.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "flightplan/route_choices.h"
#include "flightplan/ui/plan_window.h"
#include "output/plan_waypoint_section.h"
#include "output/ui/plan_preview_window.h"
#include "platform/canvas_scale.h"
#include "platform/recording_canvas.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

// The item of exactly that text in a check list (filled anew after every tick); none when the
// list holds none or several.
inline QListWidgetItem* CheckListItem(QListWidget* list, const char* text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found[0] : nullptr;
}

// The chart ticked among a slot's candidates and "(Vectors)" unticked: the controller's draw
// falls on the stored chart.
inline void OnlyTheStoredChart(QListWidget* candidates, const char* chart) {
    ASSERT_NE(CheckListItem(candidates, chart), nullptr) << chart;
    CheckListItem(candidates, chart)->setCheckState(Qt::Checked);
    CheckListItem(candidates, kVectorsChoiceText)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(CheckListItem(candidates, chart)->checkState(), Qt::Checked);
    EXPECT_EQ(CheckListItem(candidates, kVectorsChoiceText)->checkState(), Qt::Unchecked);
}

// The texts of "3) Waypoints" as the plan window's "Preview Flightplan" prints them.
inline std::vector<std::string> PreviewedWaypointTexts(FAdventure& plan) {
    std::vector<std::string> texts;
    ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* preview = dynamic_cast<FPrintFP*>(&w);
        if (!preview) return;
        RecordingCanvas page(737, 1047);
        page.SetTextFollowsPointSize();
        ScaleToMillimetres(page);
        page.SetCurrentY(25);
        PlanPageState state{kPrintWaypoints, 0};
        while (PrintWaypointsSection(page, 250, preview->Inputs(), state)) page.SetCurrentY(25);
        texts = page.Texts();
        preview->reject();
    };
    script.Start();
    QTest::mouseClick(plan.C_PreviewDirect, Qt::LeftButton);
    script.Stop();
    return texts;
}

}  // namespace vp::testing
