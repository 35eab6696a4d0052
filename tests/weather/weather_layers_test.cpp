// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_layers.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Checks the height conversions, the limits of cloud types, the conversion of area weather between
// models 0 and 1, and the rules that keep cloud and wind layers apart. Most tests build a fresh
// record, set a few layers by hand, make one call and compare the fields it changed. Cloud layers
// are indexed from the top: 0 is the upper, 1 the middle and 2 the lower one. Heights are stored
// in metres but pass through whole flight levels, which is why many expected values are a few
// metres off the round limits.
AreaWeather Fresh(int32_t model) {
    AreaWeather a;
    InitAreaWeather(a, model);
    return a;
}

TEST(WeatherLevels, FlightLevelsAndMetres) {
    EXPECT_EQ(FlightLevelToMetres(10), 305);
    // One flight level is 100 ft or 30.48 m, so 463 gives 14112.24 and is stored as 14112.
    EXPECT_EQ(FlightLevelToMetres(463), 14112);
    EXPECT_EQ(FlightLevelToMetres(157), 4785);
    EXPECT_EQ(FlightLevelToMetres(0), 0);
    EXPECT_EQ(MetresToFlightLevel(14112), 463);
    // This is -32.8 flight levels and still gives -32, while 14112 m, or 462.99, gives 463: the
    // negative value does not go to the nearest level.
    EXPECT_EQ(MetresToFlightLevel(-1000), -32);
    EXPECT_EQ(MetresToFlightLevel(4800), 157);
    EXPECT_EQ(MetresToFlightLevel(0), 0);
}

// The model 0 rows of the cloud-type table: base, thickness, cover and turbulence.
struct TypeRow {
    int type;
    int minBase, maxBase, minThick, maxThick, minCover, maxCover, minTurb, maxTurb, step;
};
constexpr TypeRow kRows[] = {
    {1, 4800, 14000, 3, 100, 0, 2, 0, 18, 3},      {2, 4800, 14000, 3, 5, 7, 8, 0, 18, 3},
    {3, 4800, 14000, 5, 300, 2, 6, 36, 108, 6},    {4, 1800, 7000, 15, 300, 7, 8, 0, 18, 3},
    {5, 1800, 7000, 30, 1000, 2, 6, 36, 108, 6},   {6, 100, 1500, 100, 1000, 2, 8, 36, 108, 6},
    {7, 100, 1500, 300, 1200, 2, 6, 0, 18, 3},     {8, 100, 1500, 30, 600, 4, 8, 0, 18, 3},
    {9, 100, 1500, 100, 5000, 2, 8, 36, 108, 6},   {10, 100, 6000, 1500, 9000, 9, 11, 146, 255, 6},
    {11, 100, 4000, 100, 10000, 0, 8, 0, 255, 11},
};

TEST(WeatherLevels, CloudTypeTableOfModelZero) {
    for (const auto& row : kRows) {
        CloudLayerLimits l;
        // With the type-specific flag on, model 1 gets the same rows as model 0. The layer matters
        // for type 11: its highest base is 4000 m on this lower layer but 14000 m on the upper
        // one.
        GetCloudTypeLimits(row.type, 2, l, true, 1);
        EXPECT_EQ(l.MinBase, row.minBase) << row.type;
        EXPECT_EQ(l.MaxBase, row.maxBase) << row.type;
        EXPECT_EQ(l.MinThickness, row.minThick) << row.type;
        EXPECT_EQ(l.MaxThickness, row.maxThick) << row.type;
        ValueRange cover = GetCloudCoverRange(row.type, true, 1);
        EXPECT_EQ(cover.low, row.minCover) << row.type;
        EXPECT_EQ(cover.high, row.maxCover) << row.type;
        // The middle is a whole-number division, so the range 7 to 8 of type 2 gives 7.
        EXPECT_EQ(cover.middle, (row.minCover + row.maxCover) / 2) << row.type;
        ValueRange turbulence = GetCloudTurbulenceRange(row.type, true, 1);
        EXPECT_EQ(turbulence.low, row.minTurb) << row.type;
        EXPECT_EQ(turbulence.high, row.maxTurb) << row.type;
        EXPECT_EQ(turbulence.step, row.step) << row.type;
        // Unlike the cover, the turbulence starts at its low end: type 10 gives 146, not the mean
        // of 146 and 255.
        EXPECT_EQ(turbulence.middle, row.minTurb) << row.type;
    }
}

TEST(WeatherLevels, SpecialLimits) {
    CloudLayerLimits l;
    GetCloudTypeLimits(11, 0, l, true, 0);
    EXPECT_EQ(l.MaxBase, 14000);  // user-defined upper layer
    // Type 0 gets bases outside the usable heights: here from 15112 m, which is 1000 m above FL
    // 463, and in the lower-layer call below at most -1000 m.
    GetCloudTypeLimits(0, 0, l, true, 0);
    EXPECT_EQ(l.MinBase, 15112);
    EXPECT_EQ(l.MaxThickness, 0);
    GetCloudTypeLimits(0, 2, l, false, 1);
    EXPECT_EQ(l.MaxBase, -1000);
    // Model 1 edited without the type-specific flag: wide limits for every type.
    GetCloudTypeLimits(2, 1, l, false, 1);
    EXPECT_EQ(l.MinBase, 100);
    EXPECT_EQ(l.MaxBase, 14113);
    EXPECT_EQ(l.MaxThickness, 14113);
    ValueRange cover = GetCloudCoverRange(0, false, 1);
    EXPECT_EQ(cover.low, 1);
    EXPECT_EQ(cover.high, 8);
    EXPECT_EQ(cover.middle, 4);
    EXPECT_EQ(GetCloudTurbulenceRange(10, false, 1).step, 6);
    EXPECT_EQ(GetCloudTurbulenceRange(5, false, 1).step, 11);
    EXPECT_EQ(GetCloudTurbulenceRange(0, false, 1).high, 1);
    // A code outside the table leaves the limits as they were.
    l.MinBase = 1234;
    GetCloudTypeLimits(12, 1, l, true, 0);
    EXPECT_EQ(l.MinBase, 1234);
    EXPECT_EQ(ClampToRange(5, 7, 8), 7);
    EXPECT_EQ(ClampToRange(9, 7, 8), 8);
}

TEST(WeatherModels, ToModelZeroRemovesAMiddleStratus) {
    AreaWeather a = Fresh(1);
    a.CloudType[1] = 8;
    a.CloudBase[1] = 2000;
    a.CloudTop[1] = 2500;
    ConvertWeatherRecord(a, 0);
    EXPECT_EQ(a.CloudType[1], 0);
    EXPECT_EQ(a.WeatherModel, 1);  // the caller sets the model
}

TEST(WeatherModels, ToModelZeroTurnsAStormIntoItsCode) {
    AreaWeather a = Fresh(1);
    a.CloudType[1] = 10;
    a.CloudCover[1] = 8;
    a.CloudTurbulence[1] = 100;
    a.CloudBase[1] = 1000;
    a.CloudTop[1] = 5000;
    ConvertWeatherRecord(a, 0);
    EXPECT_EQ(a.CloudType[1], 10);
    // Model 0 writes a storm's cover as a code from 9 to 11, so 8 eighths become 11. The
    // turbulence of 100 is raised to 146, the lowest that type 10 allows.
    EXPECT_EQ(a.CloudCover[1], 11);
    EXPECT_EQ(a.CloudTurbulence[1], 146);
}

TEST(WeatherModels, ToModelZeroMovesAnUpperCirrusIntoItsLimits) {
    AreaWeather a = Fresh(1);
    a.CloudType[0] = 1;
    a.CloudBase[0] = 3000;
    a.CloudTop[0] = 3050;
    // The base is moved first, which leaves the old top of 3050 m below it. The top is then set
    // from the new base, so the former thickness of 50 m is not kept.
    ConvertWeatherRecord(a, 0);
    EXPECT_EQ(a.CloudBase[0], 4785);  // the metres of FL 157, the flight level of 4800 m
    EXPECT_EQ(a.CloudTop[0], 4788);   // base + the minimum thickness of 3 m
}

TEST(WeatherModels, ToModelOne) {
    AreaWeather a = Fresh(0);
    a.CloudType = {4, 10, 5};
    a.CloudCover = {0, 10, 0};
    a.CloudBase = {8000, 3000, 500};
    a.CloudTop = {8200, 7000, 900};
    ConvertWeatherRecord(a, 1);
    // The storm code 10 becomes 4 eighths, while the covers of 0 on the two other layers rise to
    // 1, the least that model 1 allows.
    EXPECT_EQ(a.CloudCover[1], 4);
    EXPECT_EQ(a.CloudCover[0], 1);
    EXPECT_EQ(a.CloudCover[2], 1);
    EXPECT_EQ(a.CloudType[0], 8);  // AltoStratus -> stratus
    EXPECT_EQ(a.CloudType[1], 10);
    EXPECT_EQ(a.CloudType[2], 9);  // AltoCumulus -> cumulus
    // No overlap anywhere: heights stay.
    EXPECT_EQ(a.CloudBase[1], 3000);
    EXPECT_EQ(a.CloudTop[1], 7000);
}

TEST(WeatherModels, ThunderstormCodesBecomeEighths) {
    for (auto [code, eighths] : {std::pair{9, 1}, {10, 4}, {11, 7}}) {
        AreaWeather a = Fresh(0);
        a.CloudType[1] = 10;
        a.CloudCover[1] = static_cast<int16_t>(code);
        a.CloudBase[1] = 1000;
        a.CloudTop[1] = 6000;
        WeatherToModelOne(a);
        EXPECT_EQ(a.CloudCover[1], eighths) << code;
    }
}

TEST(WeatherModels, ToModelOneJoinsAStormAndTheLowerLayerItOverlaps) {
    AreaWeather a = Fresh(0);
    a.CloudType = {0, 10, 8};
    a.CloudCover = {0, 10, 6};
    a.CloudBase = {-1, 1000, 500};
    a.CloudTop = {-1, 5000, 1501};
    WeatherToModelOne(a);
    EXPECT_EQ(a.CloudBase[1], 1250);  // (1000 + 1501) / 2 = 1250.5, halves to even
    EXPECT_EQ(a.CloudTop[2], 1250);
    // The lower layer stays because its base of 500 m is still under the joined height of 1250 m.
    EXPECT_EQ(a.CloudType[2], 8);
    EXPECT_EQ(a.CloudTop[1], 5000);
}

TEST(WeatherModels, ToModelOneDropsALowerLayerLeftUpsideDown) {
    AreaWeather a = Fresh(0);
    a.CloudType = {0, 10, 8};
    a.CloudCover = {0, 10, 6};
    a.CloudBase = {-1, 1000, 1400};
    a.CloudTop = {-1, 5000, 1500};
    WeatherToModelOne(a);
    // Both layers meet at (1000 + 1500) / 2 = 1250 m, which is below the lower layer's own base of
    // 1400 m, so its type is cleared while the new top remains in the record.
    EXPECT_EQ(a.CloudTop[2], 1250);
    EXPECT_EQ(a.CloudType[2], 0);
    EXPECT_EQ(a.CloudType[0], 0);  // the upper layer is not touched
}

TEST(WeatherModels, ToModelOneJoinsOverlappingMiddleAndUpperLayers) {
    AreaWeather a = Fresh(0);
    a.CloudType = {1, 10, 0};
    a.CloudCover = {1, 10, 0};
    a.CloudBase = {4000, 2000, -1};
    a.CloudTop = {4100, 5000, -1};
    WeatherToModelOne(a);
    EXPECT_EQ(a.CloudBase[0], 4500);
    EXPECT_EQ(a.CloudTop[1], 4500);
    // The layers meet at (4000 + 5000) / 2 = 4500 m, above the upper layer's old top of 4100 m.
    // Unlike a lower layer turned upside down, this one keeps its place with no thickness.
    EXPECT_EQ(a.CloudTop[0], 4500);  // raised to its base
}

TEST(WeatherModels, ToModelOneRemovesOrRepairsAnInvertedMiddleLayer) {
    AreaWeather a = Fresh(0);
    a.CloudType = {1, 10, 0};
    a.CloudCover = {1, 10, 0};
    a.CloudBase = {9000, 3000, -1};
    // The middle layer is upside down from the start, with its top 1000 m below its base, and
    // overlaps neither neighbour.
    a.CloudTop = {9100, 2000, -1};
    WeatherToModelOne(a);
    EXPECT_EQ(a.CloudType[1], 0);  // with an upper layer: removed

    AreaWeather b = Fresh(0);
    b.CloudType = {0, 10, 8};
    b.CloudCover = {0, 10, 4};
    b.CloudBase = {-1, 1000, 500};
    b.CloudTop = {-1, 1500, 3000};
    WeatherToModelOne(b);
    // Joined at (1000 + 3000) / 2, above the storm's top: without an upper layer the storm
    // keeps its former thickness of 500 m above its new base.
    EXPECT_EQ(b.CloudBase[1], 2000);
    EXPECT_EQ(b.CloudTop[2], 2000);
    EXPECT_EQ(b.CloudTop[1], 2500);
    EXPECT_EQ(b.CloudType[1], 10);
}

TEST(WeatherModels, RecordAlreadyInTheModelIsUntouched) {
    AreaWeather a = Fresh(1);
    // A conversion to model 0 would remove this middle stratus, so one run by mistake would show
    // in the comparison.
    a.CloudType[1] = 8;
    a.CloudCover[0] = 0;
    AreaWeather before = a;
    ConvertWeatherRecord(a, 1);
    EXPECT_EQ(a, before);
    // A model number other than 0 and 1 changes nothing either.
    ConvertWeatherRecord(a, 7);
    EXPECT_EQ(a, before);
}

TEST(WeatherLayers, LowerLayerTopStaysUnderTheUpperLayer) {
    AreaWeather a = Fresh(0);
    // The middle layer is empty, so the neighbour above the lower layer is the upper one with its
    // base at 5000 m.
    a.CloudType = {1, 0, 8};
    a.CloudBase = {5000, -1, 500};
    a.CloudTop = {5050, -1, 800};
    CloudLimitsArray limits{};
    for (int i = 0; i < 3; ++i) GetCloudLayerLimits(a.CloudType[i], i, limits[i], true, 0);
    SetWeatherLayerValue(a, 3, 6000, 2, limits);
    // At most the upper base; then no more than the stratus' 600 m above its base, which is
    // dragged up behind it.
    EXPECT_EQ(a.CloudTop[2], 2103);  // the metres of FL 69, the flight level of 1500 + 600 m
    // The new top less the greatest thickness, 2103 - 600. Rounding the top to a flight level
    // carries the base 3 m past the type's highest base of 1500 m.
    EXPECT_EQ(a.CloudBase[2], 1503);
}

TEST(WeatherLayers, ModelOneNeighbourRules) {
    AreaWeather a = Fresh(1);
    a.CloudType = {1, 8, 9};
    a.CloudBase = {6000, 3000, 500};
    a.CloudTop = {6500, 4000, 2000};
    CloudLayerLimits wide;
    GetCloudLayerLimits(8, 1, wide, false, 1);
    SetCloudLayerBase(a, 1, 30, wide);  // 914 m: below the lower top
    EXPECT_EQ(a.CloudBase[1], 2000);
    SetCloudLayerTop(a, 1, 300, wide);  // 9144 m: above the upper base
    EXPECT_EQ(a.CloudTop[1], 6000);
    EXPECT_EQ(wide.MaxFL, 926);           // 14113 + 14113 m
    // A level outside the range is ignored, not brought to its end, so the base keeps its 2000 m.
    SetCloudLayerBase(a, 1, 1000, wide);  // outside MinFL..MaxFL: nothing
    EXPECT_EQ(a.CloudBase[1], 2000);
    int16_t base = 100, top = 9000;
    // Works on the two values passed in: the base rises to the lower layer's top and the top comes
    // down to the upper layer's base.
    ClampLayerToNeighbours(a, 1, base, top);
    EXPECT_EQ(base, 2000);
    EXPECT_EQ(top, 6000);
}

TEST(WeatherLayers, ADraggedBaseStopsAtTheTypesLowestBase) {
    AreaWeather a = Fresh(1);
    a.CloudType = {0, 28, 0};  // a stratus middle layer alone
    a.CloudBase = {-100, 600, -100};
    a.CloudTop = {-100, 1500, -100};
    CloudLayerLimits l;
    GetCloudLayerLimits(28, 1, l, false, 1);
    ASSERT_GT(l.MinBase, 0);
    // Without this the lowest levels could fall outside the range and be ignored, and the stop at
    // MinBase would not be reached. Level 1, for example, is only 30 m.
    l.MinFL = 0;  // the gauge's range may start below the lowest base
    l.MaxFL = 463;
    for (const int32_t fl : {0, 1, 2, 3}) {
        SetCloudLayerBase(a, 1, fl, l);
        EXPECT_EQ(a.CloudBase[1], std::max<int16_t>(FlightLevelToMetres(fl), l.MinBase)) << fl;
    }
}

TEST(WeatherLayers, WindLayerLimits) {
    AreaWeather a = Fresh(1);
    // Layer 1 is off, so the search for a neighbour must step over it: from layer 0 down to 2, and
    // from 2 up to 0. With none left it gives -1.
    a.WindPresent = {1, 0, 2, 1};
    a.WindBase = {5000, -100, 1000, 0};
    a.WindTop = {8000, -100, 3000, 400};
    EXPECT_EQ(FindWindLayerNeighbour(a, 0, +1), 2);
    EXPECT_EQ(FindWindLayerNeighbour(a, 2, -1), 0);
    EXPECT_EQ(FindWindLayerNeighbour(a, 0, -1), -1);
    int16_t v = 100;
    // The second argument chooses the edge, 2 for a base and 5 for a top, and the last one the
    // layer; v is corrected in place.
    LimitWindLayerAltitude(a, 2, v, 0);  // below the top of layer 2
    EXPECT_EQ(v, 3000);
    v = 100;
    LimitWindLayerAltitude(a, 2, v, 2);  // stops at the surface wind's top
    EXPECT_EQ(v, 400);
    v = 20000;
    LimitWindLayerAltitude(a, 5, v, 0);  // nothing above: FL 463
    EXPECT_EQ(v, 14112);
    v = 7000;
    LimitWindLayerAltitude(a, 5, v, 2);  // under the base of layer 0
    EXPECT_EQ(v, 5000);
    v = 900;
    // The base of layer 3, the surface wind, is set to 0 whatever was asked for, here 900.
    LimitWindLayerAltitude(a, 2, v, 3);
    EXPECT_EQ(v, 0);
    // Leaves layer 2 alone, so the lowest base no longer comes from the surface wind's top but
    // from a fixed level.
    a.WindPresent = {0, 0, 1, 0};
    v = 10;
    LimitWindLayerAltitude(a, 2, v, 2);  // nothing below: FL 10
    EXPECT_EQ(v, 305);
}

}  // namespace
}  // namespace vp
