// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of "3) Waypoints" as the plan window's "Preview Flightplan" prints them: the button
// clicked, the section drawn from the preview's own inputs onto a page, the preview closed.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "flightplan/ui/plan_window.h"
#include "output/plan_waypoint_section.h"
#include "output/ui/plan_preview_window.h"
#include "platform/canvas_scale.h"
#include "platform/recording_canvas.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

inline std::vector<std::string> PrintedPlanWaypoints(FAdventure& plan) {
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
