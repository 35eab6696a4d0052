// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "charts/chart_pools.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_row_build.h"
#include "tools/planfixtures/plan_fixtures.h"
#include "tools/store_fixtures/hand_bytes.h"

namespace vp {
namespace {

using fixtures::HandBytes;
using planfix::East;

// Exercises how a plan chart becomes the list of waypoint rows, and how rows and navaids are
// stored. The scene type below lays its legs along the equator, so positions follow from nautical
// miles alone: a case calls Fill for each section it needs, adjusts the plan chart, and then calls
// Build, which runs the row builder and hands back the scene's own list. Row 0 is the take-off
// row, and the others follow in section order. The last cases check the frequency class a row gets
// from its section and altitude.
TEST(PlanRows, WaypointStoredFormIs332BytesOfNumbersThenFiveStrings) {
    PlanWaypoint row;
    row.Lat = 1.5f;
    row.HeadingMode = 7;
    row.NavSlots[1].NavIndex = 3;
    row.Hold = -1;
    row.HoldCourse = 90;
    row.ProcTurn = -1;
    row.Nav2Index = -4;
    row.FullName = "ZUE Zurich East";
    row.Ident = "ZUE";
    row.Name = "Zurich East";
    row.Airway = "UN850";
    row.Procedure = "Takeoff";
    HandBytes expected;
    // The form is packed without alignment gaps: Hold takes two bytes at offset 268 and HoldCourse
    // starts right behind it at 270. Any field added or resized moves everything after it.
    expected.F32(1.5f).Zeros(28).I32(7).Zeros(136).I32(3).Zeros(92).I16(-1).F32(90).Zeros(8);
    expected.I16(-1).Zeros(44).I32(-4);
    ASSERT_EQ(expected.Bytes().size(), kPlanWaypointNumberBytes);
    expected.Str("ZUE Zurich East").Str("ZUE").Str("Zurich East").Str("UN850").Str("Takeoff");
    RecordWriter w;
    WriteRecord(w, row);
    EXPECT_EQ(w.Bytes(), expected.Bytes());
    RecordReader r(w.Bytes());
    PlanWaypoint back;
    ReadRecord(r, back);
    EXPECT_EQ(back, row);
}

TEST(PlanRows, NavaidStoredFormIs48BytesOfNumbersThenTwoStrings) {
    PlanNavaid n;
    n.Lon = 8.5f;
    n.Lat = 47.5f;
    n.Kind = 7;
    n.Freq = 110.05f;
    n.Range = 240000;
    n.MagVar = -2;
    n.LocCourse = -1;
    n.GlideSlope = -1;
    n.HasRadial = -1;
    n.HasDme = -1;
    n.Ident = "ZUE";
    n.Name = "Zurich East";
    HandBytes expected;
    expected.F32(8.5f).F32(47.5f).I32(7).F32(110.05f).F32(240000).F32(-2).F32(-1).F32(-1);
    expected.I32(-1).I32(-1).I32(0).I32(0);
    ASSERT_EQ(expected.Bytes().size(), kPlanNavaidNumberBytes);
    expected.Str("ZUE").Str("Zurich East");
    RecordWriter w;
    WriteRecord(w, n);
    EXPECT_EQ(w.Bytes(), expected.Bytes());
}

// A plan chart with the given sections filled from legs along the equator.
struct RowScene {
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene();
    Chart source;

    RowScene() {
        planfix::StartPlanChart(scene->State.PlanChart);
        Chart& plan = scene->State.PlanChart;
        plan.DepRunways.push_back(planfix::AxisRunway("09", "27", 0, 90, 10000, 100));
        // The expected position below counts 200 whole feet. The remaining 0.7 ft is about 0.2 m,
        // well inside the longitude tolerance of 1e-5 degrees, roughly 1 m.
        plan.DepRunways[1].Threshold[0] = 200.7f;
        plan.DepAirport = planfix::AxisAirport("AAAA", 0, 100);
    }
    // Appends one leg to a section. The leg is made in the separate source chart and then copied
    // behind whatever the section already holds, so a second call for the same section extends it.
    // The bound of 99 exceeds the number of fixes in every leg used here, so each is copied whole.
    void Fill(int32_t section, int32_t legType, const std::vector<double>& nm) {
        const int32_t leg = planfix::AddAxisLeg(source, legType, "L", nm, scene->Env());
        int32_t position = LegLength(scene->State.PlanChart, section) + 1;
        CopyLegFixes(scene->State.PlanChart, section, position, source, leg, 1, 99);
    }
    // Changes to the plan chart must be made before this call. The returned reference points into
    // the scene's state and is valid only while the scene lives.
    PlanWaypointList& Build() {
        PlanGen gen = scene->Gen();
        BuildPlanWaypoints(gen);
        return scene->State.PlanWaypoints;
    }
};

TEST(PlanRows, TakeoffRowOnTheRunwayAxisWhenSectionOneIsEmpty) {
    RowScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {20, 40, 60});
    const PlanWaypointList& rows = s.Build();
    ASSERT_EQ(rows.size(), 3u);
    // (10000 / 2 - 200 - 100) ft = 1432.56 m east of the runway centre.
    const GeoPoint at = East(1432.56 / planfix::kNmMetres);
    EXPECT_NEAR(rows[0].Lon, at.Lon, 1e-5);
    EXPECT_NEAR(rows[0].Lat, 0, 1e-6);
    EXPECT_EQ(rows[0].Ident, "RWY09");
    EXPECT_EQ(rows[0].FullName, "RWY09 Takeoff");
    EXPECT_EQ(rows[0].Procedure, "Takeoff");
    EXPECT_EQ(rows[0].LegType, -1);
    EXPECT_EQ(rows[0].Altitude, 100);
    EXPECT_EQ(rows[0].TrueInCourse, 90);
    EXPECT_EQ(rows[1].PlanSection, kSectionEnRoute);
    EXPECT_EQ(rows[1].AltitudeKind, kLegEnRouteRoute);
}

TEST(PlanRows, TakeoffRowAtTheAirportWhenTheDepartureHasNoRunway) {
    RowScene s;
    Chart& plan = s.scene->State.PlanChart;
    // Without a runway the position, ident and elevation of the take-off row come from the
    // airport: 2 NM east, AAAA and 437.
    plan.DepRunways.Reset();
    plan.DepAirport = planfix::AxisAirport("AAAA", 2, 437);
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {20, 40, 60});
    const PlanWaypointList& rows = s.Build();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0].Lon, East(2).Lon, 1e-6);
    EXPECT_NEAR(rows[0].Lat, 0, 1e-6);
    EXPECT_EQ(rows[0].Ident, "AAAA");
    EXPECT_EQ(rows[0].FullName, "AAAA Takeoff");
    EXPECT_EQ(rows[0].Altitude, 437);
}

TEST(PlanRows, TakeoffRowOnTheFirstFixOfSectionOne) {
    RowScene s;
    s.Fill(kSectionDeparture, kLegRunwayDeparture, {1, 5});
    const PlanWaypointList& rows = s.Build();
    ASSERT_EQ(rows.size(), 2u);  // the opening segment gives no row
    EXPECT_NEAR(rows[0].Lon, East(1).Lon, 1e-6);
    EXPECT_NEAR(rows[1].Lon, East(5).Lon, 1e-6);
}

TEST(PlanRows, NoUsedSectionBeforeTheMissedApproachLeavesTheTakeoffRowAlone) {
    RowScene s;
    s.Fill(kSectionMissed, kLegMissedApproach, {1, 5, 9});
    EXPECT_EQ(s.Build().size(), 1u);
}

TEST(PlanRows, RestrictionsNavaidSlotsAndTheLastRowsCourses) {
    RowScene s;
    // The arrival is filled first, yet its rows come last. Three fixes give two rows per section,
    // so row 1 ends at 40 NM, row 3 at 110 NM, and the take-off row makes five.
    s.Fill(kSectionArrival, kLegStarMain, {100, 110, 120});
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {20, 40, 60});
    Chart& plan = s.scene->State.PlanChart;
    plan.Navaids.push_back(planfix::AxisNavaid(kNavVorDme, "VVV", East(40, 3)));
    // Taken after both Fill calls, because adding segments can move the list's storage and leave
    // such a reference dangling.
    ChartSegment& arrival = plan.Segments[static_cast<size_t>(SegmentAt(plan, kSectionArrival, 1))];
    plan.Waypoints[static_cast<size_t>(arrival.ToFix)].AltitudeType = kAltitudeApproach;
    plan.Waypoints[static_cast<size_t>(arrival.ToFix)].Altitude = 900;
    ChartSegment& route = plan.Segments[static_cast<size_t>(SegmentAt(plan, kSectionEnRoute, 1))];
    plan.Waypoints[static_cast<size_t>(route.ToFix)].AltitudeType = kAltitudeAtOrBelow;
    plan.Waypoints[static_cast<size_t>(route.ToFix)].Altitude = 7000;
    // Both entries name navaid 1 and differ in their locks: a locked value becomes kind 2, an
    // unlocked one kind 1. The pair lands in row slots 1 and 2, leaving 0 and 3 at their defaults.
    route.Navaid = {1, 1};
    route.RadialLocked = {kTrue, kFalse};
    route.DistLocked = {kFalse, kTrue};
    const PlanWaypointList& rows = s.Build();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].AltitudeType, kAltitudeAtOrAbove);  // en route: at or above
    EXPECT_EQ(rows[1].ConstraintAltitude, 7000);
    EXPECT_EQ(rows[3].AltitudeType, kAltitudeAt);  // "L" is an at restriction
    EXPECT_EQ(rows[3].ConstraintAltitude, 900);
    EXPECT_EQ(rows[1].NavSlots[1].RadialKind, 2);
    EXPECT_EQ(rows[1].NavSlots[1].DistKind, 1);
    EXPECT_EQ(rows[1].NavSlots[2].RadialKind, 1);
    EXPECT_EQ(rows[1].NavSlots[2].DistKind, 2);
    EXPECT_EQ(rows[1].NavSlots[3], PlanNavSlot{});
    EXPECT_EQ(rows[1].NavSlots[0], PlanNavSlot{});
    EXPECT_EQ(rows.back().MagOutCourse, rows.back().MagInCourse);
    EXPECT_EQ(rows.back().TrueOutCourse, rows.back().TrueInCourse);
    // Tuned to the VOR/DME 3 NM abeam, but with a low score (not aligned): flown as LNAV.
    EXPECT_EQ(rows[1].Nav1, -1);
    // The sign of Nav1 tells how the navaid is used: -1 is navaid 1 by its radial, not a missing
    // entry.
    EXPECT_EQ(rows[1].Nav1Priority, 2200);
    EXPECT_EQ(rows[1].HeadingMode, 5);
}

TEST(PlanRows, AtcFrequencyClassBySectionAndAltitude) {
    FlightPlan plan;
    plan.Route.Departure.Elevation = 100;  // 328.084 ft
    struct Case {
        int32_t section;
        double feet;
        int32_t altitudeKind;
        int32_t expected;
    };
    const double field = 100 * kMetresToFeet;
    // In section 1 the step from 3 to 4 depends on the height above the field: 1999 ft over it
    // gives 3, 2000.01 ft gives 4. At 18001 ft both sections 1 and 2 give 11, while section 3
    // gives 11 even at 1000 ft. In section 7 the leg kind decides: 11 gives 22, 10 gives 21.
    for (const Case& c :
         {Case{1, field + 1999, 1, 3}, Case{1, field + 2000.01, 1, 4}, Case{1, 18001, 1, 11},
          Case{2, 18001, 3, 11}, Case{2, 5000, 3, 4}, Case{3, 1000, 5, 11}, Case{4, 18001, 8, 11},
          Case{5, 9000, 9, 21}, Case{6, 30000, 0, 21}, Case{7, 3000, 11, 22}, Case{7, 3000, 10, 21},
          Case{8, 3000, 12, 21}, Case{0, 3000, 0, 0}}) {
        PlanWaypoint row;
        row.PlanSection = c.section;
        row.Altitude = static_cast<float>(c.feet / kMetresToFeet);
        row.AltitudeKind = c.altitudeKind;
        EXPECT_EQ(PlanAltitudeCategory(plan, row), c.expected) << c.section << " " << c.feet;
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// The ATC classes come from the altitudes the profile gave the rows.
TEST(PlanRows, AtcClassesFollowTheProfile) {
    RowScene s;
    s.Fill(kSectionDeparture, kLegRunwayDeparture, {1, 5, 9});
    auto& freq = s.scene->State.CurrentPlan.Atc.Freq;
    // Set before Build, which puts the frequency of the chosen class into the rows. A different
    // value for each class makes a wrong choice show up.
    freq[kAtcTower] = 118.1f;
    freq[kAtcDeparture] = 119.2f;
    freq[kAtcCenter] = 128.5f;
    const PlanWaypointList& rows = s.Build();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].HeadingMode, 2);  // the take-off row is DIRECT once tuned
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].AtcFreqIndex, kAtcTower) << i;  // on the field's level
        EXPECT_EQ(rows[i].AtcFreq, 118.1f) << i;
    }
}

}  // namespace
}  // namespace vp
