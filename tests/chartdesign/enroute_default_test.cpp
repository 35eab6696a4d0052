// SPDX-License-Identifier: GPL-3.0-or-later
// The default en-route chart's geometry: waypoint distances, the last segment's minimum
// altitude and the airport pair's map box.
#include "chartdesign/enroute_default.h"

#include <gtest/gtest.h>

#include "core/charts/chart_codes.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

// Slightly shorter than the international nautical mile of 1852 m. Over 80 NM the two differ by
// about 12 m, far more than the 1 m tolerance used below, so they cannot be exchanged.
constexpr double kEnRouteMetresPerNm = 1851.851852;

TEST(EnRouteWindow, WaypointsLieAThirdOrEightyNmOut) {
    struct Case {
        double apartNm, wantNm;
    };
    // The distance is a third of the way, but at most 80 NM: 150 gives 50 and 90 gives 30, while
    // 300 would give 100 and is cut to 80. At 240 both rules meet.
    for (const Case c : {Case{150, 50}, Case{300, 80}, Case{240, 80}, Case{90, 30}}) {
        SCOPED_TRACE(c.apartNm);
        EXPECT_NEAR(EnRouteEntryDistance(float(c.apartNm * kEnRouteMetresPerNm)), c.wantNm * kEnRouteMetresPerNm,
                    1.0);
    }
    // Along a meridian: WP/1 north of the departure, WP/2 south of the destination.
    const float destLat = 5;
    // Five degrees of latitude are about 300 NM, so the 80 NM limit applies here and not the
    // third.
    const float apart = GreatCircleDistance(0, 0, 0, destLat);
    const float e = EnRouteEntryDistance(apart);
    EXPECT_NEAR(e, 80 * kEnRouteMetresPerNm, 1.0);
    const auto wp = DefaultEnRouteWaypoints(0, 0, 0, destLat);
    EXPECT_NEAR(wp.Wp1.Lon, 0, 1e-4);
    EXPECT_NEAR(RhumbDistance(0, 0, wp.Wp1.Lon, wp.Wp1.Lat), e, 50);
    // A distance has no direction, so the latitudes are compared as well to prove that both
    // waypoints lie between the airports.
    EXPECT_GT(wp.Wp1.Lat, 0);
    EXPECT_NEAR(wp.Wp2.Lon, 0, 1e-4);
    EXPECT_NEAR(RhumbDistance(0, destLat, wp.Wp2.Lon, wp.Wp2.Lat), e, 50);
    EXPECT_LT(wp.Wp2.Lat, destLat);
}

TEST(EnRouteWindow, LastSegmentMinimumIsDestinationPlus3000FtInThousands) {
    struct Case {
        float elevation, wantFeet;
    };
    // The sum is rounded to the nearest thousand feet. 1234 m is about 4049 ft, plus 3000 is 7049,
    // giving 7000. The pair 152 and 153 m lies around the step: 3499 ft goes down to 3000, 3502 ft
    // up to 4000.
    for (const Case c :
         {Case{1234, 7000}, Case{0, 3000}, Case{152, 3000}, Case{153, 4000}, Case{458, 5000}}) {
        SCOPED_TRACE(c.elevation);
        EXPECT_NEAR(EnRouteMinimumAltitude(c.elevation), c.wantFeet * 0.3048, 0.01);
    }
}

TEST(EnRouteWindow, AirportPairMapBoxIsSquareWithAOneDegreeMargin) {
    AirportRecord a, b;
    a.Lon = 8;
    a.Lat = 50;
    b.Lon = 2;
    b.Lat = 49;
    ViewRect box;
    AirportPairMapBox(box, a, b);
    // The longitudes differ more than the latitudes, so they set the size: half width 3 plus
    // margin 1 is 4, applied around (5, 49.5) in both directions.
    EXPECT_FLOAT_EQ(box.X1, 1);  // centre 5, half 3
    EXPECT_FLOAT_EQ(box.X2, 9);
    EXPECT_FLOAT_EQ(box.Y1, 45.5f);
    EXPECT_FLOAT_EQ(box.Y2, 53.5f);
    // Clamped to the world near the pole and the date line.
    a.Lon = 179;
    a.Lat = 89;
    b.Lon = 175;
    b.Lat = 86;
    AirportPairMapBox(box, a, b);
    // Unclamped, the box around (177, 87.5) with half size 3 would reach 180 and 90.5. Only the
    // edges beyond the limits are cut, so X1 stays at 174 and the box is no longer square.
    EXPECT_FLOAT_EQ(box.X2, 179.95f);
    EXPECT_FLOAT_EQ(box.Y2, 89.95f);
    EXPECT_FLOAT_EQ(box.X1, 174);
}

TEST(EnRouteWindow, DefaultChartJoinsTheAirportsByWp1AndWp2) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    Chart c;
    c.DepAirport = w.Scenery.AirportTable[chartfix::kLszh];
    c.DestAirport = w.Scenery.AirportTable[chartfix::kEddf];
    // Changes only the chart's copy of the airport, so that the last segment's minimum comes to
    // 7000 ft below.
    c.DestAirport.Elevation = 1234;
    BuildDefaultEnRouteLegs(c, w.Env());
    ASSERT_EQ(c.Legs.Count(), 3);
    EXPECT_EQ(c.Legs[1].LegType, kLegEnRouteDeparture);
    EXPECT_EQ(c.Legs[2].Ident, "WP");
    EXPECT_EQ(c.Legs[3].LegType, kLegEnRouteDestination);
    EXPECT_EQ(c.Legs[1].NextLeg, (LegPosition{2, 2}));
    EXPECT_EQ(c.Legs[2].PrevLeg, (LegPosition{1, 1}));
    EXPECT_EQ(c.Legs[2].NextLeg, (LegPosition{3, 1}));
    // Fixes: departure, WP/1, WP/2, destination; leg 2 reuses WP/1 and WP/2.
    ASSERT_EQ(c.Waypoints.Count(), 4);
    EXPECT_EQ(c.Waypoints[1].Ident, c.DepAirport.Icao);
    EXPECT_EQ(c.Waypoints[2].Ident, "WP/1");
    EXPECT_EQ(c.Waypoints[3].Ident, "WP/2");
    EXPECT_EQ(c.Waypoints[4].Ident, c.DestAirport.Icao);
    EXPECT_EQ(c.Waypoints[2].AltitudeType, kAltitudeAtOrAbove);
    // Holds positions in the chart's Segments table, counted from 1, not the segments themselves.
    const auto& route = c.Legs[2].Segments;
    ASSERT_EQ(route.Count(), 3);
    EXPECT_EQ(c.Segments[route[1]].ToFix, 2);
    EXPECT_EQ(c.Segments[route[2]].FromFix, 2);
    EXPECT_EQ(c.Segments[route[2]].ToFix, 3);
    EXPECT_EQ(c.Segments[route[2]].SegmentType, kSegmentGreatCircle);
    EXPECT_EQ(c.Segments[route[3]].FromFix, 3);
    // Zero means no end fix: the route's last segment leaves WP/2 open, and leg 3 takes over from
    // the same fix.
    EXPECT_EQ(c.Segments[route[3]].ToFix, 0);
    EXPECT_NEAR(c.Segments[route[3]].MinAltitude, 7000 * 0.3048, 0.01);
    EXPECT_EQ(c.Segments[c.Legs[3].Segments[1]].FromFix, 3);
    // LSZH-EDDF is about 155 NM: WP/1 and WP/2 lie a third of it from their airports.
    const float apart = GreatCircleDistance(float(c.DepAirport.Lon), float(c.DepAirport.Lat),
                                            float(c.DestAirport.Lon), float(c.DestAirport.Lat));
    // A third of 155 NM is about 52 NM, below the 80 NM limit, so the plain third is expected.
    EXPECT_NEAR(RhumbDistance(float(c.DepAirport.Lon), float(c.DepAirport.Lat), c.Waypoints[2].Lon,
                              c.Waypoints[2].Lat),
                apart / 3, 100);
}

}  // namespace
}  // namespace vp
