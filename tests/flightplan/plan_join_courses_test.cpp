// SPDX-License-Identifier: GPL-3.0-or-later
// Every plan row's course and distance are those of the leg flown from the row before, whatever
// the join did to the sections: checked against the test's own rhumb-line sums from the rows'
// positions (and the grid's cells from them), on whole generations of small charts along the
// equator.
#include <gtest/gtest.h>

#include <algorithm>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_generation.h"
#include "flightplan/runway_choice.h"
#include "tests/flightplan/join_plan_scene.h"
#include "tools/planfixtures/drawn_plan_legs.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::AxisPoint;
using testing::JoinCase;
using testing::JoinPlan;
using testing::kEnRouteAfterSid;
using testing::kEnRouteBeforeStar;
using testing::kNoMainLeg;

// A STAR from north-west of the destination that the en-route chart's end leads onto.
const std::vector<AxisPoint> kStarAhead = {{100, 8}, {104, 12}, {112, 8}, {116, 6}};

const JoinCase kJoins[] = {
    // The STAR runs away from the destination and the SID has no main leg a runway reaches:
    // the en-route chart (all of it within 70 NM of the STAR, behind it) is cut whole, the
    // take-off row leads to the STAR's first fix and the STAR still meets the FAF.
    {"StarLeadingAwayAfterAnUnreachableSid",
     -16,
     false,
     {{14, 2}, {18, 5}},
     {{50, 3}, {70, 6}, {90, 4}},
     {{105, 0}, {100, 8}, {95, 16}, {90, 24}},
     {"S1", "S2", "S3", "FAF", "OM", "RW27"},
     {kNoMainLeg, kEnRouteBeforeStar},
     1.5f},
    // The SID has no reachable main leg: the en-route chart is joined to the take-off point.
    // Its opening fix D2, 19 NM ahead on the runway's axis, needs a turn of 31° onto the route
    // and is left out; the take-off row leads to E1 north of the axis.
    {"UnreachableSidBeforeTheEnRoute",
     10,
     false,
     {{14, 2}, {18, 5}},
     {{50, 12}, {75, 6}, {95, 3}},
     kStarAhead,
     {"E1", "E2", "E3", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     {kNoMainLeg, testing::FixesLeftOutAfterTakeoff({"D2"}, "RWY09")}},
    // The SID ends past every en-route fix: the en-route chart is cut whole at its start and
    // the SID connects to the STAR.
    {"EnRouteCutWholeAfterTheSid",
     5,
     true,
     {{40, -3}, {80, -8}, {95, -6}},
     {{50, 3}, {70, 4}, {90, 2}},
     {{103, -20}, {108, -14}, {115, -5}, {120, -2}},
     {"M1", "M2", "M3", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     {kEnRouteAfterSid}},
    // The SID ends south of the en-route chart's start (connection in front of the en-route
    // section); the en-route chart ends apart from the STAR (connection after it), and the
    // STAR apart from the FAF.
    {"ConnectionsOnEitherSide",
     -7,
     true,
     {{14, -1}, {22, -2}},
     {{55, 3}, {75, 5}, {95, 3}},
     kStarAhead,
     {"M1", "M2", "D2", "E1", "E2", "E3", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     {},
     -2},
    // The en-route chart ends 150 m from the STAR's first fix: its last segment moves into the
    // STAR and ends there.
    {"TwoSectionsMeetAtOnePosition",
     12,
     true,
     {{14, -1}, {22, -2}},
     {{55, 3}, {80, 5}, {100, 0}},
     {{100.08, 0}, {104, 4}, {112, 8}, {116, 6}},
     {"M1", "M2", "D2", "E1", "E2", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     {}},
};

// The case generated: its boxes, the fixes its rows fly, each row's leg from the row before.
// The rows.
PlanWaypointList ExpectTheRowsOf(const JoinCase& c) {
    JoinPlan plan(c);
    EXPECT_EQ(plan.Generate(), c.warnings);
    const PlanWaypointList& rows = plan.scene->State.PlanWaypoints;
    std::vector<std::string> idents;
    for (size_t i = 1; i < rows.size(); ++i) idents.push_back(rows[i].Ident);
    EXPECT_EQ(idents, std::vector<std::string>(c.idents.begin(), c.idents.end()));
    testing::ExpectEveryRowFliesTheLegFromTheRowBefore(plan.scene->State, plan.scene->Env());
    return rows;
}

TEST(PlanJoinCourses, EveryRowFliesTheLegFromTheRowBefore) {
    for (const JoinCase& c : kJoins) {
        SCOPED_TRACE(c.named);
        ExpectTheRowsOf(c);
    }
}

// A fly-over segment after a join: its from-fix is crossed on the course flown into it, where
// the join took the plan there from another section or from the take-off point, not on the course
// its own chart had there, and the plane turns from that course toward its end.
const JoinCase kFlyOverJoins[] = {
    // The visual departure's leg, moved to start at the take-off point 0.8 NM east of the
    // airport's centre, leads to D2 4 NM north of the centre; the route turns right there.
    {.named = "VisualDepartureStraightOntoAFlyOverFix",
     .variation = 6,
     .sidReachable = false,
     .route = {{20, 14}, {40, 50}},
     .idents = {"D2", "E1", "E2", "FAF", "OM", "RW27"},
     .starMode = kSlotModeVisual,
     .enRouteStart = {10, 4},
     .routeStartType = kSegmentStandardFlyOver,
     .sidMode = kSlotModeVisual},
    // No usable SID: the connection from the take-off point leads to D2 30 NM north, where the
    // route turns 16° right.
    {.named = "ConnectionFromTheTakeoffOntoAFlyOverFix",
     .variation = 6,
     .sidReachable = false,
     .sid = {{14, 2}, {18, 5}},
     .route = {{14, 45}, {40, 50}},
     .idents = {"D2", "E1", "E2", "FAF", "OM", "RW27"},
     .warnings = {kNoMainLeg},
     .starMode = kSlotModeVisual,
     .enRouteStart = {10, 30},
     .routeStartType = kSegmentStandardFlyOver},
    // The SID ends on the en-route chart's first fix D2: the route starts there, 13° to the left
    // of the SID's last leg.
    {.named = "SidEndingOnAFlyOverFix",
     .variation = -4,
     .sidReachable = true,
     .sid = {{14, -1}, {22, -2}, {30, 0}},
     .route = {{50, 10}, {75, 5}, {95, 3}},
     .star = kStarAhead,
     .idents = {"M1", "M2", "M3", "E1", "E2", "E3", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     .routeStartType = kSegmentStandardFlyOver},
    // The en-route chart is left out and the visual arrival moved to start at the SID's end: the
    // FAF is crossed on the course from there, and the final approach turns back to the OM.
    {.named = "VisualArrivalFromTheSidOntoAFlyOverFaf",
     .variation = 5,
     .sidReachable = true,
     .sid = {{14, 2}, {18, 5}, {22, 8}},
     .route = {{23.5, 9.5}},
     .idents = {"M1", "M2", "M3", "FAF", "OM", "RW27"},
     .warnings = {kEnRouteAfterSid},
     .starMode = kSlotModeVisual,
     .finalStartType = kSegmentStandardFlyOver},
};

TEST(PlanJoinCourses, AFlyOverFixAfterAJoinIsCrossedOnTheCourseFlownIntoIt) {
    for (const JoinCase& c : kFlyOverJoins) {
        SCOPED_TRACE(c.named);
        const PlanWaypointList rows = ExpectTheRowsOf(c);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [](const PlanWaypoint& r) {
                                    return r.SegmentType == kSegmentStandardFlyOver;
                                }),
                  1);
    }
}

// The plan's map draws the legs the rows fly: the take-off row's straight leg to a section no
// join reached, the connections, the sections' own segments (and the missed approach besides).
TEST(PlanJoinCourses, ThePlansMapDrawsTheLegsTheRowsFly) {
    for (const JoinCase& c : kJoins) {
        SCOPED_TRACE(c.named);
        JoinPlan plan(c);
        EXPECT_EQ(plan.Generate(), c.warnings);
        const Chart& chart = plan.scene->State.PlanChart;
        EXPECT_EQ(planfix::LegsApart(planfix::DrawnPlanChart(chart, plan.scene->Env()),
                                     planfix::RowLegs(plan.scene->State.PlanWaypoints),
                                     planfix::SectionLegs(chart, kSectionMissed)),
                  "");
    }
}

}  // namespace
}  // namespace vp
