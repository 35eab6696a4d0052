// SPDX-License-Identifier: GPL-3.0-or-later
// The plan chart as the whole program's map draws it: the map's view fitted over the plan's
// rows, then the map's own plan overlay drawn on a recording canvas of the map pane's size and
// scale, and its legs (the lines between two fixes) read back.
#pragma once

#include <algorithm>
#include <vector>

#include "flightplan/plan_state.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/recording_canvas.h"
#include "tools/planfixtures/drawn_plan_legs.h"

namespace vp::testing {

inline std::vector<planfix::MapLeg> PlanMapLegs(Main& main, const PlanState& plans) {
    const PlanWaypointList& rows = plans.PlanWaypoints;
    ViewRect box{180, 90, -180, -90};
    for (const PlanWaypoint& r : rows) {
        box.X1 = std::min(box.X1, r.Lon - 0.2f);
        box.X2 = std::max(box.X2, r.Lon + 0.2f);
        box.Y1 = std::min(box.Y1, r.Lat - 0.2f);
        box.Y2 = std::max(box.Y2, r.Lat + 0.2f);
    }
    QWidget* pane = main.Map();
    FitViewToRect(main.State().View, box, pane->width(), pane->height());
    main.ApplyMapView();
    const Canvas& map = main.Map()->Canvas();
    RecordingCanvas canvas(pane->width(), pane->height());
    canvas.SetScale(map.ScaleLeft(), map.ScaleTop(), map.ScaleLeft() + map.ScaleWidth(),
                    map.ScaleTop() + map.ScaleHeight());
    main.Renderer().Overlays().Call(MapOverlay::PlanChart, canvas);
    return planfix::DrawnLegs(canvas, plans.PlanChart);
}

}  // namespace vp::testing
