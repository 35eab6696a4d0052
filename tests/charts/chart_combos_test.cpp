// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_combos.h"

#include <gtest/gtest.h>

#include "chart_test_charts.h"
#include "charts/chart_lookups.h"
#include "charts/chart_segments.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

using namespace testcharts;

// Exercises the helpers that fill the chart combos, translate segment types into options and find
// the fixes beside a grid row. The combo tests share the small chart built here, whose legs,
// segments and fixes are numbered from 1 and whose leg 2 stays empty on purpose. The later tests
// take larger charts from a fixture world, which has to be built before a chart is built from it.
// Results are read back from plain state objects, so no window is needed.
Chart ThreeLegs() {
    Chart c;
    SetChartLeg(c, 0, kLegSidMain, "A", "Alpha", kTrue);
    SetChartLeg(c, 0, kLegSidTransition, "B", "Bravo", kFalse);  // no segments
    SetChartLeg(c, 0, kLegSidTransition, "C", "Charlie", kFalse);
    const int32_t f1 = AddFix(c, {8, 47}, "F1");
    const int32_t f2 = AddFix(c, {8, 47.1f}, "F2");
    // Leg 1 uses both fixes but only F2 carries the user flag, which is what lets the fix name
    // test expect F2 alone.
    c.Waypoints[f2].NameSetByUser = kTrue;
    c.Legs[1].Segments.push_back(AddSegment(c, kSegmentStandard, 0, f1));
    c.Legs[1].Segments.push_back(AddSegment(c, kSegmentStandard, f1, f2));
    c.Legs[3].Segments.push_back(AddSegment(c, kSegmentStandard, f2, f1));
    return c;
}

TEST(ChartOps, LegComboListsLegsWithSegments) {
    const Chart c = ThreeLegs();
    ComboList combo;
    // Starts disabled so that the check further down proves that filling switches the combo on.
    combo.Enabled = false;
    FillLegCombo(combo, c, 3);
    EXPECT_EQ(combo.Texts, (std::vector<std::string>{"A Alpha", "C Charlie"}));
    // ItemData holds leg numbers while Selected is a row counted from 0: with leg 2 skipped, leg 3
    // stands in row 1.
    EXPECT_EQ(combo.ItemData, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(combo.Selected, 1);
    EXPECT_TRUE(combo.Enabled);
    FillLegCombo(combo, c, 2);  // not listed: the first entry
    EXPECT_EQ(combo.Selected, 0);
    // -1 asks for no selection, unlike an unlisted leg, which falls back to row 0.
    FillLegCombo(combo, c, -1);
    EXPECT_EQ(combo.Selected, -1);
    // The combo still holds two entries here, so a count of 0 shows that filling clears the old
    // ones first.
    FillLegCombo(combo, Chart{}, 1);
    EXPECT_EQ(combo.Count(), 0);
    EXPECT_EQ(combo.Selected, -1);

    combo.Clear();
    AddLegToCombo(combo, c, 2, true);
    EXPECT_EQ(combo.Count(), 0);
    AddLegToCombo(combo, c, 3, true);
    EXPECT_EQ(combo.Selected, 0);
    // Find goes from the leg number to its row and gives -1 for a leg that was not added.
    EXPECT_EQ(combo.Find(3), 0);
    EXPECT_EQ(combo.Find(1), -1);
}

TEST(ChartOps, FixNameComboListsUserNamedFixes) {
    const Chart c = ThreeLegs();
    ComboList combo;
    FillLegFixNameCombo(combo, c, 1);
    EXPECT_EQ(combo.Texts, (std::vector<std::string>{"F2"}));
    EXPECT_EQ(combo.ItemData, (std::vector<int32_t>{2}));
}

TEST(ChartOps, SegmentTypeOptionsAndSpinPairs) {
    struct Case {
        int32_t type, option;
        bool flyOver;
    };
    for (const Case k : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, false}, Case{4, 4, false},
                         Case{5, 1, true}, Case{6, 2, true}}) {
        // An in-out flag: it starts at the opposite of the expected value, so a call that left it
        // untouched would fail.
        bool flyOver = !k.flyOver;
        EXPECT_EQ(SegmentTypeToOption(k.type, flyOver), k.option) << k.type;
        EXPECT_EQ(flyOver, k.flyOver) << k.type;
    }
    EXPECT_EQ(SelectedLineType({false, false, false}), 0);
    EXPECT_EQ(SelectedLineType({true, false, false}), 1);
    // The result counts from 1, and with the first and third set the third wins.
    EXPECT_EQ(SelectedLineType({true, false, true}), 3);
    SpinPairState pair;
    const Colour face = MakeColour(240, 240, 240);
    EnableSpinPair(pair, true, face);
    EXPECT_TRUE(pair.Enabled);
    EXPECT_EQ(pair.ForeColour, MakeColour(0, 255, 0));
    EnableSpinPair(pair, false, face);
    EXPECT_FALSE(pair.Enabled);
    EXPECT_EQ(pair.ForeColour, face);
}

TEST(ChartOps, FixtureFixesNamedAutomatically) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const Chart e = chartfix::BuildEnRouteChart(w);
    const ChartLeg& route = e.Legs[2];
    ASSERT_EQ(route.Segments.UpperBound(), 40);
    for (int32_t p = 1; p <= 40; ++p)
        EXPECT_EQ(e.Waypoints[e.Segments[route.Segments[p]].ToFix].Ident,
                  "WP/" + std::to_string(p));
    const Chart s = chartfix::BuildSidChart(w);
    // The runway leg's last fix is the main leg's first: named by the main leg.
    EXPECT_EQ(s.Waypoints[LastFixOfLeg(s, 2)].Ident, "GERSA");
    EXPECT_EQ(s.Waypoints[s.Segments[s.Legs[2].Segments[1]].ToFix].Ident, "RW16");
    EXPECT_EQ(s.Waypoints[s.Segments[s.Legs[3].Segments[2]].ToFix].Ident, "TRA1/2");
}

TEST(ChartOps, RowEndpointsAndGlideSlope) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const Chart a = chartfix::BuildApproachChart(w);
    GridRowList rows;
    rows.push_back({2, 1});
    rows.push_back({2, 2});
    FixEditState state;
    // Rows are counted from 1, so row 1 is rows[0], leg 2 segment 1. Its next position is the end
    // fix of the row below.
    RowEndpoints(state, a, rows, 1);
    EXPECT_EQ(state.PrevLon, kNoPosition);  // the FAF row starts nowhere
    const ChartWaypoint& om = a.Waypoints[a.Segments[a.Legs[2].Segments[2]].ToFix];
    EXPECT_EQ(state.NextLon, om.Lon);
    EXPECT_EQ(state.NextLat, om.Lat);
    RowEndpoints(state, a, rows, 2);
    const ChartWaypoint& faf = a.Waypoints[a.Segments[a.Legs[2].Segments[1]].ToFix];
    EXPECT_EQ(state.PrevLon, faf.Lon);
    EXPECT_EQ(state.NextLon, kNoPosition);  // no row below

    EXPECT_TRUE(SegmentOnGlideSlope(a, 2, a.Legs[2].Segments[1]));
    EXPECT_FALSE(SegmentOnGlideSlope(a, 2, a.Legs[2].Segments[2]));
    // The same segment under another leg number is not on the glide slope, so the leg counts as
    // well as the segment.
    EXPECT_FALSE(SegmentOnGlideSlope(a, 3, a.Legs[2].Segments[1]));
    EXPECT_NEAR(BearingBetweenFixes(faf, om), RhumbCourse(faf.Lon, faf.Lat, om.Lon, om.Lat), 1e-6);
}

}  // namespace
}  // namespace vp
