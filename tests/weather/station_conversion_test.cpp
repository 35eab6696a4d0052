// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/station_conversion.h"

#include <gtest/gtest.h>

#include "weather/standard_atmosphere.h"

namespace vp {
namespace {

// Checks the conversion between area weather, which has three cloud and four wind slots, and
// station reports, which hold lists of layers. The area slots run from the highest layer down and
// the report lists from the lowest up, so each direction reverses the order. Plain, Cloud and
// WithClouds build the inputs, and entry 0 of the report lists is a placeholder that the counts
// leave out. The last tests cover moving a report to a station at another height and the
// temperature curve of the standard atmosphere.
AreaWeather Plain() {
    AreaWeather a;
    InitAreaWeather(a, 0);
    return a;
}

WxCloudLayer Cloud(int32_t type, float base, float top, int32_t cover) {
    WxCloudLayer c;
    c.CloudType = type;
    c.Base = base;
    c.Top = top;
    c.Cover = cover;
    return c;
}

WxStation WithClouds(std::vector<WxCloudLayer> clouds) {
    WxStation s;
    // A new report already holds the placeholder, so the first cloud pushed becomes entry 1.
    // CloudCount has to be set by hand and counts only the real layers.
    for (auto& c : clouds) s.Clouds.push_back(c);
    s.CloudCount = static_cast<int32_t>(clouds.size());
    return s;
}

TEST(StationConversion, CloudCoverCodesToEighths) {
    struct Case {
        int16_t code;
        int32_t eighths;
    };
    // Codes 9, 10 and 11 become 1, 4 and 7 eighths, while 5 and 8 pass unchanged. The way back is
    // checked further down, where 7/8 of cumulonimbus gives 11 again.
    for (const Case c : {Case{9, 1}, Case{10, 4}, Case{11, 7}, Case{5, 5}, Case{8, 8}}) {
        AreaWeather a = Plain();
        a.CloudType[1] = 10;
        a.CloudBase[1] = 1000;
        a.CloudTop[1] = 9000;
        a.CloudCover[1] = c.code;
        WxStation s;
        AreaWeatherToStation(s, a, 0);
        ASSERT_EQ(s.CloudCount, 1);
        EXPECT_EQ(s.Clouds[1].Cover, c.eighths) << c.code;
        EXPECT_FLOAT_EQ(s.Clouds[1].Spare, 30);
    }
}

TEST(StationConversion, AreaLayersIntoAReport) {
    AreaWeather a = Plain();
    // A base of -1 goes with the empty middle layer, which must leave no gap in the report: layer
    // 2 becomes cloud 1 and layer 0 becomes cloud 2.
    a.CloudType = {2, 0, 4};
    a.CloudBase = {6000, -1, 700};
    a.CloudTop = {6500, -1, 1200};
    a.CloudCover = {3, 0, 6};
    a.CloudTurbulence = {0, 0, 100};
    a.PrecipType = 1;
    a.PrecipRate = 2;
    a.WindPresent = {0, 2, 0, 2};
    a.WindBase = {-1, 1000, -1, 0};
    a.WindTop = {-1, 3000, -1, 150};
    a.WindSpeed = {-1, 25, -1, 8};
    a.WindDirection = {180, 250, 180, 230};
    a.WindLevelCode = {1, 2, 3, 14};
    a.WindTurbulence = {0, 64, 0, 0};
    a.SurfaceGust = 0;
    a.WindShear = 40;
    a.Temperature = 12;
    a.Visibility = 10;
    a.Qnh = 1000;
    WxStation s;
    // The conversion replaces the weather but must leave the report with its station.
    s.StationIndex = 17;
    AreaWeatherToStation(s, a, ReportTime(14, 9, 30));
    EXPECT_EQ(s.StationIndex, 17);
    // Day and hour share the low part, 14 x 24 + 9 = 345, and the minutes count in steps of 65536.
    EXPECT_EQ(s.Time, 14 * 24 + 9 + 65536 * 30);
    ASSERT_EQ(s.CloudCount, 2);
    EXPECT_EQ(s.Clouds[1].CloudType, 4);   // the lowest layer first, with the precipitation
    EXPECT_EQ(s.Clouds[1].Turbulence, 2);  // (100 + 63) \ 64
    EXPECT_EQ(s.Clouds[1].PrecipType, 1);
    EXPECT_EQ(s.Clouds[1].PrecipRate, 2);
    EXPECT_EQ(s.Clouds[2].CloudType, 2);
    EXPECT_EQ(s.Clouds[2].PrecipType, 0);
    // The surface wind is not counted here. With the placeholder, the surface wind and two entries
    // aloft the list has four elements.
    ASSERT_EQ(s.AloftCount, 2);
    EXPECT_EQ(s.SurfaceCount, 1);
    ASSERT_EQ(s.Winds.size(), 4u);
    EXPECT_FLOAT_EQ(s.Winds[1].Altitude, 150);
    EXPECT_FLOAT_EQ(s.Winds[1].Speed, 8);
    EXPECT_FLOAT_EQ(s.Winds[1].Gust, 20);        // gusty without a gust value
    EXPECT_EQ(s.Winds[1].WindShear, 2);          // (40 - 4) \ 33 + 1
    EXPECT_FLOAT_EQ(s.Winds[2].Altitude, 1000);  // towards the base of layer 1
    // The area wind starts only at 1000, but a report wind has a single altitude. A calm entry at
    // the base keeps the 25 of the layer from reaching down to the surface.
    EXPECT_FLOAT_EQ(s.Winds[2].Speed, 0);
    EXPECT_FLOAT_EQ(s.Winds[3].Altitude, 3000);
    EXPECT_FLOAT_EQ(s.Winds[3].Direction, 250);
    EXPECT_EQ(s.Winds[3].Turbulence, 1);
    EXPECT_FLOAT_EQ(s.Winds[3].Gust, 0);
    ASSERT_EQ(s.TempCount, 1);
    EXPECT_FLOAT_EQ(s.Temps[1].Temperature, 12);
    EXPECT_FLOAT_EQ(s.Temps[1].DewPoint, 6);
    EXPECT_FLOAT_EQ(s.Visibility.Visibility, 16093.44f);
    EXPECT_FLOAT_EQ(s.SurfaceTemp, 15);
}

TEST(StationConversion, AreaWithoutWindGivesOneSurfaceLayer) {
    WxStation s;
    AreaWeatherToStation(s, Plain(), 0);
    EXPECT_EQ(s.AloftCount, 0);
    EXPECT_EQ(s.SurfaceCount, 1);
    // Even without wind a report needs its surface entry: the placeholder and one calm layer at
    // height 0.
    ASSERT_EQ(s.Winds.size(), 2u);
    EXPECT_FLOAT_EQ(s.Winds[1].Altitude, 0);
}

TEST(StationConversion, ReportCloudsIntoAreaLayers) {
    struct Case {
        const char* name;
        WxStation report;
        std::array<int16_t, 3> types;
        std::array<int16_t, 3> covers;
    };
    // The arrays list the high slot first. Cumulonimbus goes to the middle slot, a lone high cloud
    // to slot 0, and of two ordinary layers the lower takes slot 2 and the upper slot 0. The types
    // are renumbered on the way: report type 1 becomes 4, and 8 becomes 2.
    const Case cases[] = {
        {"cumulonimbus of 7/8", WithClouds({Cloud(10, 900, 9000, 7)}), {0, 10, 0}, {0, 11, 0}},
        {"three layers go up one by one",
         WithClouds({Cloud(1, 500, 900, 2), Cloud(5, 2000, 2500, 3), Cloud(8, 7000, 7200, 4)}),
         {2, 5, 4},
         {4, 3, 2}},
        {"two layers skip the middle",
         WithClouds({Cloud(5, 500, 900, 2), Cloud(6, 2000, 2500, 3)}),
         {6, 0, 5},
         {3, 0, 2}},
        {"a high layer leaves the lower one",
         WithClouds({Cloud(9, 5000, 6000, 5)}),
         {3, 0, 0},
         {5, 0, 0}},
        {"above the cumulonimbus top",
         WithClouds({Cloud(5, 500, 900, 2), Cloud(10, 1000, 8000, 4), Cloud(6, 8500, 9000, 3)}),
         {6, 10, 5},
         {3, 10, 2}},
    };
    for (const Case& c : cases) {
        AreaWeather a;
        StationToAreaWeather(a, c.report, 0);
        EXPECT_EQ(a.CloudType, c.types) << c.name;
        EXPECT_EQ(a.CloudCover, c.covers) << c.name;
    }
}

TEST(StationConversion, ReportWindsTempAndVisibilityIntoAnArea) {
    WxStation s;
    s.SurfaceCount = 1;
    s.AloftCount = 3;
    s.Winds.resize(5);
    // The first value only fills the place of the placeholder, as the loop starts at 1.
    const float alt[] = {0, 300, 2000, 6000, 12000};
    for (int e = 1; e <= 4; ++e) {
        s.Winds[e].Altitude = alt[e];
        s.Winds[e].Speed = 10.0f * e;
        s.Winds[e].Direction = e == 4 ? -90.0f : 100.0f * e;
        s.Winds[e].Turbulence = e == 2 ? 2 : 0;
    }
    s.Winds[1].Gust = 75;
    s.Winds[1].WindShear = 2;
    s.TempCount = 2;
    s.Temps.push_back({1000, 5, 3, 0});
    s.Temps.push_back({3000, -10, 3, 0});
    s.Visibility.Visibility = 300000;
    s.Qnh = 995;
    AreaWeather a;
    StationToAreaWeather(a, s, 1);
    EXPECT_EQ(a.WeatherModel, 1);
    EXPECT_EQ(a.WindTop, (std::array<int16_t, 4>{12000, 6000, 2000, 300}));
    // Each base is the top of the wind below it, down to 0 for the surface wind in the last slot.
    EXPECT_EQ(a.WindBase, (std::array<int16_t, 4>{6000, 2000, 300, 0}));
    EXPECT_EQ(a.WindDirection, (std::array<int16_t, 4>{270, 300, 200, 100}));
    EXPECT_EQ(a.WindLevelCode, (std::array<int16_t, 4>{1, 2, 3, 14}));
    // Step 2 becomes 96, which the other direction turns back into (96 + 63) / 64 = 2.
    EXPECT_EQ(a.WindTurbulence[2], 96);
    // The gust of 75 is limited to 60. Shear step 2 becomes 55 below, and (55 - 4) / 33 + 1 gives
    // 2 again.
    EXPECT_FLOAT_EQ(a.SurfaceGust, 60);
    EXPECT_FLOAT_EQ(a.WindShear, 55);
    // The lowest layer has 5 degrees at 1000 m, or 3280.84 feet; sea level is 6.5 degrees warmer,
    // about 11.5.
    EXPECT_NEAR(a.Temperature, 5 + 0.001982 * 3280.84, 1e-4);  // the lowest layer at sea level
    // 300000 m would be about 186 miles, so the upper limit of 150 applies.
    EXPECT_FLOAT_EQ(a.Visibility, 150);
    EXPECT_FLOAT_EQ(a.Qnh, 995);
}

TEST(StationConversion, TurbulenceOutsideTheScaleIsSevere) {
    // Found by fuzzing: a file's turbulence of 998244352 overflowed the area scale.
    WxStation s = WithClouds({Cloud(5, 500, 900, 2)});
    s.Clouds[1].Turbulence = 998244352;
    s.SurfaceCount = 1;
    s.Winds.resize(2);
    s.Winds[1].Speed = 5;
    s.Winds[1].Turbulence = -7;
    AreaWeather a;
    StationToAreaWeather(a, s, 0);
    // Values outside the scale end at its limits: the huge one at 224, the highest step, and the
    // negative one at 0.
    EXPECT_EQ(a.CloudTurbulence[2], 224);
    EXPECT_EQ(a.WindTurbulence[kSurfaceWind], 0);
}

TEST(StationConversion, CopyMovesTemperaturesToTheStation) {
    WxStation source;
    source.TempCount = 1;
    source.Temps.push_back({0, 15, 3, 9});
    source.StationIndex = 4;
    const std::vector<StationPosition> positions = {{}, {"LSZH", 47, 8, 1000}};
    WxStation copy;
    CopyStationReport(copy, source, positions, 1);
    EXPECT_EQ(copy.StationIndex, 1);
    EXPECT_FLOAT_EQ(copy.Temps[1].Altitude, 1000);
    // The layer moves from 0 to the station's 1000 m and cools by 0.001982 x 3280.84, about 6.5
    // degrees, to 8.5. The dew point is set anew at 6 degrees below that.
    EXPECT_NEAR(copy.Temps[1].Temperature, 15 - 0.001982 * 3280.84, 1e-4);
    EXPECT_NEAR(copy.Temps[1].DewPoint, copy.Temps[1].Temperature - 6, 1e-4);
    CopyStationReport(copy, source, positions, -1);  // the global report stays as it is
    EXPECT_FLOAT_EQ(copy.Temps[1].Temperature, 15);
}

TEST(StationConversion, StandardAtmosphereTemperatures) {
    EXPECT_NEAR(TemperatureAtAltitude(15, 10000), -4.82, 1e-9);
    // From 36089.24 feet up the temperature is fixed at -56.5. The plain slope from 30 degrees
    // would give about -41.5.
    EXPECT_DOUBLE_EQ(TemperatureAtAltitude(30, 36089.24), -56.5);
    // The way back stops at the same height: -56.5 + 0.001982 x 36089.24 = 15.02887368. Using the
    // full 40000 feet would give about 22.8.
    EXPECT_NEAR(SeaLevelTemperature(-56.5, 40000), 15.02887368, 1e-9);
}

}  // namespace
}  // namespace vp
