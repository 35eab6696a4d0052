// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/enroute_rules.h"

#include "charts/chart_navaid_lookups.h"
#include "core/units/length_units.h"

namespace vp {

// Holds the decisions behind the route buttons, the altitude warning and the airway list, each
// worked out from its arguments alone. ListSegmentAirways pairs each name with an airway segment
// index, and ApplyAirwayChoice accepts such an index and is the one function here that changes the
// chart.
RouteButtons EnRouteRouteButtons(int32_t row, int32_t rowSel, int32_t rowCount) {
    RouteButtons b;
    b.First = row <= rowSel ? row : rowSel;
    b.Last = row <= rowSel ? rowSel : row;
    // A single selected row stands for itself and the row above, so row 5 alone gives 4 to 5. With
    // 8 rows that range can be removed, as 6 < 8 and 4 > 2.
    if (b.First == b.Last) b.First = row - 1;
    b.Remove = b.Last + 1 < rowCount && b.First > 2;
    b.Build = 2 < row && row < rowCount;
    return b;
}

bool AltitudeBelowMinimum(float altitude, float minAltitude) {
    return altitude + 1 < minAltitude;
}

AirwayChoices ListSegmentAirways(const WorldData& world, const ChartSegment& segment,
                                 const ChartWaypoint& fromFix, const ChartWaypoint& toFix) {
    AirwayChoices out;
    out.Items.push_back({"(none)", 0});
    const int32_t i =
        FindIntersectionNear(world.Intersections, fromFix.Ident, fromFix.Lon, fromFix.Lat);
    const int32_t j = FindIntersectionNear(world.Intersections, toFix.Ident, toFix.Lon, toFix.Lat);
    if (i > 0 && j > 0 && i <= world.AirwayIndexTable.UpperBound()) {
        const auto& segs = world.AirwaySegmentTable;
        // Segments with the same FromPoint lie together and the index table gives the first, so
        // the scan stops at the next point.
        for (int32_t k = world.AirwayIndexTable[i];
             k >= 1 && k <= segs.UpperBound() && segs[k].FromPoint == i; ++k)
            if (segs[k].ToPoint == j)
                out.Items.push_back({world.AirwayTable[segs[k].Airway].Name, k});
    }
    for (size_t e = 0; e < out.Items.size(); ++e)
        if (out.Items[e].Name == segment.Airway) {
            out.Selected = static_cast<int>(e);
            break;
        }
    return out;
}

void ApplyAirwayChoice(Chart& chart, int32_t segment, int32_t airwaySegment,
                       const WorldData& world) {
    if (segment < 1 || segment > chart.Segments.UpperBound()) return;
    ChartSegment& seg = chart.Segments[segment];
    if (airwaySegment < 1 || airwaySegment > world.AirwaySegmentTable.UpperBound()) {
        seg.Airway.clear();
        seg.MinAltitude = 0;
    } else {
        const AirwaySegment& a = world.AirwaySegmentTable[airwaySegment];
        seg.Airway = world.AirwayTable[a.Airway].Name;
        seg.MinAltitude = a.Mea * kFeetToMetresSingle;
    }
    // The fix gets the same minimum, including the 0 of "(none)"; a segment without an end fix is
    // skipped.
    if (seg.ToFix >= 1 && seg.ToFix <= chart.Waypoints.UpperBound())
        chart.Waypoints[seg.ToFix].MinAltitude = seg.MinAltitude;
}

}  // namespace vp
