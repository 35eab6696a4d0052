// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_join.h"

#include <cmath>
#include <string>
#include <vector>

#include "charts/chart_geometry.h"
#include "charts/chart_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "flightplan/atc_vectors.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_row_build.h"
#include "platform/message_service.h"

namespace vp {

namespace {

constexpr double kTooCloseNm = 5;
constexpr double kFarNm = 70;
constexpr double kKeepLongSegmentNm = 100;

std::vector<int32_t>& SegmentsOf(Chart& chart, int32_t leg) {
    return chart.Legs[static_cast<size_t>(leg)].Segments;
}

int32_t LastToFix(const Chart& chart, int32_t leg) {
    const ChartSegment* s = SegmentAtPosition(chart, leg, LegLength(chart, leg));
    return s ? s->ToFix : 0;
}

ChartSegment Pattern(const ChartSegment& s) {
    ChartSegment p = s;
    p.SegmentType = kSegmentStandard;
    return p;
}

void MarkEmpty(Chart& chart, int32_t leg) {
    if (LegLength(chart, leg) == 0) chart.Legs[static_cast<size_t>(leg)].LegType = kSectionEmpty;
}

}  // namespace

bool SamePosition(const ChartWaypoint& a, const ChartWaypoint& b) {
    return std::fabs(a.Lat - b.Lat) < kSamePositionDegrees &&
           std::fabs(a.Lon - b.Lon) < kSamePositionDegrees;
}

bool SuitableJoinFix(const Chart& chart, int32_t fixX, int32_t segmentG, const ChartEnv& env) {
    const ChartSegment& g = PoolAt(chart.Segments, segmentG);
    const ChartWaypoint& x = PoolAt(chart.Waypoints, fixX);
    const ChartWaypoint& f = PoolAt(chart.Waypoints, g.FromFix);
    if (SamePosition(x, f)) return true;
    const double nm = RhumbDistance(x.Lon, x.Lat, f.Lon, f.Lat) * kMetresToNm;
    if (nm < kTooCloseNm) return false;
    if (nm > kFarNm) return true;
    const SegmentCourses c = GetSegmentCourses(chart, segmentG, env);
    const float inbound = Normalize360(c.Inbound - c.Variation);
    const float angle =
        std::fabs(NegateAngle180(RhumbCourse(x.Lon, x.Lat, f.Lon, f.Lat) - inbound));
    return angle < nm;
}

void TrimLegEndToJoin(Chart& chart, int32_t a, int32_t b, ChartSegment& pattern,
                      const ChartEnv& env) {
    const int32_t nextSeg = SegmentAt(chart, b, 1);
    const int32_t n = LegLength(chart, a);
    int32_t keep = n;
    while (keep >= 1) {
        const ChartSegment* s = SegmentAtPosition(chart, a, keep);
        if (s && SuitableJoinFix(chart, s->ToFix, nextSeg, env)) break;
        --keep;
    }
    if (keep == n) return;
    int32_t firstCut = keep + 1;
    const int32_t firstCutSeg = SegmentAt(chart, a, firstCut);
    pattern = Pattern(chart.Segments[static_cast<size_t>(firstCutSeg)]);
    if (SegmentLength(chart, firstCutSeg, env) * kMetresToNm > kKeepLongSegmentNm) {
        chart.Segments[static_cast<size_t>(firstCutSeg)].ToFix =
            PoolAt(chart.Segments, nextSeg).FromFix;
        ++firstCut;
    }
    auto& list = SegmentsOf(chart, a);
    list.erase(list.begin() + firstCut, list.end());
    MarkEmpty(chart, a);
}

namespace {

// The start of section b trimmed against fix x, the end of what is flown before it. Returns the
// last position whose from-fix was found unsuitable (0 when nothing was trimmed). keepLast: the
// section's last segment stays, made to start at x, rather than the section being emptied.
int32_t TrimLegStartAgainst(Chart& chart, int32_t x, int32_t b, ChartSegment& pattern,
                            const ChartEnv& env, bool keepLast) {
    const int32_t n = LegLength(chart, b);
    int32_t lastBad = 0;
    for (int32_t p = 1; p <= n; ++p) {
        if (SuitableJoinFix(chart, x, SegmentAt(chart, b, p), env)) break;
        lastBad = p;
    }
    if (lastBad == 0) return 0;
    const int32_t lastDropped = SegmentAt(chart, b, lastBad);
    pattern = Pattern(chart.Segments[static_cast<size_t>(lastDropped)]);
    int32_t drop = lastBad;
    if (SegmentLength(chart, lastDropped, env) * kMetresToNm > kKeepLongSegmentNm ||
        (keepLast && lastBad == n)) {
        chart.Segments[static_cast<size_t>(lastDropped)].FromFix = x;
        --drop;
    }
    auto& list = SegmentsOf(chart, b);
    list.erase(list.begin() + 1, list.begin() + 1 + drop);
    MarkEmpty(chart, b);
    return lastBad;
}

}  // namespace

void TrimLegStartToJoin(Chart& chart, int32_t a, int32_t b, ChartSegment& pattern,
                        const ChartEnv& env) {
    TrimLegStartAgainst(chart, LastToFix(chart, a), b, pattern, env, false);
}

namespace {

// Which section receives the connection, from the two sections' LegTypes.
bool ConnectOnSideA(int32_t a, int32_t b, int32_t ta, int32_t tb) {
    if (ta == kSectionCopied && tb == kSectionCopied) {
        if (a == kSectionEnRoute) return true;
        if (b == kSectionEnRoute) return false;
        return b == kSectionApproach;
    }
    if (ta == kSectionCopied) return false;
    if (tb == kSectionCopied) return true;
    return ta < tb;
}

// What a section is called in the pilot's messages.
constexpr const char* kSectionKinds[] = {
    "",         "SID",           "SID Transition", "En-Route Chart",  "STAR",
    "STAR Via", "Radar Vectors", "Approach",       "Missed Approach",
};

std::string SectionTitle(const Chart& chart, int32_t section) {
    const ChartLeg& leg = PoolAt(chart.Legs, section);
    const std::string& name = leg.DisplayName.empty() ? leg.Ident : leg.DisplayName;
    return std::string(kSectionKinds[section]) + " '" + name + "'";
}

// A section copied from a chart that a trimming empties: the pilot is told which one was left
// out and why, since the plan then flies none of it.
class LeftOutCheck {
  public:
    LeftOutCheck(const Chart& chart, int32_t section)
        : section_(section),
          watched_(LegLength(chart, section) > 0 &&
                   PoolAt(chart.Legs, section).LegType == kSectionCopied),
          title_(watched_ ? SectionTitle(chart, section) : std::string()) {}

    // other: the section it was trimmed against; before: whether that one follows it.
    void WarnWhenEmptied(const Chart& chart, int32_t other, bool before) const {
        if (!watched_ || LegLength(chart, section_) > 0) return;
        const std::string otherKind = kSectionKinds[other];
        const std::string nextKind = before ? otherKind : kSectionKinds[section_];
        ShowMessage("The " + title_ + " is left out of the Flightplan !\r\nNone of its Fixes can " +
                        (before ? "lead to the " : "follow the ") + SectionTitle(chart, other) +
                        ": each lies within 5 NM of the " + otherKind + "'s " +
                        (before ? "first" : "last") +
                        " Fix, or within 70 NM of it and needs a Turn of at least as many "
                        "Degrees as NM onto the " +
                        nextKind + ".",
                    MsgButtons::Ok, MsgIcon::Warning);
    }

  private:
    int32_t section_;
    bool watched_;
    std::string title_;
};

// A rhumb-line segment from fix e to fix s, made like the segment given (its origin marker,
// navaids and airway), without holding or procedure turn, its end a reporting point.
ChartSegment ConnectingSegment(const ChartSegment& like, int32_t e, int32_t s) {
    ChartSegment join = like;
    join.FromFix = e;
    join.ToFix = s;
    join.SegmentType = kSegmentStandard;
    join.Hold = kFalse;
    join.ProcTurn = kFalse;
    join.ReportSymbol = kTrue;
    return join;
}

void Connect(PlanGen& gen, int32_t a, int32_t b) {
    Chart& c = gen.PlanChart();
    const int32_t e = LastToFix(c, a);
    ChartSegment* first = SegmentAtPosition(c, b, 1);
    const int32_t s = first->FromFix;
    const bool sideA = ConnectOnSideA(a, b, c.Legs[static_cast<size_t>(a)].LegType,
                                      c.Legs[static_cast<size_t>(b)].LegType);
    if (SamePosition(PoolAt(c.Waypoints, e), PoolAt(c.Waypoints, s))) {
        if (!sideA) {
            first->FromFix = e;
            return;
        }
        auto& la = SegmentsOf(c, a);
        const int32_t moved = la.back();
        c.Segments[static_cast<size_t>(moved)].ToFix = s;
        la.pop_back();
        auto& lb = SegmentsOf(c, b);
        lb.insert(lb.begin() + 1, moved);
        MarkEmpty(c, a);
        return;
    }
    const ChartSegment& pattern = gen.State.JoinSegments[static_cast<size_t>(b)];
    ChartSegment join = ConnectingSegment(pattern.SegmentType == kSegmentStandard ? pattern
                                          : sideA                                 ? *first
                                                  : *SegmentAtPosition(c, a, LegLength(c, a)),
                                          e, s);
    if (sideA) join.MinAltitude = first->MinAltitude;
    c.Segments.push_back(join);
    const int32_t added = c.Segments.UpperBound();
    if (sideA) {
        SegmentsOf(c, a).push_back(added);
        RecomputeLegCourses(c, a, LegLength(c, a), false, gen.Env);
    } else {
        auto& lb = SegmentsOf(c, b);
        lb.insert(lb.begin() + 1, added);
        RecomputeLegCourses(c, b, 2, false, gen.Env);
    }
}

// Sections built on the spot from the en-route section's last fix (the STAR vectors, the visual
// arrival, radar vectors right after it) start where the plan is once the en-route chart is left
// out: at the last fix of section a. Vectors are built again from there, their turns starting
// from the course flown into that fix.
void StartBuiltSectionAfter(PlanGen& gen, int32_t a, int32_t enRouteExit) {
    Chart& c = gen.PlanChart();
    const int32_t b = NextUsedLeg(c, kSectionEnRoute);
    ChartSegment* first = SegmentAtPosition(c, b, 1);
    if (!first || first->FromFix != enRouteExit || PoolAt(c.Legs, b).LegType == kSectionCopied)
        return;
    if (PoolAt(c.Legs, b).LegType == kSectionVectors) {
        BuildVectorsToApproach(gen, b, SegmentAt(c, a, LegLength(c, a)));
        return;
    }
    first->FromFix = LastToFix(c, a);
    RecomputeLegCourses(c, b, 1, false, gen.Env);
}

// The take-off point as a fix of the plan chart, with the take-off row's names.
int32_t AddTakeoffFix(Chart& c, const ChartEnv& env) {
    const PlanWaypoint takeoff = TakeoffRow(c, env);
    ChartWaypoint at;
    at.Lat = takeoff.Lat;
    at.Lon = takeoff.Lon;
    at.Altitude = takeoff.Altitude;
    at.Ident = takeoff.Ident;
    at.Name = takeoff.Name;
    at.DisplayName = takeoff.FullName;
    c.Waypoints.push_back(at);
    return c.Waypoints.UpperBound();
}

// A plan without a departure section joins its en-route chart to the take-off point as it joins
// it to a SID's last fix: the fixes that lie too near the take-off point or need too sharp a turn
// there are left out, and the pilot is told which. The chart's last segment is always kept (from
// the take-off point, when even its first fix is left out): the arrival was chosen from its end.
void JoinEnRouteToTheTakeoff(PlanGen& gen, int32_t takeoff) {
    Chart& c = gen.PlanChart();
    std::vector<std::string> fixes;
    for (int32_t p = 1; p <= LegLength(c, kSectionEnRoute); ++p)
        fixes.push_back(
            PoolAt(c.Waypoints, SegmentAtPosition(c, kSectionEnRoute, p)->FromFix).Ident);
    const int32_t left = TrimLegStartAgainst(
        c, takeoff, kSectionEnRoute, gen.State.JoinSegments[kSectionEnRoute], gen.Env, true);
    if (left == 0) return;
    RecomputeLegCourses(c, kSectionEnRoute, 1, false, gen.Env);
    std::string named;
    for (int32_t k = 0; k < left; ++k)
        named += (k > 0 ? ", '" : "'") + fixes[static_cast<size_t>(k)] + "'";
    const bool one = left == 1;
    const ChartWaypoint& from = PoolAt(c.Waypoints, takeoff);
    ShowMessage(std::string(one ? "The Fix " : "The Fixes ") + named + " of the " +
                    SectionTitle(c, kSectionEnRoute) + (one ? " is" : " are") +
                    " left out of the Flightplan !\r\n" + (one ? "It cannot" : "None of them can") +
                    " follow the Takeoff from " + from.Ident + ": " + (one ? "it" : "each") +
                    " lies within 5 NM of the Takeoff Point, or within 70 NM of it and needs a "
                    "Turn of at least as many Degrees as NM onto the En-Route Chart.",
                MsgButtons::Ok, MsgIcon::Warning);
}

// A segment that starts apart from the fix the plan reaches before it (the take-off point before
// a plan whose departure section is empty, a section no join reached) is reached from that fix by
// a connecting segment, as the join connects two sections: the fix it starts at is flown. Only
// the departure's own first segment, which a join moved ahead (the visual departure from the
// airport's centre), stands for the take-off: it is flown from the take-off point straight to its
// own end on the rhumb line. The rows and the map both read these legs. Every section is entered
// on the course flown into its first fix, which a fly-over or intercept segment from there turns
// from, not on the one its own chart had there.
void FlyOnFromTheFixBefore(PlanGen& gen, int32_t departureStart, int32_t takeoff) {
    Chart& c = gen.PlanChart();
    const PlanWaypoint row = TakeoffRow(c, gen.Env);
    ChartWaypoint at;
    at.Lat = row.Lat;
    at.Lon = row.Lon;
    int32_t before = 0;  // the fix flown before; 0 for the take-off point, until it is needed
    int32_t flown = 0;   // the segment flown before
    for (int32_t l = NextUsedLeg(c, kSectionDeparture); l >= 1 && l <= kSectionApproach;
         l = NextUsedLeg(c, l + 1))
        for (int32_t p = 1; p <= LegLength(c, l); ++p) {
            const int32_t id = SegmentAt(c, l, p);
            if (!InPool(c.Segments, id)) continue;
            const int32_t from = c.Segments[static_cast<size_t>(id)].FromFix;
            const ChartWaypoint& reached = before > 0 ? PoolAt(c.Waypoints, before) : at;
            if (!InPool(c.Waypoints, from) ||
                !SamePosition(c.Waypoints[static_cast<size_t>(from)], reached)) {
                if (before == 0) before = takeoff > 0 ? takeoff : AddTakeoffFix(c, gen.Env);
                const int32_t changed = p;
                if (id == departureStart || !InPool(c.Waypoints, from)) {
                    ChartSegment& s = c.Segments[static_cast<size_t>(id)];
                    s.FromFix = before;
                    s.SegmentType = kSegmentStandard;
                } else {
                    // The en-route chart's trimming left the pattern of the connection to it.
                    const ChartSegment& pattern = gen.State.JoinSegments[static_cast<size_t>(l)];
                    const bool trimmed =
                        l == kSectionEnRoute && pattern.SegmentType == kSegmentStandard;
                    c.Segments.push_back(ConnectingSegment(
                        trimmed ? pattern : c.Segments[static_cast<size_t>(id)], before, from));
                    auto& list = SegmentsOf(c, l);
                    list.insert(list.begin() + p, c.Segments.UpperBound());
                    ++p;
                }
                RecomputeLegCourses(c, l, changed, false, gen.Env);
            } else if (p == 1 && flown > 0) {
                ContinueLegCourses(c, l, flown, gen.Env);
            }
            before = c.Segments[static_cast<size_t>(id)].ToFix;
            flown = id;
        }
}

}  // namespace

void JoinPlanChartLegs(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    for (ChartSegment& s : gen.State.JoinSegments) s.SegmentType = 0;
    const int32_t departureStart = SegmentAt(c, kSectionDeparture, 1);
    int32_t takeoff = 0;
    if (NextUsedLeg(c, kSectionDeparture) == kSectionEnRoute) {
        takeoff = AddTakeoffFix(c, gen.Env);
        JoinEnRouteToTheTakeoff(gen, takeoff);
    }
    int32_t a = NextUsedLeg(c, 0);
    int32_t b = a > 0 ? NextUsedLeg(c, a + 1) : 0;
    while (a > 0 && b > 0 && b < kLastPlanSection) {
        if (b == kSectionEnRoute) {
            const LeftOutCheck check(c, b);
            const int32_t exit = LastToFix(c, b);
            TrimLegStartToJoin(c, a, b, gen.State.JoinSegments[kSectionEnRoute], gen.Env);
            check.WarnWhenEmptied(c, a, false);
            if (LegLength(c, b) == 0) StartBuiltSectionAfter(gen, a, exit);
            b = NextUsedLeg(c, b);
        } else if (a != kSectionArrival && a != kSectionStarVia) {
            const LeftOutCheck check(c, a);
            TrimLegEndToJoin(c, a, b, gen.State.JoinSegments[static_cast<size_t>(b)], gen.Env);
            check.WarnWhenEmptied(c, b, true);
            a = PrevUsedLeg(c, a);
        }
        if (b < 1 || b > kSectionApproach) break;
        if (a < 1) {
            // Every section before b was cut: b opens the plan, and the sections after it are
            // still joined to it.
            a = b;
            b = NextUsedLeg(c, b + 1);
            continue;
        }
        if (a == b) break;
        Connect(gen, a, b);
        a = b;
        b = NextUsedLeg(c, b + 1);
    }
    FlyOnFromTheFixBefore(gen, departureStart, takeoff);
}

}  // namespace vp
