// SPDX-License-Identifier: GPL-3.0-or-later
// The en-route window's route buttons, altitude colour and airway list.
#include "chartdesign/enroute_rules.h"

#include <gtest/gtest.h>

#include "tools/airwayfixtures/airway_graph.h"

namespace vp {
namespace {

TEST(EnRouteWindow, BuildAndRemoveRouteEnabling) {
    // Grid of 6 rows: 1 departure, 2 WP/1, 3..4 route fixes, 5 WP/2, 6 destination.
    struct Case {
        int32_t row, rowSel;
        bool build, remove;
    };
    for (const Case c :
         {Case{1, 1, false, false}, Case{2, 2, false, false}, Case{3, 3, true, false},
          Case{4, 4, true, true}, Case{5, 5, true, false}, Case{6, 6, false, false},
          Case{3, 4, true, true}, Case{4, 3, true, true}, Case{2, 4, false, false}}) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.rowSel));
        const RouteButtons b = EnRouteRouteButtons(c.row, c.rowSel, 6);
        EXPECT_EQ(b.Build, c.build);
        EXPECT_EQ(b.Remove, c.remove);
    }
}

TEST(EnRouteWindow, AltitudeRedBelowTheMinimum) {
    EXPECT_TRUE(AltitudeBelowMinimum(1500, 1600));
    EXPECT_FALSE(AltitudeBelowMinimum(1600, 1600));
    // A caption rounded to 100 ft would call 1599.5 m red; the stored altitude does not.
    EXPECT_FALSE(AltitudeBelowMinimum(1599.5f, 1600));
}

struct AirwayPair {
    WorldData world;
    ChartWaypoint from, to;
    AirwayPair() {
        AirwayGraphBuilder b;
        const int32_t a = b.Point("ALFA", 1, 1), z = b.Point("ZULU", 1, 2);
        const int32_t v1 = b.Airway("V1", kAirwayLower), j2 = b.Airway("J2", kAirwayUpper),
                      v3 = b.Airway("V3", kAirwayLower);
        b.Segment(a, z, v1, 5000);
        b.Segment(a, z, j2, 25000);
        b.Segment(z, a, v3, 4000, false);  // one way, stored only from ZULU
        world = b.Build();
        from.Ident = "ALFA";
        from.Lon = from.Lat = 1;
        to.Ident = "ZULU";
        to.Lon = 1;
        to.Lat = 2;
    }
};

TEST(EnRouteWindow, AirwayListHoldsTheStoredDirectionAndShowingChangesNothing) {
    AirwayPair p;
    ChartSegment seg;
    seg.Airway = "J2";
    const AirwayChoices c = ListSegmentAirways(p.world, seg, p.from, p.to);
    ASSERT_EQ(c.Items.size(), 3u);
    EXPECT_EQ(c.Items[0].Name, "(none)");
    EXPECT_EQ(c.Items[1].Name, "V1");
    EXPECT_EQ(c.Items[2].Name, "J2");
    EXPECT_EQ(c.Selected, 2);
    // An airway the tables do not list selects "(none)" and stays on the segment.
    seg.Airway = "UN850";
    seg.MinAltitude = 3000;
    const ChartSegment before = seg;
    EXPECT_EQ(ListSegmentAirways(p.world, seg, p.from, p.to).Selected, 0);
    EXPECT_EQ(seg, before);
    // From ZULU to ALFA: V1, J2 and the one-way V3.
    EXPECT_EQ(ListSegmentAirways(p.world, seg, p.to, p.from).Items.size(), 4u);
}

TEST(EnRouteWindow, ChoosingAnAirwayWritesNameAndMinimumAltitude) {
    AirwayPair p;
    Chart chart;
    chart.Waypoints.push_back(p.to);
    ChartSegment seg;
    seg.ToFix = 1;
    chart.Segments.push_back(seg);
    const AirwayChoices c = ListSegmentAirways(p.world, seg, p.from, p.to);
    ApplyAirwayChoice(chart, 1, c.Items[1].Segment, p.world);
    EXPECT_EQ(chart.Segments[1].Airway, "V1");
    EXPECT_NEAR(chart.Segments[1].MinAltitude, 1524, 0.01);
    EXPECT_NEAR(chart.Waypoints[1].MinAltitude, 1524, 0.01);
    ApplyAirwayChoice(chart, 1, 0, p.world);
    EXPECT_EQ(chart.Segments[1].Airway, "");
    EXPECT_EQ(chart.Waypoints[1].MinAltitude, 0);
}

}  // namespace
}  // namespace vp
