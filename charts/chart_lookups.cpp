// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_lookups.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"

namespace vp {

// Answers questions about a chart by following indices from leg to segment to waypoint, without
// changing the chart. Positions within a leg count from 1, and a fix is matched against the to-fix
// of each segment, so a fix that only starts the leg is not found; for a fix that occurs twice,
// the first position is given.
int32_t FindFixInLeg(const Chart& chart, int32_t leg, int32_t fix) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    for (int32_t p = 1; p <= l.Segments.UpperBound(); ++p)
        if (PoolAt(chart.Segments, l.Segments[static_cast<size_t>(p)]).ToFix == fix) return p;
    return -1;
}

int32_t FindJoinPosition(const Chart& chart, int32_t legA, int32_t legB, int32_t positionB) {
    if (legA < 1) return 0;
    const int32_t segB = SegmentAt(chart, legB, positionB);
    return FindFixInLeg(chart, legA, PoolAt(chart.Segments, segB).FromFix);
}

int32_t CountLegsOfType(const Chart& chart, int32_t legType) {
    int32_t n = 0;
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i)
        n += chart.Legs[static_cast<size_t>(i)].LegType == legType ? 1 : 0;
    return n;
}

int32_t LastFixOfLeg(const Chart& chart, int32_t leg) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    const ChartSegment& s = PoolAt(chart.Segments, SegmentAt(chart, leg, l.Segments.UpperBound()));
    // An open last segment without a to-fix still leaves its from-fix as the end.
    return s.ToFix > 0 ? s.ToFix : s.FromFix;
}

float SegmentLength(const Chart& chart, int32_t segment, const ChartEnv& env) {
    return ComputeSegmentLength(SegmentPathOf(chart, segment, env));
}

float BearingBetweenFixes(const ChartWaypoint& fixA, const ChartWaypoint& fixB) {
    return RhumbCourse(fixA.Lon, fixA.Lat, fixB.Lon, fixB.Lat);
}

float GlidePathDistance(float height, float angleRad) {
    const float d = DistanceFromSlope(height, angleRad);
    // A height below the slope's origin still gives a positive distance: -300 m at 3° gives about
    // 5724 m. The no-slope value passes unchanged, so callers can compare against it exactly.
    return d == kNoSlopeDistance ? d : std::fabs(d);
}

bool SegmentOnGlideSlope(const Chart& chart, int32_t leg, int32_t segment) {
    // Without the test for an unset ILS, a slot holding 0 would match an ApproachIls of 0.
    if (PoolAt(chart.Legs, leg).LegType != kLegFinalApproach || chart.ApproachIls <= 0)
        return false;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    // Either slot will do, and one lock, radial or distance, is enough.
    for (int slot = 0; slot < 2; ++slot)
        if (s.Navaid[slot] == chart.ApproachIls && (s.RadialLocked[slot] || s.DistLocked[slot]))
            return true;
    return false;
}

void RowEndpoints(FixEditState& state, const Chart& chart, const GridRowList& gridRowIndex,
                  int32_t row) {
    auto place = [&](float& lon, float& lat, int32_t fix) {
        if (InPool(chart.Waypoints, fix)) {
            lon = chart.Waypoints[static_cast<size_t>(fix)].Lon;
            lat = chart.Waypoints[static_cast<size_t>(fix)].Lat;
        } else {
            // This value lies outside the range of both coordinates, so it cannot be mistaken for
            // a real position.
            lon = kNoPosition;
            lat = kNoPosition;
        }
    };
    const int32_t here = SegmentOfRow(chart, gridRowIndex, row);
    // The edited fix lies between two rows, so its far neighbour comes from the row below.
    const int32_t next = SegmentOfRow(chart, gridRowIndex, row + 1);
    place(state.PrevLon, state.PrevLat, PoolAt(chart.Segments, here).FromFix);
    place(state.NextLon, state.NextLat, PoolAt(chart.Segments, next).ToFix);
}

}  // namespace vp
