// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoweather/demo_weather.h"

#include <gtest/gtest.h>

#include "weather/wx_file.h"

namespace vp {
namespace {

// A regular grid of 66 latitudes by 90 longitudes, 5940 stations in all. Longitude 180 is left out
// because it is the same meridian as -180.
std::vector<fixtures::FixtureStation> Lattice() {
    std::vector<fixtures::FixtureStation> stations;
    for (int lat = -60; lat <= 70; lat += 2)
        for (int lon = -180; lon < 180; lon += 4)
            stations.push_back(
                {"XXXX", "x", static_cast<float>(lat), static_cast<float>(lon), 100});
    return stations;
}

TEST(DemoWeather, GeneratedWeatherReadsWholeWithHighsLowsAndStorms) {
    const auto stations = Lattice();
    const auto bytes = fixtures::WxBytes(fixtures::GenerateDemoWeather(stations, 2902, 2));
    // Equal arguments must give identical bytes, so the generator may not depend on the clock or
    // on unseeded randomness.
    EXPECT_EQ(bytes, fixtures::WxBytes(fixtures::GenerateDemoWeather(stations, 2902, 2)));
    const auto parsed = ParseWxBytes(bytes);
    ASSERT_FALSE(parsed.Damaged);
    ASSERT_GT(parsed.Reports.size(), 100u);
    EXPECT_EQ(parsed.Reports[1].StationIndex, -1);
    int storms = 0, surfaceOnly = 0;
    // The starting values lie beyond any real pressure in hPa, so the first report replaces both.
    float lowest = 2000, highest = 0;
    // Report 1 is the one with station index -1; the reports from 2 on must each name a station,
    // counted from 1.
    for (size_t i = 2; i < parsed.Reports.size(); ++i) {
        const WxStation& r = parsed.Reports[i];
        EXPECT_GE(r.StationIndex, 1);
        // Each comparison adds 1 when true, so this counts cloud layers, not stations.
        for (int c = 1; c <= r.CloudCount; ++c) storms += r.Clouds[c].CloudType == 10;
        surfaceOnly += r.AloftCount == 0;
        lowest = std::min(lowest, r.Qnh);
        highest = std::max(highest, r.Qnh);
    }
    EXPECT_GT(storms, 0);
    EXPECT_GT(surfaceOnly, 0);
    EXPECT_LT(lowest, 1000);
    EXPECT_GT(highest, 1020);
    EXPECT_NE(bytes, fixtures::WxBytes(fixtures::GenerateDemoWeather(stations, 2901, 1)));
}

}  // namespace
}  // namespace vp
