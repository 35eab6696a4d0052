// SPDX-License-Identifier: GPL-3.0-or-later
// Every plan row's course and distance are those of the leg flown from the row before, whatever
// the join did to the sections: checked against the test's own rhumb-line sums from the rows'
// positions (and the grid's cells from them), on whole generations of small charts along the
// equator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/runway_choice.h"
#include "tests/flightplan/join_plan_scene.h"
#include "tools/planfixtures/drawn_plan_legs.h"
#include "tools/planfixtures/flown_leg.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::AxisPoint;
using testing::JoinCase;
using testing::JoinPlan;
using testing::kEnRouteAfterSid;
using testing::kEnRouteBeforeStar;
using testing::kNoMainLeg;
using testing::Off;

// A STAR from north-west of the destination that the en-route chart's end leads onto.
const std::vector<AxisPoint> kStarAhead = {{100, 8}, {104, 12}, {112, 8}, {116, 6}};

const JoinCase kJoins[] = {
    // The STAR runs away from the destination and the SID has no main leg a runway reaches:
    // the en-route chart (all of it within 70 NM of the STAR, behind it) is cut whole, the
    // take-off row leads straight to the STAR's second fix and the STAR still meets the FAF.
    {"StarLeadingAwayAfterAnUnreachableSid",
     -16,
     false,
     {{14, 2}, {18, 5}},
     {{50, 3}, {70, 6}, {90, 4}},
     {{105, 0}, {100, 8}, {95, 16}, {90, 24}},
     {"S2", "S3", "FAF", "OM", "RW27"},
     {kNoMainLeg, kEnRouteBeforeStar},
     1.5f},
    // The SID has no reachable main leg: the take-off row leads to the en-route chart's first
    // fix north of the runway's axis, not along the chart's opening segment.
    {"UnreachableSidBeforeTheEnRoute",
     10,
     false,
     {{14, 2}, {18, 5}},
     {{50, 12}, {75, 6}, {95, 3}},
     kStarAhead,
     {"E1", "E2", "E3", "S1", "S2", "S3", "FAF", "OM", "RW27"},
     {kNoMainLeg}},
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

TEST(PlanJoinCourses, EveryRowFliesTheLegFromTheRowBefore) {
    for (const JoinCase& c : kJoins) {
        SCOPED_TRACE(c.named);
        JoinPlan plan(c);
        EXPECT_EQ(plan.Generate(), c.warnings);
        const PlanWaypointList& rows = plan.scene->State.PlanWaypoints;
        std::vector<std::string> idents;
        for (size_t i = 1; i < rows.size(); ++i) idents.push_back(rows[i].Ident);
        EXPECT_EQ(idents, std::vector<std::string>(c.idents.begin(), c.idents.end()));
        for (size_t i = 1; i < rows.size(); ++i) {
            const PlanWaypoint& from = rows[i - 1];
            const PlanWaypoint& to = rows[i];
            SCOPED_TRACE(to.Ident);
            ASSERT_EQ(to.SegmentType, kSegmentStandard);
            const float trueCourse = planfix::RhumbLineCourse(from.Lon, from.Lat, to.Lon, to.Lat);
            EXPECT_LT(Off(to.TrueInCourse, trueCourse), 0.02);
            EXPECT_LT(Off(to.MagInCourse, trueCourse + to.MagVar), 0.02);
            EXPECT_LT(Off(from.TrueOutCourse, trueCourse), 0.02);
            const double nm = planfix::RhumbLineNm(from.Lon, from.Lat, to.Lon, to.Lat);
            EXPECT_NEAR(to.LegNm, nm, 0.01);
            // The grid's cells: the course in whole degrees, the length in whole NM.
            char course[8], length[16];
            std::snprintf(course, sizeof course, "%03.0f\xB0",
                          std::fmod(trueCourse + to.MagVar + 360.0, 360.0));
            std::snprintf(length, sizeof length, "%.0f NM", nm);
            const PlanGridRowTexts cells = PlanRowTexts(to, i, plan.scene->State.PlanNavaids);
            EXPECT_EQ(cells[1], course);
            EXPECT_EQ(cells[2], length);
        }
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
