// SPDX-License-Identifier: GPL-3.0-or-later
// Whole generations of small plans along the equator whose sections the join has to mend: a SID
// from AAAA (10 NM east) with a runway leg and a main route, an en-route chart, a STAR and the
// ILS 27 of BBBB (110 NM east), each a list of points, and the boxes the join shows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/units/length_units.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_generation.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/runway_choice.h"
#include "platform/message_service.h"
#include "tools/planfixtures/flown_leg.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp::testing {

using planfix::AxisPoint;

inline double Off(double a, double b) {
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
    // How the arrival is flown: the STAR from the list, the controller's vectors (no STAR chart
    // to draw), or visually.
    int32_t starMode = kSlotModeList;
    float routeFeet = 0;  // an at-or-above restriction at every fix of the route leg (0: none)
    AxisPoint enRouteStart = {30, 0};  // the route leg's opening fix D2
    // The type of the route leg's first segment (from D2), its course over D2 that of the chart
    // alone, as its design window gives it.
    int32_t routeStartType = kSegmentStandard;
    int32_t finalStartType = kSegmentStandard;  // the type of the final approach's FAF - OM
    int32_t sidMode = kSlotModeList;            // how the plan leaves the runway
};

inline const std::string kNoMainLeg =
    "No allowed Main Leg of SID AAAA SID can be reached from the selected Departure Runways "
    "!\r\nPlease verify the Runway Selection of the Departure Section.";
inline const std::string kEnRouteBeforeStar =
    "The En-Route Chart 'AAAA BBBB' is left out of the Flightplan !\r\nNone of its Fixes can "
    "lead to the STAR 'S S': each lies within 5 NM of the STAR's first Fix, or within 70 NM of it "
    "and needs a Turn of at least as many Degrees as NM onto the STAR.";
inline const std::string kEnRouteAfterSid =
    "The En-Route Chart 'AAAA BBBB' is left out of the Flightplan !\r\nNone of its Fixes can "
    "follow the SID 'M M': each lies within 5 NM of the SID's last Fix, or within 70 NM of it "
    "and needs a Turn of at least as many Degrees as NM onto the En-Route Chart.";

// The box naming the en-route chart's fixes the join leaves out after the take-off from (the
// runway's row ident, or the airport's without runways).
inline std::string FixesLeftOutAfterTakeoff(const std::vector<std::string>& fixes,
                                            const std::string& from) {
    std::string named;
    for (const std::string& f : fixes) named += (named.empty() ? "'" : ", '") + f + "'";
    const bool one = fixes.size() == 1;
    return std::string(one ? "The Fix " : "The Fixes ") + named +
           " of the En-Route Chart 'AAAA BBBB' " + (one ? "is" : "are") +
           " left out of the Flightplan !\r\n" + (one ? "It cannot" : "None of them can") +
           " follow the Takeoff from " + from + ": " + (one ? "it" : "each") +
           " lies within 5 NM of the Takeoff Point, or within 70 NM of it and needs a Turn of at "
           "least as many Degrees as NM onto the En-Route Chart.";
}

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
        p.Route.SlotMode[kSlotSid] = c.sidMode;
        p.Route.SlotMode[kSlotStar] = c.starMode;
        p.Route.SlotMode[kSlotApproach] = kSlotModeList;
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
        planfix::AddPointLeg(e, kLegEnRouteDeparture, "D", {{10, 0}, c.enRouteStart}, env);
        const int32_t route =
            planfix::AddPointLeg(e, kLegEnRouteRoute, "E", c.route, env, planfix::FixAt(e, 1, 2));
        e.Segments[static_cast<size_t>(SegmentAt(e, route, 2))].SegmentType = c.routeStartType;
        RecomputeLegCourses(e, route, 2, false, env);
        for (int32_t position = 1; c.routeFeet > 0 && position <= LegLength(e, route); ++position) {
            ChartWaypoint& fix =
                e.Waypoints[static_cast<size_t>(planfix::FixAt(e, route, position))];
            fix.Altitude = static_cast<float>(c.routeFeet * kFeetToMetres);
            fix.AltitudeType = kAltitudeAtOrAbove;
        }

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
        a.Segments[static_cast<size_t>(SegmentAt(a, fin, 2))].SegmentType = c.finalStartType;
        RecomputeLegCourses(a, fin, 2, false, env);
        p.Route.ApproachTransitions.Reset();
        p.Route.ApproachTransitions.push_back({fin, -1});
    }
    // Generates the plan; the boxes it showed, in order.
    std::vector<std::string> Generate() {
        PlanGen gen = scene->Gen();
        ScopedScriptedMessages messages;
        EXPECT_TRUE(GenerateFlightPlan(gen));
        std::vector<std::string> shown;
        for (const auto& m : messages.shown()) shown.push_back(m.text);
        return shown;
    }
};

// Every row after the take-off row flies the leg from the row before: a straight one on the
// rhumb line (its true and magnetic courses, the row before's outbound course and its length
// are the test's own sums from the two rows' positions and the variation at the row, and the
// grid shows them), or a fly-over one, whose fix before is crossed on the course flown into it
// and left on the tangent from the turn toward the row (the courses only).
inline void ExpectEveryRowFliesTheLegFromTheRowBefore(const PlanState& st, const ChartEnv& env) {
    const PlanWaypointList& rows = st.PlanWaypoints;
    for (size_t i = 1; i < rows.size(); ++i) {
        const PlanWaypoint& from = rows[i - 1];
        const PlanWaypoint& to = rows[i];
        SCOPED_TRACE(to.Ident);
        const bool flyOver = to.SegmentType == kSegmentStandardFlyOver;
        ASSERT_TRUE(to.SegmentType == kSegmentStandard ||
                    (flyOver && i >= 2 && from.SegmentType == kSegmentStandard));
        float trueCourse = planfix::RhumbLineCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        double nm = planfix::RhumbLineNm(from.Lon, from.Lat, to.Lon, to.Lat);
        if (flyOver) {
            const PlanWaypoint& first = rows[i - 2];
            const float over = planfix::RhumbLineCourse(first.Lon, first.Lat, from.Lon, from.Lat);
            EXPECT_LT(Off(from.TrueOutCourse, over), 0.02);
            trueCourse = static_cast<float>(planfix::CourseAfterFlyOver(
                from.Lon, from.Lat, over, to.Lon, to.Lat, env.TurnRadius / 1852));
            nm = to.LegNm;  // the turn's way is the map's to check
        } else {
            EXPECT_LT(Off(from.TrueOutCourse, trueCourse), 0.02);
        }
        EXPECT_LT(Off(to.TrueInCourse, trueCourse), 0.02);
        EXPECT_LT(Off(to.MagInCourse, trueCourse + to.MagVar), 0.02);
        EXPECT_NEAR(to.LegNm, nm, 0.01);
        // The grid's cells: the course in whole degrees, the length in whole NM.
        char course[8], length[16];
        std::snprintf(course, sizeof course, "%03.0f\xB0",
                      std::fmod(trueCourse + to.MagVar + 360.0, 360.0));
        std::snprintf(length, sizeof length, "%.0f NM", nm);
        const PlanGridRowTexts cells = PlanRowTexts(to, i, st.PlanNavaids);
        EXPECT_EQ(cells[1], course);
        EXPECT_EQ(cells[2], length);
    }
}

}  // namespace vp::testing
