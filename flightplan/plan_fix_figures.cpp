// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_fix_figures.h"

#include <map>
#include <utility>
#include <vector>

#include "charts/chart_pools.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_join.h"

namespace vp {

namespace {

struct Place {
    int32_t Section = 0, Position = 0;
};

// Where each listed segment stands in the plan chart.
std::map<int32_t, Place> ListedSegments(const Chart& plan) {
    std::map<int32_t, Place> at;
    for (int32_t l = 0; l <= plan.Legs.UpperBound(); ++l)
        for (int32_t p = 1; p <= LegLength(plan, l); ++p) at[SegmentAt(plan, l, p)] = {l, p};
    return at;
}

// The segment the plan flies into the from-fix of the segment at place: the one before it in
// its section, else the last one of the section before; 0 when the plan starts there.
int32_t SegmentBefore(const Chart& plan, Place place) {
    if (place.Position > 1) return SegmentAt(plan, place.Section, place.Position - 1);
    const int32_t before = PrevUsedLeg(plan, place.Section - 1);
    return before > 0 ? SegmentAt(plan, before, LegLength(plan, before)) : 0;
}

// The segment the plan flies after the segment at place: the next one in its section, else the
// first one of the next section up to the approach; 0 when none.
int32_t SegmentAfter(const Chart& plan, Place place) {
    if (place.Position < LegLength(plan, place.Section))
        return SegmentAt(plan, place.Section, place.Position + 1);
    const int32_t after = NextUsedLeg(plan, place.Section + 1);
    return after > 0 && after <= kSectionApproach ? SegmentAt(plan, after, 1) : 0;
}

void CarryFigure(ChartSegment& to, const ChartSegment& from) {
    if (from.Hold != 0) {
        to.Hold = from.Hold;
        to.HoldCourse = from.HoldCourse;
        to.HoldTurn = from.HoldTurn;
        to.HoldMandatory = from.HoldMandatory;
    }
    if (from.ProcTurn != 0) {
        to.ProcTurn = from.ProcTurn;
        to.ProcTurnAngle = from.ProcTurnAngle;
        to.ProcTurnSide = from.ProcTurnSide;
    }
}

// Drops the pool entries marked, renumbering the legs' lists.
void DropSegments(Chart& plan, const std::vector<bool>& drop) {
    std::vector<int32_t> renumbered(drop.size(), 0);
    Table1<ChartSegment> kept;
    kept[0] = std::move(plan.Segments[0]);
    for (size_t i = 1; i < drop.size(); ++i) {
        if (drop[i]) continue;
        kept.push_back(std::move(plan.Segments[i]));
        renumbered[i] = kept.UpperBound();
    }
    plan.Segments = std::move(kept);
    for (ChartLeg& leg : plan.Legs)
        for (int32_t p = 1; p <= leg.Segments.UpperBound(); ++p) {
            int32_t& s = leg.Segments[static_cast<size_t>(p)];
            if (s >= 1 && static_cast<size_t>(s) < renumbered.size())
                s = renumbered[static_cast<size_t>(s)];
        }
}

}  // namespace

bool HasFixFigure(const ChartSegment& s) {
    return s.Hold != 0 || s.ProcTurn != 0;
}

void CarryFixFigures(Chart& plan) {
    const std::map<int32_t, Place> listed = ListedSegments(plan);
    std::vector<bool> drop(static_cast<size_t>(plan.Segments.UpperBound() + 1), false);
    // The segment flown into a kept-aside figure's fix, 0 when none.
    const auto flownInto = [&](int32_t i, const ChartSegment& kept) -> int32_t {
        int32_t into = 0;
        if (kept.FromFix == kOpeningFigure) {
            const auto next = listed.find(i + 1);
            if (next != listed.end() && next->second.Section <= kSectionApproach)
                into = SegmentBefore(plan, next->second);
        } else {
            const auto last = listed.find(i - 1);
            if (last != listed.end() && last->second.Section <= kSectionApproach)
                into = SegmentAfter(plan, last->second);
        }
        if (!InPool(plan.Segments, into)) return 0;
        const ChartSegment& target = plan.Segments[static_cast<size_t>(into)];
        if (!InPool(plan.Waypoints, target.ToFix) || !InPool(plan.Waypoints, kept.ToFix) ||
            !SamePosition(plan.Waypoints[static_cast<size_t>(target.ToFix)],
                          plan.Waypoints[static_cast<size_t>(kept.ToFix)]))
            return 0;
        return into;
    };
    // The figures after a copied end first: one designed where the plan goes on wins.
    for (const int32_t kind : {kFigureAfterCopy, kOpeningFigure})
        for (int32_t i = 1; i <= plan.Segments.UpperBound(); ++i) {
            const ChartSegment& kept = plan.Segments[static_cast<size_t>(i)];
            if (kept.FromFix != kind || !HasFixFigure(kept) || listed.count(i) > 0) continue;
            drop[static_cast<size_t>(i)] = true;
            if (const int32_t into = flownInto(i, kept))
                CarryFigure(plan.Segments[static_cast<size_t>(into)], kept);
        }
    DropSegments(plan, drop);
}

}  // namespace vp
