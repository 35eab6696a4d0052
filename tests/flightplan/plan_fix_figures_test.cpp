// SPDX-License-Identifier: GPL-3.0-or-later
// A holding or procedure turn designed at a fix where one section of the plan ends and the next
// goes on stays at that fix, whichever segment of the plan ends there once the sections are
// joined: one on the next leg's opening row, or on a segment the copy left out because the
// section stops one fix before. Two sections along the equator; after the join, the plan row at
// that fix carries the figures, as its segment in the plan's chart does, and no other row does.
#include "flightplan/plan_fix_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "charts/chart_pools.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_join.h"
#include "flightplan/plan_row_build.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

struct Figures {
    int16_t hold = 0;
    float holdCourse = 0;
    int32_t holdTurn = 0;
    int16_t mandatory = 0;
    int16_t procTurn = 0;
    float angle = 0;
    int32_t side = 0;
};
constexpr Figures kOpening{kTrue, 272.5f, 1, kTrue, kTrue, 45, 0};  // on the opening row
constexpr Figures kEnding{kTrue, 95.5f, 0, kFalse, 0, 0, 0};        // at the end of section a

void Put(ChartSegment& s, const Figures& f) {
    s.Hold = f.hold;
    s.HoldCourse = f.holdCourse;
    s.HoldTurn = f.holdTurn;
    s.HoldMandatory = f.mandatory;
    s.ProcTurn = f.procTurn;
    s.ProcTurnAngle = f.angle;
    s.ProcTurnSide = f.side;
}

struct Section {
    int32_t number, legType;
    std::vector<double> nm;  // the first: the opening row's fix
};
struct FigureJoinCase {
    const char* what;
    Section a, b;
    const Figures* opening;  // on section b's opening row
    const Figures* ending;   // on the last row of section a's leg
    int32_t aCopied;         // positions of section a's leg copied (0: all)
    double expectedAt;       // NM east of the row carrying the figures; < 0: none
    const Figures* expected;
};
const FigureJoinCase kFigureCases[] = {
    // Same position: section b starts at a's end (b receives the connection).
    {"STAR via from the STAR's exit",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20, 40}},
     &kOpening,
     nullptr,
     0,
     20,
     &kOpening},
    // 400 m apart: a connecting segment in front of section b ends at b's first fix.
    {"via 400 m beyond the STAR's exit",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20 + 400 / planfix::kNmMetres, 40}},
     &kOpening,
     nullptr,
     0,
     20 + 400 / planfix::kNmMetres,
     &kOpening},
    // Same position, section a's last segment moves to the front of the approach.
    {"approach at the via's end",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegFinalApproach, {40, 60}},
     &kOpening,
     nullptr,
     0,
     40,
     &kOpening},
    // 20 NM apart: a connection appended to section a ends at the approach's first fix.
    {"approach 20 NM on",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegInitialApproach, {60, 80, 90}},
     &kOpening,
     nullptr,
     0,
     60,
     &kOpening},
    // Both ends hold one: the figure designed where the plan goes on from the fix.
    {"holding at both ends",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20, 40}},
     &kOpening,
     &kEnding,
     0,
     20,
     &kOpening},
    // The STAR copied up to the fix before its exit, where its via goes on: the connection
    // the join flies into the exit carries the STAR's holding there.
    {"STAR cut one fix before its exit",
     {kSectionArrival, kLegStarMain, {0, 10, 20}},
     {kSectionStarVia, kLegStarVia, {20, 40}},
     nullptr,
     &kEnding,
     1,
     20,
     &kEnding},
    // The via copied without its last segment into the approach's first fix: both hold one.
    {"via cut before the approach",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegInitialApproach, {40, 60}},
     &kOpening,
     &kEnding,
     1,
     40,
     &kOpening},
    // The en-route start 3 NM after the SID's end is dropped by the join: not flown, no figure.
    {"a dropped first fix",
     {kSectionDeparture, kLegSidMain, {0, 10}},
     {kSectionEnRoute, kLegEnRouteRoute, {13, 40, 80}},
     &kOpening,
     nullptr,
     0,
     -1,
     nullptr},
    // The same with a first segment over 100 NM: the join keeps that segment, flown from the
    // SID's end instead of the dropped fix 3 NM on; the SID's last segment, flown into that
    // end, carries none of the dropped fix's figures.
    {"a dropped first fix before a long segment",
     {kSectionDeparture, kLegSidMain, {0, 10}},
     {kSectionEnRoute, kLegEnRouteRoute, {13, 130, 170}},
     &kOpening,
     nullptr,
     0,
     -1,
     nullptr},
    // The via copied up to the fix before its end, the approach starting 10 NM past that end:
    // the connection flown on ends at the approach's first fix, not at the via's end, and
    // carries nothing of it.
    {"via cut, the approach on past its end",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegInitialApproach, {50, 70}},
     nullptr,
     &kEnding,
     1,
     -1,
     nullptr},
};

TEST(PlanFixFigures, TheRowAtALegsFirstFixCarriesWhatIsDesignedThere) {
    for (const FigureJoinCase& c : kFigureCases) {
        SCOPED_TRACE(c.what);
        auto scene = planfix::MakePlanScene();
        Chart& plan = scene->State.PlanChart;
        planfix::StartPlanChart(plan);
        Chart source;
        for (const Section* s : {&c.a, &c.b}) {
            const int32_t leg = planfix::AddAxisLeg(source, s->legType, "L", s->nm, scene->Env());
            const int32_t n = LegLength(source, leg);
            const auto at = [&](int32_t p) -> ChartSegment& {
                return source.Segments[static_cast<size_t>(SegmentAt(source, leg, p))];
            };
            if (s == &c.b && c.opening) Put(at(1), *c.opening);
            if (s == &c.a && c.ending) Put(at(n), *c.ending);
            int32_t position = 1;
            CopyLegFixes(plan, s->number, position, source, leg, 1,
                         s == &c.a && c.aCopied > 0 ? c.aCopied + 1 : n);
        }
        PlanGen gen = scene->Gen();
        JoinPlanChartLegs(gen);
        CarryFixFigures(plan);
        BuildPlanWaypoints(gen);

        // The kept-aside segments have left the chart.
        for (int32_t i = 1; i <= plan.Segments.UpperBound(); ++i)
            EXPECT_GT(plan.Segments[static_cast<size_t>(i)].FromFix, 0) << "segment " << i;

        const PlanWaypointList& rows = scene->State.PlanWaypoints;
        int carrying = 0;
        for (size_t i = 1; i < rows.size(); ++i) {
            const PlanWaypoint& r = rows[i];
            SCOPED_TRACE(std::round(r.Lon / East(1).Lon * 1000) / 1000);
            if (!c.expected || std::fabs(r.Lon - East(c.expectedAt).Lon) > 1e-5) {
                EXPECT_EQ(r.ProcTurn, 0);
                EXPECT_EQ(r.Hold, 0);
                continue;
            }
            ++carrying;
            const Figures& f = *c.expected;
            // The flight-management record's fields.
            EXPECT_EQ(r.Hold, -1);
            EXPECT_FLOAT_EQ(r.HoldCourse, std::fmod(f.holdCourse + 180, 360.0f));
            EXPECT_EQ(r.HoldKind, f.mandatory != 0 ? 2 : 1);
            EXPECT_EQ(r.HoldTurn, f.holdTurn);
            EXPECT_EQ(r.ProcTurn, f.procTurn != 0 ? -1 : 0);
            if (f.procTurn != 0) {
                EXPECT_FLOAT_EQ(r.ProcTurnCourse, f.angle + 180);
                EXPECT_EQ(r.ProcTurnKind, 2);
                EXPECT_EQ(r.ProcTurnSide, f.side);
                // Back onto the course flown on east, 090, its reciprocal turned 45° right (a
                // left turn): 315; no variation.
                EXPECT_NEAR(r.ProcTurnMagOutCourse, 315, 0.01);
            }
            // The plan's chart: the segment ending there, as the map draws it.
            bool drawn = false;
            for (int32_t l = kSectionDeparture; l <= kSectionApproach; ++l)
                for (int32_t p = 1; p <= LegLength(plan, l); ++p) {
                    const ChartSegment& s = *SegmentAtPosition(plan, l, p);
                    const ChartWaypoint& w = PoolAt(plan.Waypoints, s.ToFix);
                    if (std::fabs(w.Lon - r.Lon) > 1e-5) continue;
                    drawn = s.Hold != 0 && s.HoldCourse == f.holdCourse &&
                            s.HoldTurn == f.holdTurn && (s.ProcTurn != 0) == (f.procTurn != 0) &&
                            s.ProcTurnAngle == f.angle;
                }
            EXPECT_TRUE(drawn) << "the plan's chart holds other figures there";
        }
        EXPECT_EQ(carrying, c.expected ? 1 : 0);
    }
}

}  // namespace
}  // namespace vp
