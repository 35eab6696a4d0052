// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/visual_legs.h"

#include <gtest/gtest.h>

#include "charts/chart_pools.h"
#include "flightplan/plan_chart_assembly.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

// Checks the builders that give a plan its visual departure, arrival and approach, one segment
// each, on a small chart laid out along an axis. The departure airport lies at 0 with altitude 120
// and the destination at 100 with 80. A test first puts en route or approach fixes into the plan
// with Fill or adds a destination runway, then takes a PlanGen from the scene, runs one builder
// and reads the result back through Plan. The builders take their end points from what the plan
// already holds, so the filling has to come before the build.
struct VisualScene {
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene();
    Chart source;
    VisualScene() {
        Chart& c = scene->State.PlanChart;
        planfix::StartPlanChart(c);
        c.DepAirport = planfix::AxisAirport("AAAA", 0, 120);
        c.DestAirport = planfix::AxisAirport("BBBB", 100, 80);
    }
    void Fill(int32_t section, int32_t legType, const std::vector<double>& nm) {
        const int32_t leg = planfix::AddAxisLeg(source, legType, "L", nm, scene->Env());
        // One past the present length, so an empty section is filled from position 1 and a further
        // call for the same section appends.
        int32_t position = LegLength(scene->State.PlanChart, section) + 1;
        CopyLegFixes(scene->State.PlanChart, section, position, source, leg, 1, 99);
    }
    Chart& Plan() { return scene->State.PlanChart; }
};

TEST(VisualLegs, DepartureIsOneSegmentFromTheAirportToTheFirstEnRouteFix) {
    VisualScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {20, 40, 60});
    PlanGen gen = s.scene->Gen();
    BuildVisualDeparture(gen);
    const Chart& c = s.Plan();
    ASSERT_EQ(LegLength(c, kSectionDeparture), 1);
    const ChartSegment& seg = *SegmentAtPosition(c, kSectionDeparture, 1);
    const ChartWaypoint& from = c.Waypoints[static_cast<size_t>(seg.FromFix)];
    EXPECT_EQ(from.DisplayName, "VFR Departure");
    EXPECT_EQ(from.Altitude, 120);
    EXPECT_EQ(from.NameSetByUser, kTrue);
    // Compares waypoint indices, not places: the departure has to end on the route's own first
    // fix, the one at 20, and a second waypoint at the same spot would fail here.
    EXPECT_EQ(seg.ToFix, SegmentAtPosition(c, kSectionEnRoute, 1)->FromFix);
    EXPECT_EQ(seg.MinAltitude, 2);
    EXPECT_EQ(seg.Deletable, kFalse);
    EXPECT_EQ(seg.ReportSymbol, kTrue);
    EXPECT_EQ(c.Legs[kSectionDeparture].LegType, 1);
}

TEST(VisualLegs, ArrivalFliesFromTheEnRouteExitToTheFirstApproachFix) {
    VisualScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {20, 40, 60});
    s.Fill(kSectionApproach, kLegFinalApproach, {80, 90});
    // Read after both Fill calls and before the build, so that the comparison at the end measures
    // the arrival alone.
    const int32_t fixes = s.Plan().Waypoints.UpperBound();
    PlanGen gen = s.scene->Gen();
    BuildVisualArrival(gen);
    const Chart& c = s.Plan();
    ASSERT_EQ(LegLength(c, kSectionArrival), 1);
    const ChartSegment& seg = *SegmentAtPosition(c, kSectionArrival, 1);
    EXPECT_EQ(seg.FromFix, SegmentAtPosition(c, kSectionEnRoute, 2)->ToFix);
    EXPECT_EQ(seg.ToFix, SegmentAtPosition(c, kSectionApproach, 1)->FromFix);
    EXPECT_EQ(seg.MinAltitude, 8);
    EXPECT_EQ(seg.ReportingPoint, 1);
    EXPECT_EQ(c.Waypoints.UpperBound(), fixes);  // no new fix
}

TEST(VisualLegs, ApproachFixFourMilesOutAgainstTheRunwayHeading) {
    VisualScene s;
    s.Plan().DestRunways.push_back(planfix::AxisRunway("09", "27", 100, 90, 8000, 80));
    PlanGen gen = s.scene->Gen();
    BuildVisualApproach(gen);
    const Chart& c = s.Plan();
    ASSERT_EQ(LegLength(c, kSectionApproach), 1);
    const ChartSegment& seg = *SegmentAtPosition(c, kSectionApproach, 1);
    const ChartWaypoint& fix = c.Waypoints[static_cast<size_t>(seg.FromFix)];
    const ChartWaypoint& apt = c.Waypoints[static_cast<size_t>(seg.ToFix)];
    EXPECT_EQ(fix.DisplayName, "VFR Approach Fix");
    EXPECT_EQ(fix.AltitudeType, 2);
    EXPECT_EQ(apt.DisplayName, "APT Over Airport");
    // The runway heads 90, so going out against it leads back along the axis: 7407.41 m is about 4
    // nautical miles, which puts the fix near 96, short of the airport at 100.
    const GeoPoint expected = East(100 - 7407.41 / planfix::kNmMetres);
    EXPECT_NEAR(RhumbDistance(fix.Lon, fix.Lat, expected.Lon, expected.Lat), 0, 0.5);
    EXPECT_NEAR(RhumbDistance(fix.Lon, fix.Lat, apt.Lon, apt.Lat), 7407.41, 0.5);
    EXPECT_EQ(seg.MinAltitude, 11);
    EXPECT_EQ(c.Legs[kSectionApproach].LegType, 1);
}

TEST(VisualLegs, WithoutRunwayOrEnRouteFixNothingIsBuilt) {
    VisualScene s;
    PlanGen gen = s.scene->Gen();
    BuildVisualApproach(gen);
    BuildVisualDeparture(gen);
    BuildVisualArrival(gen);
    // The airports are set, yet they alone are not enough for a segment. Looking through sections
    // 1 to 8 also catches a builder that writes into a section other than its own.
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(LegLength(s.Plan(), k), 0) << k;
}

}  // namespace
}  // namespace vp
