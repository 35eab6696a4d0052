// SPDX-License-Identifier: GPL-3.0-or-later
// Zurich to Munich on the demo world: the demo en-route chart, every runway allowed, SID and
// STAR left to the controller with only "(Vectors)", the ILS 26R from the list, surface wind
// 250째/10 kt at Zurich and 260째/10 kt at Munich, no variation, fixed random numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_defaults.h"
#include "flightplan/plan_generation.h"
#include "flightplan/procedure_choice.h"
#include "platform/message_service.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

AreaWeather SurfaceWindOf(int16_t direction) {
    AreaWeather w;
    w.WindPresent[kSurfaceWind] = 1;
    w.WindBase[kSurfaceWind] = -1000;
    w.WindTop[kSurfaceWind] = 3000;
    w.WindDirection[kSurfaceWind] = direction;
    w.WindSpeed[kSurfaceWind] = 10;
    return w;
}

struct DemoPlan {
    demo::DemoChartWorld world;
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene({0.5});

    DemoPlan() {
        demo::BuildDemoChartWorld(world);
        FlightPlan& p = scene->State.CurrentPlan;
        InitNewPlan(p, scene->State, NewPlanSettings{});
        p.Route.Departure = world.Scenery.AirportTable[demo::kDemoLszh];
        p.Route.Destination = world.Scenery.AirportTable[demo::kDemoEddm];
        // The route page lists both ends of every runway, each a runway of its own.
        p.Route.DepRunways = demo::DemoRunwaysOf(world, demo::kDemoLszh);
        p.Route.DestRunways = demo::DemoRunwaysOf(world, demo::kDemoEddm);
        AddReciprocalRunways(p.Route.DepRunways);
        AddReciprocalRunways(p.Route.DestRunways);
        for (size_t i = 1; i < p.Route.DepRunways.size(); ++i)
            p.Route.DepRunwayChosen.push_back(-1);
        for (size_t i = 1; i < p.Route.DestRunways.size(); ++i)
            p.Route.DestRunwayChosen.push_back(-1);
        p.Route.SlotMode = {1, kSlotModeAtc, 1, kSlotModeAtc, kSlotModeList, 1};
        scene->State.RouteCharts[kSlotEnRoute] = demo::BuildDemoEnRouteChart(world);
        scene->State.RouteCharts[kSlotApproach] = demo::BuildDemoApproachChart(world);
        p.Route.ApproachTransitions.push_back({3, -1});  // the initial approach ROTAX
        p.WeatherAreas[0] = SurfaceWindOf(250);
        p.WeatherAreas[p.WeatherAreas.UpperBound()] = SurfaceWindOf(260);
    }
    bool Generate() {
        PlanGen gen = scene->Gen();
        return GenerateFlightPlan(gen);
    }
    const PlanWaypointList& Rows() const { return scene->State.PlanWaypoints; }
    const PlanWaypoint* Row(const std::string& ident) const {
        for (const PlanWaypoint& r : Rows())
            if (r.Ident == ident) return &r;
        return nullptr;
    }
    int32_t NavaidIndex(const std::string& ident) const {
        const PlanNavaidList& n = scene->State.PlanNavaids;
        for (size_t i = 1; i < n.size(); ++i)
            if (n[i].Ident == ident) return static_cast<int32_t>(i);
        return 0;
    }
};

double Metres(const PlanWaypoint& a, double lat, double lon) {
    return RhumbDistance(a.Lon, a.Lat, static_cast<float>(lon), static_cast<float>(lat));
}

TEST(PlanGenerationDemo, ZurichToMunichOnVectorsAndTheIls26R) {
    DemoPlan d;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(d.Generate());
    EXPECT_TRUE(messages.shown().empty());
    const Chart& c = d.scene->State.PlanChart;
    const PlanWaypointList& rows = d.Rows();

    // Runway 10/28 (apt.dat: 10 at 47.458942/8.537475, 28 at 47.456600/8.570447): from 10 to
    // 28 the latitude falls 0.002342째 while the longitude rises 0.032972째, which at 47.46째N
    // (cos 0.6763) is 0.02230째 of arc east: course 90 + atan(0.002342 / 0.02230) = 96.0째, so
    // end 28 faces 276.0째, 26째 off the wind of 250째; 16/34 (153.6/333.6) and 14/32
    // (137.7/317.7) lie further off. End 28 is listed as a runway of its own.
    ASSERT_EQ(c.DepRunways.UpperBound(), 1);
    EXPECT_EQ(c.DepRunways[1].Designator[0], "28");
    EXPECT_NEAR(c.DepRunways[1].Heading, 276.0, 0.2);

    // Take-off vectors: the take-off row is "SID Airborne", 100 ft (30.48 m) before the far
    // end of runway 28, which is the threshold of 10.
    EXPECT_EQ(rows[0].Ident, "RWY28");
    EXPECT_NEAR(Metres(rows[0], 47.458942, 8.537475), 30.48, 1.0);
    // "SIDVector" 5 NM (9259.26 m) on: field 1416 ft is 432 m, 432 m is 1417.3 ft, + 50 is
    // 1467 ft, to the hundred below 1400 ft, + 1000 ft: 2400 ft = 731.52 m.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].Name, "SIDVector");
    EXPECT_NEAR(Metres(rows[1], rows[0].Lat, rows[0].Lon), 9259.26, 1);
    EXPECT_NEAR(rows[1].ConstraintAltitude, 731.52, 0.01);
    EXPECT_EQ(rows[1].AltitudeType, kAltitudeAtOrAbove);

    // The SID vectors: 5 NM each, turning at most 60째 from the leg before.
    size_t i = 2;
    for (; i < rows.size() && rows[i].Name == "SID Vector"; ++i) {
        EXPECT_NEAR(Metres(rows[i], rows[i - 1].Lat, rows[i - 1].Lon), 9259.26, 1) << i;
        EXPECT_LE(std::fabs(NegateAngle180(rows[i].TrueInCourse - rows[i - 1].TrueInCourse)), 60.01)
            << i;
    }
    EXPECT_GT(i, 2u);

    // ZUE, KPT and MAH: each fix lies on its VOR/DME (nav.dat type 3), so NAV1 scores 700 with
    // the free radial (1700) and reads the course to it; the DME of the same station, 0 NM.
    for (const char* vor : {"ZUE", "KPT", "MAH"}) {
        const PlanWaypoint* r = d.Row(vor);
        ASSERT_NE(r, nullptr) << vor;
        const int32_t index = d.NavaidIndex(vor);
        EXPECT_EQ(r->Nav1, -index) << vor;
        EXPECT_EQ(r->Nav1Priority, 1700) << vor;
        EXPECT_NEAR(r->Nav1Value, r->MagInCourse, 0.01) << vor;
        EXPECT_EQ(r->Nav2, index) << vor;
        EXPECT_NEAR(r->Nav2Value, 0, 0.01) << vor;
        EXPECT_TRUE(r->HeadingMode == 3 || r->HeadingMode == 63) << vor;
    }

    // The final approach flies the localizer of IMNW (nav.dat type 4 with its glide slope: an
    // ILS): the rows after the FAF lie on its course and are flown in mode 7.
    const int32_t imnw = d.NavaidIndex("IMNW");
    ASSERT_GT(imnw, 0);
    for (const char* fix : {"FAF", "MM", "RW26R"}) {
        const PlanWaypoint* r = d.Row(fix);
        ASSERT_NE(r, nullptr) << fix;
        EXPECT_EQ(r->Nav1, -imnw) << fix;
        EXPECT_EQ(r->PlanSection, kSectionApproach) << fix;
    }
    EXPECT_EQ(d.Row("MM")->HeadingMode, 7);
    EXPECT_EQ(d.Row("RW26R")->HeadingMode, 7);
    // The localizer (263.385� true) lies on runway 26R's axis (08L to 26R faces 83.40�): the
    // legs to MM and to the threshold fly its course, aligned, 2000 for the fixed radial + 500.
    for (const char* fix : {"MM", "RW26R"}) {
        EXPECT_NEAR(d.Row(fix)->TrueInCourse, 263.39, 0.02) << fix;
        EXPECT_EQ(d.Row(fix)->Nav1Priority, 2500) << fix;
        EXPECT_EQ(d.Row(fix)->NavaidValid, -1) << fix;
    }
    // The leg into the FAF comes from the IAF (30� off the centreline, 12 NM out) and crosses
    // the localizer at 64�: IMNW is not aligned with it (2000 + 100), so the row keeps IMNW but
    // not as a good tuning, and the final-approach leg without one is flown visually ("VFR").
    const PlanWaypoint* faf = d.Row("FAF");
    EXPECT_NEAR(faf->TrueInCourse, 199.18, 0.05);
    EXPECT_EQ(faf->Nav1Priority, 2100);
    EXPECT_EQ(faf->NavaidValid, 0);
    EXPECT_EQ(faf->HeadingMode, 11);
    EXPECT_EQ(d.scene->State.CurrentPlan.Route.Navaid.Ident, "IMNW");
    EXPECT_EQ(c.DestRunways[1].Designator[0], "26R");

    // The missed approach (section 8) gives no row: the plan ends at the threshold.
    EXPECT_EQ(rows.back().Ident, "RW26R");
    for (const PlanWaypoint& r : rows) EXPECT_NE(r.PlanSection, kSectionMissed);
    EXPECT_GT(LegLength(c, kSectionMissed), 0);
}

TEST(PlanGenerationDemo, VariantsAtTheEnds) {
    struct Case {
        const char* name;
        void (*set)(DemoPlan&);
        const char* lastName;
        int32_t navaidKind;     // of the plan's approach navaid
        int32_t vectorSection;  // a section that must hold vectors (LegType 2), 0 none
    };
    const Case cases[] = {
        {"visual ends",
         [](DemoPlan& d) { d.scene->State.CurrentPlan.Route.SlotMode = {1, 0, 1, 0, 0, 1}; },
         "Over Airport", -1, 0},
        {"approach vectors",
         [](DemoPlan& d) {
             d.scene->State.CurrentPlan.Route.SlotMode[kSlotApproach] = kSlotModeAtc;
         },
         "Touchdown", -1, kSectionArrival},
        {"radar vectors to the IAF",
         [](DemoPlan& d) {
             // A STAR from MAH 10 and 20 NM east: the arrival ends 10 NM east of MAH.
             FlightPlan& p = d.scene->State.CurrentPlan;
             Chart& star = d.scene->State.RouteCharts[kSlotStar];
             ClearChart(star);
             star.Header.Kind = kChartStar;
             star.Header.Name = "MAH STAR";
             const VorRecord& mah = d.world.Scenery.VorTable[demo::kDemoMah];
             const int32_t leg = SetChartLeg(star, 0, kLegStarMain, "MAH1", "Maisach", kTrue);
             for (double nm : {0.0, 10.0, 20.0}) {
                 GeoPoint at;
                 RhumbDestination(at, mah.Lon, mah.Lat, nm * 1852, 90);
                 NewSegment n;
                 n.Ident = "S" + std::to_string(static_cast<int>(nm));
                 n.Lon = at.Lon;
                 n.Lat = at.Lat;
                 InsertSegment(star, LegLength(star, leg) + 1, leg, n, d.world.Env());
             }
             p.Route.SlotMode[kSlotStar] = kSlotModeList;
             p.Route.StarLegs.push_back({leg, -1});
             p.Route.RadarVectorsToIaf = 1;
         },
         "Threshold", kNavIls, kSectionRadarVectors},
    };
    for (const Case& c : cases) {
        DemoPlan d;
        c.set(d);
        ScopedScriptedMessages messages;
        ASSERT_TRUE(d.Generate()) << c.name;
        EXPECT_TRUE(messages.shown().empty()) << c.name;
        const PlanWaypointList& rows = d.Rows();
        ASSERT_GE(rows.size(), 3u) << c.name;
        EXPECT_EQ(rows.back().Name, c.lastName) << c.name;
        EXPECT_EQ(d.scene->State.CurrentPlan.Route.Navaid.Kind, c.navaidKind) << c.name;
        if (c.vectorSection > 0) {
            EXPECT_EQ(d.scene->State.PlanChart.Legs[static_cast<size_t>(c.vectorSection)].LegType,
                      2)
                << c.name;
            EXPECT_GT(LegLength(d.scene->State.PlanChart, c.vectorSection), 0) << c.name;
        }
        for (const PlanWaypoint& r : rows) EXPECT_FALSE(r.Lat == 0 && r.Lon == 0) << c.name;
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(PlanGenerationDemo, ProfileTimesAndFuel) {
    DemoPlan d;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(d.Generate());
    const FlightPlan& plan = d.scene->State.CurrentPlan;
    const PlanWaypointList& rows = d.Rows();
    ASSERT_GE(rows.size(), 3u);

    // The climb rises without a dip to the cruise level (25000 ft, 7620 m) and the plan ends
    // at Munich's elevation (1487 ft, 453 m).
    size_t top = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].Altitude > rows[top].Altitude) top = i;
    EXPECT_FLOAT_EQ(rows[top].Altitude, plan.Route.CruiseAltitude);
    for (size_t i = 1; i <= top; ++i) EXPECT_GE(rows[i].Altitude, rows[i - 1].Altitude) << i;
    EXPECT_FLOAT_EQ(rows[0].Altitude, static_cast<float>(plan.Route.Departure.Elevation));
    EXPECT_FLOAT_EQ(rows.back().Altitude, static_cast<float>(plan.Route.Destination.Elevation));
    EXPECT_EQ(plan.Route.Destination.Elevation, 453);

    // Legs flown wholly below 10000 ft keep to 250 kt.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].Altitude <= 3048 && rows[i - 1].Altitude <= 3048)
            EXPECT_LE(rows[i].IAS, 250.01) << i;

    // Row 0 holds the whole flight time and the fuel with the reserve (53 lb/min x 45 x 1.6).
    double seconds = 0;
    double fuel = 3816;
    for (size_t i = 1; i < rows.size(); ++i) seconds += rows[i].LegNm * 3600.0 / rows[i].GS;
    for (size_t i = 0; i + 1 < rows.size(); ++i) fuel += rows[i].LegFuel;
    EXPECT_NEAR(rows[0].TimeToDest, seconds, seconds * 1e-5);
    EXPECT_NEAR(rows[0].LegTimeToDest, seconds, seconds * 1e-5);
    EXPECT_NEAR(rows[0].FuelToDest, fuel, fuel * 1e-5);
    EXPECT_NEAR(rows.back().FuelToDest, 3816, 1e-3);
    for (const PlanWaypoint& r : rows) {
        for (float v : {r.LegNm, r.TotalNm, r.RemainingNm, r.Altitude, r.IAS, r.TAS, r.GS,
                        r.LegTime, r.LegTimeToDest, r.TimeToDest, r.VerticalSpeed, r.TocTodNm,
                        r.NmToTocTod, r.TocTodTimeToDest, r.FuelToDest, r.LegFuel})
            EXPECT_TRUE(std::isfinite(v)) << r.Ident;
        EXPECT_GE(r.GS, 1) << r.Ident;
    }
}

TEST(PlanGenerationDemo, DescentFromTheEnRouteChartKeepsToThePlanesDescentRate) {
    DemoPlan d;
    ScopedScriptedMessages messages;
    ASSERT_TRUE(d.Generate());
    const FlightPlan& plan = d.scene->State.CurrentPlan;
    const PlanWaypointList& rows = d.Rows();
    // The minimum altitudes of the route's fixes leave room to descend from the cruise level
    // to the approach at the plane's rate: no leg sinks faster than it (thousands of ft/min).
    const double rate = plan.Airplane.DescentRate * 1000;
    ASSERT_GT(rate, 0);
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].Altitude >= rows[i - 1].Altitude) continue;
        EXPECT_LE(-rows[i].VerticalSpeed, rate * 1.05)
            << rows[i - 1].Ident << " to " << rows[i].Ident << " from "
            << rows[i - 1].Altitude * 3.28084 << " ft to " << rows[i].Altitude * 3.28084 << " ft";
    }
    // The last fix of the route is not held at a high level: the descent begins before it.
    const PlanWaypoint* mah = d.Row("MAH");
    ASSERT_NE(mah, nullptr);
    EXPECT_LT(mah->Altitude, plan.Route.CruiseAltitude - 100);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// A STAR main leg of three fixes 5 NM apart on a course, the first one nm along it from a point.
int32_t AddStraightStarLeg(Chart& star, const std::string& ident, GeoPoint from, double nm,
                           float course, const ChartEnv& env) {
    const int32_t leg = SetChartLeg(star, 0, kLegStarMain, ident, ident, kTrue);
    for (int k = 0; k < 3; ++k) {
        GeoPoint at;
        RhumbDestination(at, from.Lon, from.Lat, (nm + 5.0 * k) * 1851.851852, course);
        NewSegment n;
        n.Ident = ident.substr(0, 2) + std::to_string(k);
        n.Lon = at.Lon;
        n.Lat = at.Lat;
        InsertSegment(star, LegLength(star, leg) + 1, leg, n, env);
    }
    return leg;
}

// The same plan without an en-route chart, the STAR from a list of two main legs of one shape:
// "NEAR1" begins 20 NM before WP/1, "NEAR2" 10 NM after WP/2, both along the route.
TEST(PlanGenerationDemo, WithoutEnRouteChartFliesTheDefaultGreatCircleRoute) {
    DemoPlan d;
    PlanState& s = d.scene->State;
    ClearChart(s.RouteCharts[kSlotEnRoute]);

    // LSZH 47.4642585 N 8.5525860 E to EDDM 48.3537850 N 11.7861231 E (the centres of their
    // runways): great circle 260341 m (140.6 NM, R = 6367311.8 m), initial course 66.492째, from
    // EDDM back 248.892째. Below 240 NM the fixes lie a third of it out, 86780 m (46.9 NM), each
    // on a rhumb line of its course.
    const GeoPoint wp1{9.614952f, 47.775731f}, wp2{10.692877f, 48.072571f};
    const float along = RhumbCourse(wp1.Lon, wp1.Lat, wp2.Lon, wp2.Lat);
    Chart& star = s.RouteCharts[kSlotStar];
    ClearChart(star);
    star.Header.Kind = kChartStar;
    star.Header.Name = "EDDM STAR";
    const int32_t near1 = AddStraightStarLeg(star, "NEAR1", wp1, -20, along, d.world.Env());
    const int32_t near2 = AddStraightStarLeg(star, "NEAR2", wp2, 10, along, d.world.Env());
    FlightPlan& p = s.CurrentPlan;
    p.Route.SlotMode[kSlotStar] = kSlotModeList;
    p.Route.StarLegs.push_back({near1, -1});
    p.Route.StarLegs.push_back({near2, -1});

    ScopedScriptedMessages messages;
    ASSERT_TRUE(d.Generate());
    EXPECT_TRUE(messages.shown().empty());

    // The en-route chart left behind is the en-route design's default chart: its route leg
    // ends in an open segment from WP/2 carrying the minimum altitude, EDDM's 1487 ft + 3000 ft
    // to the thousand: 4000 ft.
    const Chart& enRoute = s.RouteCharts[kSlotEnRoute];
    EXPECT_EQ(enRoute.Header.Kind, kChartEnRoute);
    const int32_t route = RouteLegOf(enRoute);
    ASSERT_EQ(LegLength(enRoute, route), 3);
    const ChartSegment& open = enRoute.Segments[static_cast<size_t>(SegmentAt(enRoute, route, 3))];
    EXPECT_EQ(open.ToFix, 0);
    EXPECT_NEAR(open.MinAltitude, 4000 * 0.3048, 0.01);

    // The STAR is chosen from WP/2, the en-route exit, not from WP/1.
    const RouteEnd exit = EnRouteExit(enRoute, d.world.Env());
    EXPECT_NEAR(exit.Lat, wp2.Lat, 1e-4);
    EXPECT_NEAR(exit.Lon, wp2.Lon, 1e-4);
    EXPECT_EQ(s.PlanChart.Legs[kSectionArrival].Ident.rfind("NEAR2", 0), 0u)
        << s.PlanChart.Legs[kSectionArrival].Ident;

    // Section 3 flies the great circle from WP/1 to WP/2 (with the joins to its neighbours).
    const PlanWaypoint* r1 = d.Row("WP/1");
    const PlanWaypoint* r2 = d.Row("WP/2");
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    for (const auto& [row, at] : {std::pair{r1, wp1}, std::pair{r2, wp2}}) {
        EXPECT_NEAR(row->Lat, at.Lat, 1e-4) << row->Ident;
        EXPECT_NEAR(row->Lon, at.Lon, 1e-4) << row->Ident;
    }
    EXPECT_EQ(r2->PlanSection, kSectionEnRoute);
    EXPECT_EQ(r2->SegmentType, kSegmentGreatCircle);
    EXPECT_EQ(r1 + 1, r2);
    // The great circle leaves WP/1 on 67.26째 and reaches WP/2 on 68.06째; the rhumb line
    // between them would keep 67.66째 all the way.
    EXPECT_NEAR(r2->TrueInCourse, 68.06, 0.02);
    bool near2Flown = false;
    for (const PlanWaypoint& r : d.Rows()) {
        EXPECT_NE(r.Procedure.rfind("NEAR1", 0), 0u) << r.Ident;
        if (r.PlanSection == kSectionArrival && r.Ident.rfind("NE", 0) == 0) near2Flown = true;
    }
    EXPECT_TRUE(near2Flown);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// Zurich without runways: the warning, then the plan starts at the airport's centre and
// elevation (1416 ft, 432 m) under its own ident.
TEST(PlanGenerationDemo, DepartureWithoutRunwaysStartsAtTheAirport) {
    DemoPlan d;
    FlightPlan& p = d.scene->State.CurrentPlan;
    p.Route.DepRunways.Reset();
    p.Route.DepRunwayChosen.Reset();
    ScopedScriptedMessages messages;
    ASSERT_TRUE(d.Generate());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "The airport Zurich (LSZH) has no runway: the plan uses the airport centre.");
    const PlanWaypoint& takeoff = d.Rows().at(0);
    EXPECT_EQ(takeoff.Ident, "LSZH");
    EXPECT_EQ(takeoff.Altitude, 432);
    EXPECT_NEAR(takeoff.Lat, 47.4642585, 1e-5);
    EXPECT_NEAR(takeoff.Lon, 8.552586, 1e-5);
    EXPECT_EQ(d.scene->State.PlanChart.DepRunways.UpperBound(), 0);
}

}  // namespace
}  // namespace vp
