// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/winds_aloft.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the model that fills in winds above a station when a report has few or none. The table
// functions for prevailing direction and speed increment are tested alone, then BuildWindsAloft is
// run on whole report lists, which it changes in place. Reports, positions and layers are used
// from index 1, with slot 0 as a filler, and a report finds its station through StationIndex. In
// the cases that are filled in, a report ends with four layers, the highest at kTop metres.
constexpr double kTop = 13715.999561088014;

WxStation SurfaceOnly(float speed, float direction) {
    WxStation s;
    s.StationIndex = 1;
    s.SurfaceCount = 1;
    s.Winds.resize(2);
    s.Winds[1].Speed = speed;
    s.Winds[1].Direction = direction;
    return s;
}

TEST(WindsAloft, ModelTables) {
    struct Direction {
        float lat, expected;
    };
    // The values at exactly 20 and 30 degrees pin the band edges: 20 still belongs to the easterly
    // band, 30 already to the westerly one. Between them the direction depends on the hemisphere,
    // 0 in the north and 180 in the south.
    for (const Direction d :
         {Direction{25, 0}, Direction{-25, 180}, Direction{35, 270}, Direction{-35, 270},
          Direction{0, 90}, Direction{20, 90}, Direction{30, 270}})
        EXPECT_FLOAT_EQ(PrevailingWindDirection(d.lat), d.expected) << d.lat;
    struct Increment {
        int32_t fl;
        float expected;
    };
    // Level 349 gives (349 - 50) * 0.2 = 59.8, and one level higher the value jumps to 90. It is
    // down to 15 at 600 and stays at 0 from 650 to 700.
    for (const Increment i :
         {Increment{349, 59.8f}, Increment{350, 90}, Increment{50, 5}, Increment{100, 10},
          Increment{600, 15}, Increment{650, 0}, Increment{700, 0}})
        EXPECT_NEAR(WindSpeedIncrement(i.fl), i.expected, 1e-4) << i.fl;
}

TEST(WindsAloft, SurfaceWindAtAStationGetsThreeLayersUpToTheTop) {
    std::vector<WxStation> reports(2);
    reports[1] = SurfaceOnly(30, 250);
    const std::vector<StationPosition> positions = {{}, {"EDDF", 50, 8, 500}};
    BuildWindsAloft(reports, positions, 50);
    const WxStation& s = reports[1];
    ASSERT_EQ(s.Winds.size(), 5u);
    EXPECT_EQ(s.AloftCount, 3);
    // The surface layer is placed 1524 m above the station's elevation of 500 m. The rest up to
    // kTop is split into three equal steps of about 3897 m.
    EXPECT_FLOAT_EQ(s.Winds[1].Altitude, 500 + 1524);
    const double step = (kTop - 2024) / 3;
    EXPECT_NEAR(s.Winds[2].Altitude, 2024 + step, 1e-2);
    EXPECT_NEAR(s.Winds[3].Altitude, 2024 + 2 * step, 1e-2);
    EXPECT_NEAR(s.Winds[4].Altitude, kTop, 1e-2);
    EXPECT_NEAR(s.Winds[4].Speed, 88.8, 0.05);
    EXPECT_NEAR(s.Winds[4].Direction, 263.8, 0.05);
    EXPECT_FLOAT_EQ(s.Winds[1].Speed, 30);  // the surface wind stays
}

TEST(WindsAloft, NoWindGivesFourLayersFromCalm) {
    std::vector<WxStation> reports(2);
    reports[1].StationIndex = 1;
    const std::vector<StationPosition> positions = {{}, {"SBGL", -22, -43, 10}};
    BuildWindsAloft(reports, positions, 50);
    const WxStation& s = reports[1];
    ASSERT_EQ(s.Winds.size(), 5u);
    EXPECT_EQ(s.SurfaceCount, 1);
    EXPECT_EQ(s.AloftCount, 3);
    // Without a wind to start from, the first layer lies at a quarter of kTop, and the station's
    // elevation of 10 m plays no part.
    EXPECT_NEAR(s.Winds[1].Altitude, 3428.9998902720035, 1e-3);
    EXPECT_NEAR(s.Winds[4].Altitude, kTop, 1e-2);
    // From calm the wind is the prevailing one alone: 3429 m is FL 113, 12.6 kt.
    EXPECT_NEAR(s.Winds[1].Speed, (113 - 50) * 0.2, 1e-3);
}

TEST(WindsAloft, ReportsLeftAsTheyAre) {
    std::vector<WxStation> reports(4);
    reports[1] = SurfaceOnly(10, 100);
    reports[1].StationIndex = -1;  // global
    reports[2] = SurfaceOnly(10, 100);
    reports[2].Winds.resize(3);
    reports[2].AloftCount = 1;
    reports[2].Winds[2].Altitude = 14000;  // above the top of the model
    reports[3] = SurfaceOnly(10, 100);
    reports[3].StationIndex = 9;  // no such position
    // Comparing the whole list also proves that slot 0 is untouched.
    const auto before = reports;
    BuildWindsAloft(reports, {{}, {"AAAA", 10, 10, 0}}, 50);
    EXPECT_EQ(reports, before);
}

TEST(WindsAloft, TwoLayersAddTwoAboveTheHigher) {
    std::vector<WxStation> reports(2);
    reports[1] = SurfaceOnly(10, 100);
    reports[1].AloftCount = 1;
    reports[1].Winds.resize(3);
    reports[1].Winds[2].Altitude = 3000;
    reports[1].Winds[2].Speed = 40;
    BuildWindsAloft(reports, {{}, {"AAAA", 45, 10, 0}}, 50);
    ASSERT_EQ(reports[1].Winds.size(), 5u);
    EXPECT_FLOAT_EQ(reports[1].Winds[2].Speed, 40);
    // The remaining height is halved: (13716 - 3000) / 2 = 5358, so the new layers lie at about
    // 8358 m and at the top.
    EXPECT_NEAR(reports[1].Winds[3].Altitude, 3000 + (kTop - 3000) / 2, 1e-2);
    EXPECT_NEAR(reports[1].Winds[4].Altitude, kTop, 1e-2);
}

}  // namespace
}  // namespace vp
