// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_chart_assembly.h"

#include <algorithm>
#include <set>

#include "charts/chart_lookups.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "flightplan/plan_fix_figures.h"

namespace vp {

namespace {

// A destination fix equal in position, display name and altitude, else a copy of the source
// fix; 0 for no fix.
int32_t FindOrAddPosition(Chart& dest, const Chart& source, int32_t fix) {
    // Fix numbers outside the source pool, such as the missing from-fix of an opening row, end
    // here and add nothing to the destination.
    if (!InPool(source.Waypoints, fix)) return 0;
    const ChartWaypoint& w = source.Waypoints[static_cast<size_t>(fix)];
    for (int32_t i = 1; i <= dest.Waypoints.UpperBound(); ++i) {
        const ChartWaypoint& d = dest.Waypoints[static_cast<size_t>(i)];
        // The comparison is exact, without tolerance: a fix copied earlier matches itself, while a
        // fix of the same name at another altitude gets its own entry.
        if (d.Lat == w.Lat && d.Lon == w.Lon && d.DisplayName == w.DisplayName &&
            d.Altitude == w.Altitude)
            return i;
    }
    dest.Waypoints.push_back(w);
    return dest.Waypoints.UpperBound();
}

// Gives the destination's number for a source navaid, since the two charts number their pools
// independently. FindChartNavaid decides what counts as the same navaid; 0 means the source has
// none at that number.
int32_t FindOrAddNavaid(Chart& dest, const Chart& source, int32_t navaid) {
    if (!InPool(source.Navaids, navaid)) return 0;
    const ChartNavaid& n = source.Navaids[static_cast<size_t>(navaid)];
    if (int32_t at = FindChartNavaid(n, dest.Navaids)) return at;
    dest.Navaids.push_back(n);
    return dest.Navaids.UpperBound();
}

// A leg's opening row with a holding or procedure turn at its first fix, when the copy goes on
// from that fix: kept aside, unlisted, just before the segment copied next (CarryFixFigures).
void KeepOpeningFigure(Chart& dest, const Chart& source, int32_t sourceLeg) {
    const ChartSegment* opening = SegmentAtPosition(source, sourceLeg, 1);
    const ChartSegment* next = SegmentAtPosition(source, sourceLeg, 2);
    // An opening row is known by its from-fix lying outside the pool. The last test also stores
    // the next segment's from-fix in the destination, which happens only once the other tests have
    // passed.
    if (!opening || !next || InPool(source.Waypoints, opening->FromFix) ||
        !HasFixFigure(*opening) || FindOrAddPosition(dest, source, next->FromFix) == 0)
        return;
    ChartSegment kept = *opening;
    // The mark takes the place of a fix number. As the row is added to the pool but to no leg's
    // list, LegLength and SegmentAtPosition do not see it.
    kept.FromFix = kOpeningFigure;
    kept.ToFix = FindOrAddPosition(dest, source, opening->ToFix);
    if (kept.ToFix != 0) dest.Segments.push_back(std::move(kept));
}

// The segment after the copied positions, when it holds a figure at its end fix: the plan
// reaches that fix next, however the join gets there. Kept aside, unlisted, just after the
// segment copied last (CarryFixFigures).
void KeepFigureAfter(Chart& dest, const Chart& source, int32_t sourceLeg, int32_t last,
                     size_t copiedBefore) {
    const ChartSegment* after = SegmentAtPosition(source, sourceLeg, last + 1);
    // An unchanged pool size means that no segment was copied, so the figure would have no segment
    // to stand behind.
    if (!after || dest.Segments.size() == copiedBefore || !HasFixFigure(*after)) return;
    ChartSegment kept = *after;
    kept.FromFix = kFigureAfterCopy;
    kept.ToFix = FindOrAddPosition(dest, source, after->ToFix);
    if (kept.ToFix != 0) dest.Segments.push_back(std::move(kept));
}

}  // namespace

// Positions count from 1 with a spare element 0, so the upper bound of the list is also the number
// of positions.
int32_t LegLength(const Chart& chart, int32_t leg) {
    return InPool(chart.Legs, leg) ? chart.Legs[static_cast<size_t>(leg)].Segments.UpperBound() : 0;
}

// Looks up twice: the leg's list gives a segment number, and that number selects the segment in
// the pool. The pointer leads into the chart's pool, so don't hold it while segments are added to
// the same chart.
const ChartSegment* SegmentAtPosition(const Chart& chart, int32_t leg, int32_t position) {
    const int32_t s = SegmentAt(chart, leg, position);
    return InPool(chart.Segments, s) ? &chart.Segments[static_cast<size_t>(s)] : nullptr;
}

ChartSegment* SegmentAtPosition(Chart& chart, int32_t leg, int32_t position) {
    const int32_t s = SegmentAt(chart, leg, position);
    return InPool(chart.Segments, s) ? &chart.Segments[static_cast<size_t>(s)] : nullptr;
}

void InitPlanChart(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    ClearChart(c);
    c.DepAirport = gen.Plan().Route.Departure;
    c.DestAirport = gen.Plan().Route.Destination;
    // Sections are numbered from 1, so one more element than the last section number is needed;
    // element 0 stays unused.
    c.Legs.resize(kLastPlanSection + 1);
    c.Header.Kind = kChartAirport;
    for (int k = 1; k < kRouteSlots; ++k)
        ClearChart(gen.State.PlanWorkCharts[static_cast<size_t>(k)]);
    for (ChartSegment& s : gen.State.JoinSegments) s = ChartSegment{};
    // The result is dropped, but the draw moves the random sequence on; without it later draws
    // would give other numbers.
    gen.Random();
}

// Source and destination must be different charts, because references into the source are held
// while the destination's pools grow.
void CopyLegFixes(Chart& dest, int32_t destLeg, int32_t& position, const Chart& source,
                  int32_t sourceLeg, int32_t first, int32_t last) {
    if (!InPool(dest.Legs, destLeg) || !InPool(source.Legs, sourceLeg)) return;
    const ChartLeg& from = source.Legs[static_cast<size_t>(sourceLeg)];
    // With three positions in the section, a position of 9 becomes 4, which appends, and 0 becomes
    // 1, which puts the copy in front.
    position = std::clamp(position, 1, LegLength(dest, destLeg) + 1);
    // Runs before the loop so that the kept row lands in the pool directly ahead of the first
    // copied segment, and only if the range includes position 2, the segment that leaves the
    // figure's fix.
    if (first <= 2 && last >= 2) KeepOpeningFigure(dest, source, sourceLeg);
    // Counted after the opening figure is kept, so that KeepFigureAfter sees growth only from
    // segments really copied.
    const size_t before = dest.Segments.size();
    for (int32_t p = std::max(first, 1); p <= std::min(last, from.Segments.UpperBound()); ++p) {
        const ChartSegment* s = SegmentAtPosition(source, sourceLeg, p);
        if (!s) continue;
        const int32_t fromFix = FindOrAddPosition(dest, source, s->FromFix);
        const int32_t toFix = FindOrAddPosition(dest, source, s->ToFix);
        if (fromFix == 0 || toFix == 0) continue;
        ChartSegment copy = *s;
        copy.FromFix = fromFix;
        copy.ToFix = toFix;
        const bool lastOfInitial =
            from.LegType == kLegInitialApproach && p == from.Segments.UpperBound();
        // In the copy MinAltitude carries the source's leg type instead of an altitude. For an
        // initial approach leg of three segments, positions 1 and 2 get kLegInitialApproach and
        // position 3 gets kLegFinalApproach.
        copy.MinAltitude = static_cast<float>(lastOfInitial ? kLegFinalApproach : from.LegType);
        for (int k = 0; k < 2; ++k) {
            const int32_t old = s->Navaid[static_cast<size_t>(k)];
            if (old <= 0) continue;
            copy.Navaid[static_cast<size_t>(k)] = FindOrAddNavaid(dest, source, old);
        }
        if (s->RefNavaid > 0) copy.RefNavaid = FindOrAddNavaid(dest, source, s->RefNavaid);
        dest.Segments.push_back(std::move(copy));
        auto& list = dest.Legs[static_cast<size_t>(destLeg)].Segments;
        // Because of the spare element, the offset equals the position: inserting at 2 puts the
        // new segment behind the first and moves the old second one to 3.
        list.insert(list.begin() + position, dest.Segments.UpperBound());
        ++position;
        dest.Legs[static_cast<size_t>(destLeg)].LegType = kSectionCopied;
    }
    KeepFigureAfter(dest, source, sourceLeg, last, before);
}

void CopyLegToPlanChart(Chart& dest, int32_t destLeg, int32_t startPosition, const Chart& source,
                        int32_t sourceLeg, int32_t stopFix) {
    std::set<int32_t> visited;
    int32_t leg = sourceLeg;
    int32_t start = startPosition;
    bool stopped = false;
    while (InPool(source.Legs, leg) && !stopped && visited.insert(leg).second) {
        int32_t last = LegLength(source, leg);
        if (stopFix > 0) {
            // If the fix is found at position 4 of a leg with seven, positions up to 4 are copied
            // and the walk ends; if it is not in this leg, the whole rest is copied and the next
            // leg is searched.
            const int32_t at = FindFixInLeg(source, leg, stopFix);
            if (at > 0) {
                last = at;
                stopped = true;
            }
        }
        // Recomputed for each leg, so that every leg is appended behind what the section already
        // holds.
        int32_t position = LegLength(dest, destLeg) + 1;
        CopyLegFixes(dest, destLeg, position, source, leg, start, last);
        const LegPosition next = source.Legs[static_cast<size_t>(leg)].NextLeg;
        leg = next.Leg;
        start = next.Position;
    }
}

int32_t CopyTransitionToPlanChart(Chart& dest, int32_t destLeg, int32_t& position,
                                  const Chart& source, int32_t sourceLeg, int32_t stopTypeA,
                                  int32_t stopTypeB) {
    // The section is rebuilt from its end towards its start, so earlier content must go first.
    if (InPool(dest.Legs, destLeg)) dest.Legs[static_cast<size_t>(destLeg)].Segments.Reset();
    std::set<int32_t> visited;
    int32_t leg = sourceLeg;
    int32_t last = position;
    int32_t copied = 0;
    while (InPool(source.Legs, leg)) {
        const ChartLeg& l = source.Legs[static_cast<size_t>(leg)];
        // Tested before copying, so the stop leg itself is never copied. If the source leg already
        // has a stop type, the section stays empty and position is unchanged.
        if (l.LegType == stopTypeA || l.LegType == stopTypeB) {
            position = last;
            return leg;
        }
        if (!visited.insert(leg).second) break;
        // Each leg goes in at the front because the walk runs backwards. If leg 7 branches from
        // leg 4 at position 3, leg 7 is copied first and then positions 1 to 3 of leg 4 are put
        // before it.
        int32_t front = 1;
        CopyLegFixes(dest, destLeg, front, source, leg, 1, last);
        copied = leg;
        const ChartSegment* first = SegmentAtPosition(source, leg, 1);
        const int32_t prev = l.PrevLeg.Leg;
        if (!InPool(source.Legs, prev)) break;
        // The branch point is where the previous leg reaches this leg's first from-fix. Without a
        // first segment, -1 makes the next copy range empty.
        last = first ? FindFixInLeg(source, prev, first->FromFix) : -1;
        leg = prev;
    }
    // Reached when the chain ends without a stop leg. If the source leg did not exist at all, the
    // returned leg is 0.
    position = 2;
    return copied;
}

void MergeChartNavaids(const Chart& source, Chart& dest) {
    for (int32_t i = 1; i <= source.Navaids.UpperBound(); ++i) FindOrAddNavaid(dest, source, i);
}

// With only sections 2 and 5 filled, a k of 4 gives 2 and a k of 1 gives 0. A k above the last leg
// is cut to it.
int32_t PrevUsedLeg(const Chart& chart, int32_t k) {
    for (int32_t l = std::min(k, chart.Legs.UpperBound()); l >= 1; --l)
        if (LegLength(chart, l) > 0) return l;
    return 0;
}

// With sections 2 and 5 filled, a k of 3 gives 5 and a k of 6 gives 0. Legs past kLastPlanSection
// are not searched even if the chart has them.
int32_t NextUsedLeg(const Chart& chart, int32_t k) {
    for (int32_t l = std::max(k, 1); l <= std::min(kLastPlanSection, chart.Legs.UpperBound()); ++l)
        if (LegLength(chart, l) > 0) return l;
    return 0;
}

}  // namespace vp
