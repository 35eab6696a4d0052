// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/map/map_measure.h"
#include "mainwindow/map/map_runways.h"

namespace vp {
namespace {

// Checks which runways are picked for an airport, how a runway record is turned round and how a
// measured line is worded. The runway tests fill small tables counted from 1 and read back what
// GetAirportRunways returns. The measuring tests lay a line eastwards along the equator, where
// kMetresPerDegree turns a length into degrees, and compare the text for different lengths, held
// keys and variation grids.
constexpr double kMetresPerDegree = 111130.5556;

AirportRecord Airport() {
    AirportRecord a;
    a.Lon = 10, a.Lat = 50;
    a.Box = AirportBox{9.9f, 50.1f, 10.1f, 49.9f};
    return a;
}

RunwayRecord RunwayAt(double lon, double lat) {
    RunwayRecord r;
    r.Lon = lon, r.Lat = lat;
    return r;
}

TEST(MapAirportRunways, EmptyTableGivesOnlyElementZero) {
    const Table1<RunwayRecord> none;
    const Table1<RunwayRecord> got = GetAirportRunways(Airport(), none);
    EXPECT_EQ(got.UpperBound(), 0);
}

TEST(MapAirportRunways, OnlyRunwaysInTheInnerBoxInTableOrder) {
    Table1<RunwayRecord> t;
    t.push_back(RunwayAt(10, 50));
    t.push_back(RunwayAt(10.095, 50.095));  // inside the box, outside the inner box
    t.push_back(RunwayAt(12, 50));
    t.push_back(RunwayAt(10.01, 49.99));
    const Table1<RunwayRecord> got = GetAirportRunways(Airport(), t);
    ASSERT_EQ(got.UpperBound(), 2);
    EXPECT_EQ(got[1].Lon, 10);
    EXPECT_EQ(got[2].Lon, 10.01);
}

// 40000 lies above 32767, the largest signed 16-bit value, so a count or loop index of that type
// would overflow here.
TEST(MapAirportRunways, MoreThan32767RunwaysAreCounted) {
    Table1<RunwayRecord> t;
    for (int i = 0; i < 40000; ++i) t.push_back(RunwayAt(10, 50));
    EXPECT_EQ(GetAirportRunways(Airport(), t).UpperBound(), 40000);
}

TEST(MapReverseRunway, TwiceGivesTheRunwayBack) {
    RunwayRecord r;
    // A reversal adds 180 and brings the result below 360: 400 becomes 220, and 220 becomes 40.
    // Two reversals restore the direction, but not the unreduced 400.
    r.Heading = 400;
    r.Designator = {"04", "22"};
    r.Threshold = {500.02f, 0};
    r.IlsFreq = {110.3f, 0};
    const RunwayRecord once = ReverseRunway(r);
    EXPECT_FLOAT_EQ(once.Heading, 220);
    EXPECT_EQ(once.Designator[0], "22");
    EXPECT_EQ(once.Threshold[1], 500.02f);
    EXPECT_EQ(once.IlsFreq[0], 110.3f);  // kept
    const RunwayRecord twice = ReverseRunway(once);
    EXPECT_FLOAT_EQ(twice.Heading, 40);
    EXPECT_EQ(twice.Designator, r.Designator);
    EXPECT_EQ(twice.Threshold, r.Threshold);
}

ViewRect EastFromOrigin(double metres) {
    return ViewRect{0, 0, static_cast<float>(metres / kMetresPerDegree), 0};
}

TEST(MapMeasure, UnitsBySizeAndShift) {
    MagVarGrid grid;  // no variation anywhere
    struct Case {
        double metres;
        int shift;
        const char* want;
    };
    // 9260 m is exactly 5 NM at 1852 m each; with Shift held it is 9.26 km, shown as 9 km.
    for (const Case c :
         {Case{4000, 0, "13123 ft, 090\xB0"}, Case{4000, kShiftKey, "4000 m, 090\xB0"},
          Case{9260, 0, "5 NM, 090\xB0"}, Case{9260, kShiftKey, "9 km, 090\xB0"}})
        EXPECT_EQ(ShowMeasureText(EastFromOrigin(c.metres), c.shift, grid), c.want) << c.metres;
}

TEST(MapMeasure, GreatCircleFrom120Nm) {
    MagVarGrid grid;
    // At 0.00054 NM per metre this line is about 119 NM long, just short of the 120 NM where the
    // great circle part begins.
    const std::string shortLine = ShowMeasureText(EastFromOrigin(119 / 0.00054), 0, grid);
    EXPECT_EQ(shortLine.find("Great circle"), std::string::npos);
    const std::string longLine = ShowMeasureText(ViewRect{0, 0, 3, 0}, 0, grid);
    EXPECT_EQ(longLine, "180 NM, 090\xB0 --> Great circle 180 NM, 090\xB0 to 090\xB0");
}

TEST(MapMeasure, CtrlShowsTrueCoursesWithVariations) {
    MagVarGrid grid;
    grid.Values.fill(static_cast<int16_t>(-10 * kMagVarUnitsPerDegree));
    const float var = MagVarAt(grid, 0, 0, kNoMagVar);
    // With no variation the magnetic and the true course would read the same, and the two texts
    // below could not be told apart.
    ASSERT_NE(var, 0);
    const std::string plain = ShowMeasureText(EastFromOrigin(4000), 0, grid);
    const int magnetic = static_cast<int>(std::lround(90 + var));
    EXPECT_EQ(plain, "13123 ft, " + std::to_string(magnetic) + "\xB0");
    const std::string ctrl = ShowMeasureText(EastFromOrigin(4000), kCtrlKey, grid);
    EXPECT_EQ(ctrl, "13123 ft, 090\xB0 (" + FormatMagVar(var) + ")");
}

}  // namespace
}  // namespace vp
