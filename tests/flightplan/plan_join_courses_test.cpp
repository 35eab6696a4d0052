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
#include "platform/message_service.h"
#include "tools/planfixtures/flown_leg.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::AxisPoint;

double Off(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

// The pieces of a plan from AAAA (10 NM east) to BBBB (110 NM east), each a list of points.
struct JoinCase {
    const char* named;
    float variation;                    // West positive, at 0°
    bool sidReachable;                  // a runway leg leads into the SID's main route
    std::vector<AxisPoint> sid;         // main route after the runway leg's fix at 11 NM
    std::vector<AxisPoint> route;       // en-route route leg after its opening fix at 30 NM
    std::vector<AxisPoint> star;        // STAR main leg
    std::vector<const char*> idents;    // the rows after the take-off row
    std::vector<std::string> warnings;  // the boxes shown, in order
    float variationPerDegree = 0;       // added for each degree east of 0°
};

const std::string kNoMainLeg =
    "No allowed Main Leg of SID AAAA SID can be reached from the selected Departure Runways "
    "!\r\nPlease verify the Runway Selection of the Departure Section.";
const std::string kEnRouteBeforeStar =
    "The En-Route Chart 'AAAA BBBB' is left out of the Flightplan !\r\nNone of its Fixes can "
    "lead to the STAR 'S S': each lies within 5 NM of the STAR's first Fix, or within 70 NM of it "
    "and needs a Turn of at least as many Degrees as NM onto the STAR.";
const std::string kEnRouteAfterSid =
    "The En-Route Chart 'AAAA BBBB' is left out of the Flightplan !\r\nNone of its Fixes can "
    "follow the SID 'M M': each lies within 5 NM of the SID's last Fix, or within 70 NM of it "
    "and needs a Turn of at least as many Degrees as NM onto the En-Route Chart.";

struct JoinPlan {
    std::unique_ptr<planfix::PlanScene> scene;
    explicit JoinPlan(const JoinCase& c) : scene(planfix::MakePlanScene({0.5}, c.variation)) {
        for (int lon = 1; lon <= 3; ++lon)
            for (int lat = 0; lat < kMagVarLatCount; ++lat)
                scene->Grid->At(lon, lat) = static_cast<int16_t>(std::lround(
                    -(c.variation + lon * c.variationPerDegree) * kMagVarUnitsPerDegree));
        PlanState& st = scene->State;
        const ChartEnv env = scene->Env();
        FlightPlan& p = st.CurrentPlan;
        InitNewPlan(p, st, NewPlanSettings{});
        for (int slot : {kSlotSid, kSlotStar, kSlotApproach})
            p.Route.SlotMode[slot] = kSlotModeList;
        p.Route.Departure = planfix::AxisAirport("AAAA", 10);
        p.Route.Destination = planfix::AxisAirport("BBBB", 110);
        p.Route.DepRunways.push_back(planfix::AxisRunway("09", "27", 10, 90, 10000));
        p.Route.DepRunwayChosen.push_back(-1);
        p.Route.DestRunways.push_back(planfix::AxisRunway("27", "09", 110, 270, 10000));
        p.Route.DestRunwayChosen.push_back(-1);

        Chart& sid = st.RouteCharts[kSlotSid];
        ClearChart(sid);
        sid.Header.Kind = kChartSid;
        sid.Header.Name = "AAAA SID";
        sid.DepRunways.push_back(p.Route.DepRunways[1]);
        const int32_t main = planfix::AddPointLeg(sid, kLegSidMain, "M", c.sid, env);
        const int32_t runway = planfix::AddAxisLeg(sid, kLegRunwayDeparture, "R09", {11}, env);
        sid.Legs[static_cast<size_t>(runway)].Runway = 1;
        if (c.sidReachable) {
            NewSegment toMain;
            toMain.FixIndex = planfix::FixAt(sid, main, 1);
            InsertSegment(sid, 2, runway, toMain, env);
            sid.Legs[static_cast<size_t>(runway)].NextLeg = {main, 2};
        }
        p.Route.SidLegs = AllowAllLegs(sid);

        Chart& e = st.RouteCharts[kSlotEnRoute];
        ClearChart(e);
        e.Header.Kind = kChartEnRoute;
        e.Header.Name = "AAAA BBBB";
        e.DepAirport = p.Route.Departure;
        e.DestAirport = p.Route.Destination;
        planfix::AddAxisLeg(e, kLegEnRouteDeparture, "D", {10, 30}, env);
        planfix::AddPointLeg(e, kLegEnRouteRoute, "E", c.route, env, planfix::FixAt(e, 1, 2));

        Chart& star = st.RouteCharts[kSlotStar];
        ClearChart(star);
        star.Header.Kind = kChartStar;
        star.Header.Name = "BBBB STAR";
        planfix::AddPointLeg(star, kLegStarMain, "S", c.star, env);
        p.Route.StarLegs = AllowAllLegs(star);

        // ILS 27 of BBBB: the missed approach, and the final approach from the FAF at 125 NM
        // over the outer marker to the runway.
        Chart& a = st.RouteCharts[kSlotApproach];
        ClearChart(a);
        a.Header.Kind = kChartApproach;
        a.Header.Name = "ILS 27";
        a.DestRunways.push_back(p.Route.DestRunways[1]);
        a.DestRunway = 1;
        planfix::AddPointLeg(a, kLegMissedApproach, "MA", {{105, 0}, {100, -10}}, env);
        const int32_t fin = SetChartLeg(a, 0, kLegFinalApproach, "F", "F", kTrue);
        int32_t position = 1;
        for (const auto& [ident, east] :
             {std::pair{"FAF", 125.0}, {"OM", 118.0}, {"RW27", 111.0}}) {
            const GeoPoint at = planfix::East(east);
            NewSegment n;
            n.Ident = ident;
            n.NameSetByUser = kTrue;
            n.Lon = at.Lon;
            n.Lat = at.Lat;
            InsertSegment(a, position++, fin, n, env);
        }
        p.Route.ApproachTransitions.Reset();
        p.Route.ApproachTransitions.push_back({fin, -1});
    }
};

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
        PlanGen gen = plan.scene->Gen();
        ScopedScriptedMessages messages;
        ASSERT_TRUE(GenerateFlightPlan(gen));
        std::vector<std::string> shown;
        for (const auto& m : messages.shown()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.warnings);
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

}  // namespace
}  // namespace vp
