// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_segments.h"

#include <algorithm>

#include "charts/chart_fix_texts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"

namespace vp {

namespace {

// The course a segment gets when nothing comes before it: toward its to-fix, or magnetic north
// when it has no from-fix.
float OwnCourse(const Chart& chart, const ChartSegment& s, const ChartEnv& env) {
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    // A magnetic course is the true one plus the variation here, so magnetic north is minus the
    // variation: with a variation of 5 the result is -5, which is not normalized.
    if (!InPool(chart.Waypoints, s.FromFix)) return -env.GridVariation(to.Lon, to.Lat);
    const ChartWaypoint& from = chart.Waypoints[static_cast<size_t>(s.FromFix)];
    if (s.SegmentType == kSegmentGreatCircle) {
        // The call needs somewhere to put the final course; only the returned course is used.
        float finalCourse = 0;
        return GreatCircleCourse(finalCourse, from.Lon, from.Lat, to.Lon, to.Lat);
    }
    return RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
}

// The true outbound course of the segment before, or the segment's own course when that one
// has none (a fly-over turn whose circle holds its to-fix).
float CourseAfter(const Chart& chart, int32_t before, const ChartSegment& s, const ChartEnv& env) {
    const SegmentCourses c = GetSegmentCourses(chart, before, env);
    if (c.Outbound < 0) return OwnCourse(chart, s, env);
    // Normalizing matters when the subtraction passes north: an outbound course of 2 with a
    // variation of 5 gives 357.
    return Normalize360(c.Outbound - c.Variation);
}

}  // namespace

int32_t InsertSegment(Chart& chart, int32_t position, int32_t leg, const NewSegment& n,
                      const ChartEnv& env) {
    // Checked before anything is appended, so a bad leg index leaves the chart unchanged and gives
    // 0.
    if (!InPool(chart.Legs, leg)) return 0;
    int32_t fix = n.FixIndex;
    if (fix < 0) {
        ChartWaypoint w;
        w.Lon = n.Lon;
        w.Lat = n.Lat;
        w.Altitude = n.Altitude;
        w.MinAltitude = n.MinAltitude;
        w.AltitudeType = n.AltitudeType;
        w.Ident = n.Ident;
        w.Name = n.Name;
        w.DisplayName = JoinIdAndName(n.Ident, n.Name);
        w.NameSetByUser = n.NameSetByUser;
        chart.Waypoints.push_back(std::move(w));
        fix = chart.Waypoints.UpperBound();
    }
    ChartSegment seg;
    InitSegment(seg, n.SegmentType, n.Deletable, n.Editable, n.Insertable, n.ReportSymbol,
                n.ReportingPoint, n.MinAltitude, 0, fix);
    // Segments are appended at the end of the pool, so the indices held by legs stay valid; only
    // the leg's own list decides the flying order.
    chart.Segments.push_back(std::move(seg));
    const int32_t s = chart.Segments.UpperBound();

    auto& list = chart.Legs[static_cast<size_t>(leg)].Segments;
    const int32_t count = list.UpperBound();
    // Element 0 of the list is not a segment, so begin() + position puts the new one at exactly
    // that position. In a leg of three segments a position of 9 becomes 4, which appends.
    position = std::clamp(position, 1, count + 1);
    list.insert(list.begin() + position, s);

    // Taken only after the push_back, which may move the pool's elements and leave earlier
    // references dangling.
    ChartSegment& added = chart.Segments[static_cast<size_t>(s)];
    const int32_t legType = chart.Legs[static_cast<size_t>(leg)].LegType;
    const bool branching = legType == kLegSidTransition || legType == kLegStarVia;
    // list[2] is the segment that was first until now. Its FromFix is still the branch fix, so it
    // must be read before the relinking below replaces it.
    if (position == 1 && branching && list.UpperBound() > 1)
        added.FromFix = PoolAt(chart.Segments, list[2]).FromFix;
    else if (position > 1)
        added.FromFix = PoolAt(chart.Segments, list[static_cast<size_t>(position - 1)]).ToFix;
    added.ToFix = fix;
    if (position + 1 <= list.UpperBound())
        chart.Segments[static_cast<size_t>(list[static_cast<size_t>(position + 1)])].FromFix = fix;

    // Comes last because the courses are worked out from the fix links just set.
    RecomputeLegCourses(chart, leg, position, false, env);
    return s;
}

void RecomputeLegCourses(Chart& chart, int32_t leg, int32_t position, bool keepThis,
                         const ChartEnv& env) {
    if (!InPool(chart.Legs, leg)) return;
    const auto& list = chart.Legs[static_cast<size_t>(leg)].Segments;
    auto segmentAt = [&](int32_t p) -> ChartSegment* {
        if (p < 1 || p > list.UpperBound()) return nullptr;
        const int32_t s = list[static_cast<size_t>(p)];
        return InPool(chart.Segments, s) ? &chart.Segments[static_cast<size_t>(s)] : nullptr;
    };
    ChartSegment* s = segmentAt(position);
    if (!s) return;
    if (!keepThis) {
        const ChartSegment* before = segmentAt(position - 1);
        // A segment takes its own course when it is first in the leg or when its predecessor is
        // missing or has no from-fix in the pool.
        if (position == 1 || !before || !InPool(chart.Waypoints, before->FromFix))
            s->Course = OwnCourse(chart, *s, env);
        else
            s->Course = CourseAfter(chart, list[static_cast<size_t>(position - 1)], *s, env);
    }
    // Runs upward because each course depends on the one just computed before it. The segment
    // right after position is updated whatever its type. With position 2, fly-over segments at 4
    // and 5 and another type at 6, segments 3, 4 and 5 are updated and 6 ends the loop.
    for (int32_t k = position + 1; ChartSegment* next = segmentAt(k); ++k) {
        if (k > position + 1 && next->SegmentType != kSegmentStandardFlyOver) break;
        next->Course = CourseAfter(chart, list[static_cast<size_t>(k - 1)], *next, env);
    }
}

void ContinueLegCourses(Chart& chart, int32_t leg, int32_t before, const ChartEnv& env) {
    const int32_t first = SegmentAt(chart, leg, 1);
    if (!InPool(chart.Segments, first) || !InPool(chart.Segments, before)) return;
    ChartSegment& s = chart.Segments[static_cast<size_t>(first)];
    s.Course = CourseAfter(chart, before, s, env);
    // keepThis must be true: at position 1 the course would otherwise be replaced by the segment's
    // own, losing the one just taken from the other leg.
    RecomputeLegCourses(chart, leg, 1, true, env);
}

void FollowLegCourses(Chart& chart, int32_t leg, int32_t position, const ChartEnv& env) {
    if (!InPool(chart.Legs, leg)) return;
    const auto& list = chart.Legs[static_cast<size_t>(leg)].Segments;
    // A position below 1 counts as 1, so the leg's first segment is not changed here. Unlike
    // RecomputeLegCourses, an index outside the pool is skipped and does not end the loop.
    for (int32_t k = std::max(position, 1) + 1; k <= list.UpperBound(); ++k) {
        const int32_t s = list[static_cast<size_t>(k)];
        if (InPool(chart.Segments, s))
            chart.Segments[static_cast<size_t>(s)].Course =
                CourseAfter(chart, list[static_cast<size_t>(k - 1)],
                            chart.Segments[static_cast<size_t>(s)], env);
    }
}

void RenameLegFixes(Chart& chart, int32_t leg) {
    if (!InPool(chart.Legs, leg)) return;
    const ChartLeg& l = chart.Legs[static_cast<size_t>(leg)];
    // A leg that runs into another leaves out its last to-fix: with four segments and a next leg,
    // only the fixes of segments 1 to 3 are named.
    const int32_t last = l.Segments.UpperBound() - (l.NextLeg.Leg > 0 ? 1 : 0);
    for (int32_t p = 1; p <= last; ++p) {
        const int32_t fix = PoolAt(chart.Segments, l.Segments[static_cast<size_t>(p)]).ToFix;
        if (!InPool(chart.Waypoints, fix)) continue;
        ChartWaypoint& w = chart.Waypoints[static_cast<size_t>(fix)];
        if (w.NameSetByUser == 0) AutoNameFix(chart, leg, p, w);
    }
}

}  // namespace vp
