// SPDX-License-Identifier: GPL-3.0-or-later
// A holding or procedure turn designed on a leg's opening row stands at the leg's first fix:
// the plan flies it there, whichever segment of the plan ends at that fix once the sections are
// joined. Two sections along the equator, the second one's opening row holding the figures;
// after the join, the plan row at that fix carries them, as its segment in the plan's chart
// does, and no other row carries them.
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
struct JoinCase {
    const char* what;
    Section a, b;
    bool endHolds;      // section a's last fix holds kEnding as well
    double expectedAt;  // NM east of the row carrying the opening's figures; < 0: no row
};
const JoinCase kCases[] = {
    // Same position: section b starts at a's end (b receives the connection).
    {"STAR via from the STAR's exit",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20, 40}},
     false,
     20},
    // 400 m apart: a connecting segment in front of section b ends at b's first fix.
    {"via 400 m beyond the STAR's exit",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20 + 400 / planfix::kNmMetres, 40}},
     false,
     20 + 400 / planfix::kNmMetres},
    // Same position, section a's last segment moves to the front of the approach.
    {"approach at the via's end",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegFinalApproach, {40, 60}},
     false,
     40},
    // 20 NM apart: a connection appended to section a ends at the approach's first fix.
    {"approach 20 NM on",
     {kSectionStarVia, kLegStarVia, {0, 20, 40}},
     {kSectionApproach, kLegInitialApproach, {60, 80, 90}},
     false,
     60},
    // Both ends hold one: the figure designed where the plan goes on from the fix.
    {"holding at both ends",
     {kSectionArrival, kLegStarMain, {0, 20}},
     {kSectionStarVia, kLegStarVia, {20, 40}},
     true,
     20},
    // The en-route start 3 NM after the SID's end is dropped by the join: not flown, no figure.
    {"a dropped first fix",
     {kSectionDeparture, kLegSidMain, {0, 10}},
     {kSectionEnRoute, kLegEnRouteRoute, {13, 40, 80}},
     false,
     -1},
};

TEST(PlanFixFigures, TheRowAtALegsFirstFixCarriesWhatItsOpeningRowHolds) {
    for (const JoinCase& c : kCases) {
        SCOPED_TRACE(c.what);
        auto scene = planfix::MakePlanScene();
        Chart& plan = scene->State.PlanChart;
        planfix::StartPlanChart(plan);
        Chart source;
        for (const Section* s : {&c.a, &c.b}) {
            const int32_t leg = planfix::AddAxisLeg(source, s->legType, "L", s->nm, scene->Env());
            const int32_t n = LegLength(source, leg);
            if (s == &c.b)
                Put(source.Segments[static_cast<size_t>(SegmentAt(source, leg, 1))], kOpening);
            if (s == &c.a && c.endHolds)
                Put(source.Segments[static_cast<size_t>(SegmentAt(source, leg, n))], kEnding);
            int32_t position = 1;
            CopyLegFixes(plan, s->number, position, source, leg, 1, n);
        }
        PlanGen gen = scene->Gen();
        JoinPlanChartLegs(gen);
        CarryFixFigures(plan);
        BuildPlanWaypoints(gen);

        // The kept-aside rows have left the chart: every segment stands in a section.
        int32_t listed = 0;
        for (int32_t l = 0; l <= plan.Legs.UpperBound(); ++l) listed += LegLength(plan, l);
        int32_t pooled = 0;
        for (int32_t i = 1; i <= plan.Segments.UpperBound(); ++i)
            if (plan.Segments[static_cast<size_t>(i)].FromFix == 0) ++pooled;
        EXPECT_EQ(pooled, 0) << "segments without from-fix left in the chart";
        EXPECT_GE(listed, 2);

        const PlanWaypointList& rows = scene->State.PlanWaypoints;
        int carrying = 0;
        for (size_t i = 1; i < rows.size(); ++i) {
            const PlanWaypoint& r = rows[i];
            const double nm = std::round(r.Lon / East(1).Lon * 1000) / 1000;
            const bool here = c.expectedAt >= 0 && std::fabs(r.Lon - East(c.expectedAt).Lon) < 1e-5;
            SCOPED_TRACE(nm);
            if (!here) {
                EXPECT_EQ(r.ProcTurn, 0);
                if (!(c.endHolds && std::fabs(r.Lon - East(c.expectedAt).Lon) < 1e-5))
                    EXPECT_EQ(r.Hold, 0);
                continue;
            }
            ++carrying;
            // The flight-management record's fields.
            EXPECT_EQ(r.Hold, -1);
            EXPECT_FLOAT_EQ(r.HoldCourse, std::fmod(kOpening.holdCourse + 180, 360.0f));
            EXPECT_EQ(r.HoldKind, 2);
            EXPECT_EQ(r.HoldTurn, kOpening.holdTurn);
            EXPECT_EQ(r.ProcTurn, -1);
            EXPECT_FLOAT_EQ(r.ProcTurnCourse, kOpening.angle + 180);
            EXPECT_EQ(r.ProcTurnKind, 2);
            EXPECT_EQ(r.ProcTurnSide, kOpening.side);
            // Back onto the course flown on east, 090, its reciprocal turned 45° right (a left
            // turn): 315; no variation.
            EXPECT_NEAR(r.ProcTurnMagOutCourse, 315, 0.01);
            // The plan's chart: the segment ending there, as the map draws it.
            bool drawn = false;
            for (int32_t l = kSectionDeparture; l <= kSectionApproach; ++l)
                for (int32_t p = 1; p <= LegLength(plan, l); ++p) {
                    const ChartSegment& s = *SegmentAtPosition(plan, l, p);
                    const ChartWaypoint& w = PoolAt(plan.Waypoints, s.ToFix);
                    if (std::fabs(w.Lon - r.Lon) > 1e-5) continue;
                    drawn = s.Hold != 0 && s.HoldCourse == kOpening.holdCourse &&
                            s.HoldTurn == kOpening.holdTurn && s.ProcTurn != 0 &&
                            s.ProcTurnAngle == kOpening.angle;
                }
            EXPECT_TRUE(drawn) << "the plan's chart holds no figures there";
        }
        EXPECT_EQ(carrying, c.expectedAt >= 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace vp
