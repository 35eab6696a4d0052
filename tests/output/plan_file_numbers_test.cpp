// SPDX-License-Identifier: GPL-3.0-or-later
// Altitudes in the four plan files: whole feet stay whole, from the fixture rows and from a
// plan generated on the demo world.
#include <gtest/gtest.h>

#include <algorithm>

#include "charts/chart_pools.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_generation.h"
#include "output/efis_plan.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "output/proflight_plan.h"
#include "plan_file_scene.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

// Whole feet stored as metres the ways the program converts them come back whole in every
// writer (none cuts 8999.99 ft to 8999).
TEST(PlanFileNumbers, AltitudesInFeetAreWrittenRounded) {
    for (double feet : {9000.0, 1700.0, 5000.0, 11000.0, 24000.0}) {
        for (float metres : {static_cast<float>(feet * 0.3048), static_cast<float>(feet / 3.28084),
                             static_cast<float>(feet) * 0.3048f}) {
            PlanFileScene s;
            PlanWaypoint& row = s.F.Rows[1];
            row.Altitude = metres;
            row.ConstraintAltitude = metres;
            row.AltitudeType = 1;
            row.AltitudeKind = 10;  // ProFlight rounds these to whole feet, not to 500 ft
            const PlanFileData data = s.Data();
            const std::string whole = std::to_string(static_cast<long long>(feet));
            const std::string six = std::string(6 - whole.size(), '0') + whole;
            const std::string five =
                std::string(5 - std::min<size_t>(5, whole.size()), '0') + whole;
            EXPECT_NE(Fs2000PlanText(data).find("waypoint.1=KLO, V, N47* 33.75', E8* 37.50', +" +
                                                six + ".00,"),
                      std::string::npos)
                << feet << " " << metres;
            EXPECT_NE(EfisPlanText(data).find("KLO       47.562500   8.625000 " + five + "  000"),
                      std::string::npos)
                << feet << " " << metres;
            EXPECT_NE(
                OwnFlightPlanText(data).find("KLO       47.562500   8.625000 " + five + "  000"),
                std::string::npos)
                << feet << " " << metres;
            EXPECT_NE(
                ProFlightPlanText(data).find("KLO,113.90,N 47 33.75,E 008 37.50," + whole + ", 1,"),
                std::string::npos)
                << feet << " " << metres << "\n"
                << ProFlightPlanText(data);
        }
    }
}

// Zurich to Munich on vectors and the ILS 26R, its initial approach fix ROTAX raised to
// 9000 ft: the profile keeps every restriction in whole feet, so the files write them whole.
TEST(PlanFileNumbers, GeneratedRestrictionsAreWrittenInWholeFeet) {
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    auto scene = planfix::MakePlanScene({0.5});
    PlanState& s = scene->State;
    FlightPlan& p = s.CurrentPlan;
    InitNewPlan(p, s, NewPlanSettings{});
    p.Route.Departure = world.Scenery.AirportTable[demo::kDemoLszh];
    p.Route.Destination = world.Scenery.AirportTable[demo::kDemoEddm];
    p.Route.DepRunways = demo::DemoRunwaysOf(world, demo::kDemoLszh);
    p.Route.DestRunways = demo::DemoRunwaysOf(world, demo::kDemoEddm);
    p.Route.DepRunwayChosen.assign(p.Route.DepRunways.size(), -1);
    p.Route.DestRunwayChosen.assign(p.Route.DestRunways.size(), -1);
    p.Route.SlotMode = {1, kSlotModeAtc, 1, kSlotModeAtc, kSlotModeList, 1};
    s.RouteCharts[kSlotEnRoute] = demo::BuildDemoEnRouteChart(world);
    Chart& approach = s.RouteCharts[kSlotApproach] = demo::BuildDemoApproachChart(world);
    p.Route.ApproachTransitions.push_back({3, -1});  // the initial approach ROTAX
    for (ChartWaypoint& w : approach.Waypoints)
        if (w.Ident == "ROTAX") w.Altitude = static_cast<float>(9000 / 3.28084);
    ScopedScriptedMessages messages;
    PlanGen gen = scene->Gen();
    ASSERT_TRUE(GenerateFlightPlan(gen));

    PlanFileTargets targets;
    const PlanFileData data{p, s.PlanChart, s.PlanWaypoints, s.PlanNavaids, targets};
    const std::string fs = Fs2000PlanText(data);
    // The chart's restrictions: ROTAX 9000 ft, IAF 6000 ft, FAF 4500 ft, middle marker 1700 ft.
    for (const char* line : {"ROTAX, V, N48* 36.54', E12* 9.99', +009000.00,",
                             "IAF, V, N48* 29.17', E12* 3.78', +006000.00,",
                             "FAF, V, N48* 22.87', E12* 0.48', +004500.00,",
                             "MM, V, N48* 22.08', E11* 50.16', +001700.00,"})
        EXPECT_NE(fs.find(line), std::string::npos) << line << "\n" << fs;
    // ProFlight writes the initial approach in whole feet.
    const std::string pf = ProFlightPlanText(data);
    EXPECT_NE(pf.find("ROTAX,000.00,N 48 36.54,E 012 09.99,9000, "), std::string::npos) << pf;
    EXPECT_NE(pf.find("IAF,108.70,N 48 29.17,E 012 03.78,6000, "), std::string::npos) << pf;
}

}  // namespace
}  // namespace vp
