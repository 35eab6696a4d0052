// SPDX-License-Identifier: GPL-3.0-or-later
// The default en-route chart's geometry: waypoint distances, the last segment's minimum
// altitude and the airport pair's map box.
#include "chartdesign/enroute_default.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

constexpr double kNm = 1851.851852;

TEST(EnRouteWindow, WaypointsLieAThirdOrEightyNmOut) {
    struct Case {
        double apartNm, wantNm;
    };
    for (const Case c : {Case{150, 50}, Case{300, 80}, Case{240, 80}, Case{90, 30}}) {
        SCOPED_TRACE(c.apartNm);
        EXPECT_NEAR(EnRouteEntryDistance(float(c.apartNm * kNm)), c.wantNm * kNm, 1.0);
    }
    // Along a meridian: WP/1 north of the departure, WP/2 south of the destination.
    const float destLat = 5;
    const float apart = GreatCircleDistance(0, 0, 0, destLat);
    const float e = EnRouteEntryDistance(apart);
    EXPECT_NEAR(e, 80 * kNm, 1.0);
    const auto wp = DefaultEnRouteWaypoints(0, 0, 0, destLat);
    EXPECT_NEAR(wp.Wp1.Lon, 0, 1e-4);
    EXPECT_NEAR(RhumbDistance(0, 0, wp.Wp1.Lon, wp.Wp1.Lat), e, 50);
    EXPECT_GT(wp.Wp1.Lat, 0);
    EXPECT_NEAR(wp.Wp2.Lon, 0, 1e-4);
    EXPECT_NEAR(RhumbDistance(0, destLat, wp.Wp2.Lon, wp.Wp2.Lat), e, 50);
    EXPECT_LT(wp.Wp2.Lat, destLat);
}

TEST(EnRouteWindow, LastSegmentMinimumIsDestinationPlus3000FtInThousands) {
    struct Case {
        float elevation, wantFeet;
    };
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
    EXPECT_FLOAT_EQ(box.X2, 179.95f);
    EXPECT_FLOAT_EQ(box.Y2, 89.95f);
    EXPECT_FLOAT_EQ(box.X1, 174);
}

}  // namespace
}  // namespace vp
