// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the en-route window's "&Waypoint" and "&Route" tabs that need no widgets: which
// route buttons are enabled, when the altitude shows red, which airways join a segment's fixes
// and what choosing one writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"
#include "core/world/world_data.h"

namespace vp {

struct RouteButtons {
    bool Build = false;   // "Build Route": the segment ending at row
    bool Remove = false;  // "Remove Route": rows first .. last
    int32_t First = 0, Last = 0;
};
// row and rowSel of the grid; rowCount = the grid rows below the header.
RouteButtons EnRouteRouteButtons(int32_t row, int32_t rowSel, int32_t rowCount);

// The fix altitude is shown red when it lies below the fix's minimum altitude (metres; one
// metre of slack).
bool AltitudeBelowMinimum(float altitude, float minAltitude);

struct AirwayChoice {
    std::string Name;
    int32_t Segment = 0;  // index into AirwaySegmentTable, 0 = "(none)"
};
struct AirwayChoices {
    std::vector<AirwayChoice> Items;  // "(none)" first
    int Selected = 0;                 // entry naming the segment's airway, else 0
};
// The airways stored from the from fix's intersection to the to fix's (only that direction).
AirwayChoices ListSegmentAirways(const WorldData& world, const ChartSegment& segment,
                                 const ChartWaypoint& fromFix, const ChartWaypoint& toFix);

// Choosing an airway: its name and minimum altitude go to the segment and its to fix.
void ApplyAirwayChoice(Chart& chart, int32_t segment, int32_t airwaySegment,
                       const WorldData& world);

}  // namespace vp
