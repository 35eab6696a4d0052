// SPDX-License-Identifier: GPL-3.0-or-later
// The facility section read from builder-made files.
#include <gtest/gtest.h>

#include <cmath>

#include "bgl_test_support.h"
#include "scenery/bgl/facility_section.h"
#include "tools/bglbuilder/bgl_facility.h"

namespace vp {
namespace {

using namespace bglbuild;

// Builds small facility files in memory, reads them into an airport and a runway table and
// compares the records field by field. Read appends to whatever the tables hold, so two reads into
// one FacilityTables act like two files of one scan. It passes fixed numbers that come back as
// AreaId 7 and FileIndex 2, and a simulator type that decides how runway lengths are treated. Both
// tables count from 1. The last test goes through the whole scenery file reader instead, to show
// that it reaches this section.
struct FacilityTables {
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    void Read(const Bytes& file, int32_t simType = 0) {
        ReadFacilitySection(ByteView(file), {airports, runways, simType, 7, 2});
    }
};

// Runways that differ only in what the tests look at. Side 1 reads back as L, 3 as C and 0 as no
// letter; surface codes 2 and 12 come back as Surface 1 with Lights 127, code 0 as 0 and 0.
// lonOffset shifts a runway east or west so that the airport's box has to grow.
FacilityRunwaySpec RunwaySpec(int32_t side, int32_t number, int32_t surfaceCode,
                              double lonOffset = 0) {
    FacilityRunwaySpec r;
    r.Lat = 50.0;
    r.Lon = 8.5 + lonOffset;
    r.Elevation = 111;
    r.Heading = 250;
    r.Length = 13000;
    r.Width = 150;
    r.Side = side;
    r.Number = number;
    r.SurfaceCode = surfaceCode;
    return r;
}

// A record with 4 in second place names a region. Airports have 5 there, and those that follow it
// get the region's name in front, as in "GERMANY - FRANKFURT".
FacilityRecordSpec Region(const std::string& name) {
    return {1, 4, name, {}, false};
}

TEST(Bgl2Facility, RegionAirportRunwaysIcaoAndFrequencies) {
    FacilityRecordSpec airport{1, 5, "FRANKFURT", {}, false};
    airport.Chain.push_back(FacilityPosition(50.0, 8.5));
    airport.Chain.push_back(FacilityRunway(RunwaySpec(1, 25, 2)));
    airport.Chain.push_back(FacilityRunway(RunwaySpec(4, 18, 2)));  // side code 4: nothing
    airport.Chain.push_back(FacilityRunway(RunwaySpec(0, 7, 0, 0.01)));
    airport.Chain.push_back(FacilityRunway(RunwaySpec(3, 36, 12, -0.01)));
    airport.Chain.push_back(FacilityIcao("EDDF"));
    // One more than an airport keeps: they run from 118.025 to 118.525 MHz, and the 20th, 118.5,
    // is the last one stored.
    for (int k = 1; k <= 21; ++k)
        airport.Chain.push_back(FacilityFrequency(118.0 + 0.025 * k, k % 8));
    // "Germany" matches the region "GERMANY" although the case differs, so the name gets no
    // prefix.
    FacilityRecordSpec sameRegion{1, 5, "Germany East Field", {FacilityPosition(51, 9)}, true};
    // Its first number is 2, not 1, and the record is skipped whole, which leaves two airports.
    FacilityRecordSpec ignored{2, 5, "NOT A FACILITY", {FacilityPosition(52, 9)}, false};
    FacilityTables t;
    t.Read(BuildFacilityFile(
        {{kFacilityHeadIdA, {Region("GERMANY"), airport, sameRegion, ignored}, true}}));

    ASSERT_EQ(t.airports.Count(), 2);
    const AirportRecord& a = t.airports[1];
    EXPECT_EQ(a.Name, "GERMANY - FRANKFURT");
    EXPECT_EQ(a.Icao, "EDDF");
    EXPECT_EQ(a.Source, 8);
    EXPECT_EQ(a.AreaId, 7);
    EXPECT_EQ(a.FileIndex, 2);
    EXPECT_EQ(a.Elevation, 111);  // its first runway's, metres
    EXPECT_EQ(a.City, "");
    EXPECT_EQ(a.MergeCount, 4);  // its own box and three runways
    ASSERT_EQ(a.FreqCount, 20);  // the 21st is dropped
    EXPECT_NEAR(a.Freq[20].Mhz, 118.5, 1e-4);
    EXPECT_EQ(a.Freq[20].Kind, 20 % 8);
    EXPECT_EQ(t.airports[2].Name, "Germany East Field");  // holds the region name already
    EXPECT_NEAR(t.airports[2].Lat, 51, 1e-5);
    EXPECT_EQ(t.airports[2].Elevation, 0);  // no runway: nothing carried over

    ASSERT_EQ(t.runways.Count(), 3);
    const RunwayRecord& r = t.runways[1];
    EXPECT_EQ(r.Designator[0], "25L");
    // The far end is derived: 25 plus 18 is 43, less 36 gives 07, and left seen from the other end
    // is right.
    EXPECT_EQ(r.Designator[1], "07R");
    EXPECT_EQ(r.Elevation, 111);  // metres, like every other source
    EXPECT_NEAR(r.Heading, 250, 1e-4);
    EXPECT_FLOAT_EQ(r.Length, 13000);
    EXPECT_FLOAT_EQ(r.Width, 150);
    EXPECT_EQ(r.Surface, 1);
    EXPECT_EQ(r.Lights, 127);
    EXPECT_EQ(r.Source, 8);
    EXPECT_EQ(t.runways[2].Designator[0], "07");
    EXPECT_EQ(t.runways[2].Surface, 0);
    EXPECT_EQ(t.runways[2].Lights, 0);
    EXPECT_EQ(t.runways[3].Designator[0], "36C");
    EXPECT_EQ(t.runways[3].Surface, 1);
    EXPECT_EQ(t.runways[3].Lights, 127);

    // The box holds both ends of the 13000 ft runway (1981 m along 250 degrees).
    const double halfLonDeg =
        13000 * 0.3048 / 2 * std::sin(250 * M_PI / 180) / (111130.556 * std::cos(50 * M_PI / 180));
    // The sine of 250 degrees is negative, so halfLonDeg is about -0.026: adding it moves west and
    // subtracting it moves east. With runways centred at 8.49, 8.50 and 8.51 the box must reach
    // from about 8.464 to 8.536.
    EXPECT_LE(a.Box.West, 8.5 - 0.01 + halfLonDeg + 1e-4);
    EXPECT_GE(a.Box.East, 8.5 + 0.01 - halfLonDeg - 1e-4);
}

TEST(Bgl2Facility, HeadWithoutMarkedIdUsesTheFirst) {
    FacilityRecordSpec first{1, 5, "FIRST", {FacilityPosition(40, 1)}, false};
    FacilityRecordSpec second{1, 5, "SECOND", {FacilityPosition(41, 1)}, false};
    {
        FacilityTables t;
        // Neither id is a marked one, so the first head is read and the second is left out
        // altogether.
        t.Read(BuildFacilityFile({{0x1234, {first}, true}, {0x5678, {second}, true}}));
        ASSERT_EQ(t.airports.Count(), 1);
        EXPECT_EQ(t.airports[1].Name, "FIRST");
    }
    {
        FacilityTables t;
        // A marked id wins over an earlier head without one, and its records replace those of the
        // first instead of joining them.
        t.Read(BuildFacilityFile({{0x1234, {first}, true}, {kFacilityHeadIdB, {second}, true}}));
        ASSERT_EQ(t.airports.Count(), 1);
        EXPECT_EQ(t.airports[1].Name, "SECOND");
    }
    {
        FacilityTables t;  // the chain breaks before a marked head
        t.Read(BuildFacilityFile({{0x1234, {first}, true}, {kFacilityHeadIdA, {second}, false}}));
        ASSERT_EQ(t.airports.Count(), 1);
        EXPECT_EQ(t.airports[1].Name, "FIRST");
    }
}

TEST(Bgl2Facility, RegionNameDoesNotCarryIntoTheNextFile) {
    FacilityTables t;
    t.Read(BuildFacilityFile(
        {{kFacilityHeadIdA, {Region("FRANCE"), {1, 5, "PARIS", {}, false}}, true}}));
    // No region record in this file. A name kept from the read before would give "FRANCE -
    // LONDON".
    t.Read(BuildFacilityFile({{kFacilityHeadIdA, {{1, 5, "LONDON", {}, false}}, true}}));
    ASSERT_EQ(t.airports.Count(), 2);
    EXPECT_EQ(t.airports[1].Name, "FRANCE - PARIS");
    EXPECT_EQ(t.airports[2].Name, "LONDON");
}

TEST(Bgl2Facility, CombatSimulatorLengthsAndTheirCheck) {
    FacilityRunwaySpec spec = RunwaySpec(0, 9, 2);
    spec.Heading = 90;
    spec.Length = 1000;
    spec.Width = 30;
    spec.Lat = 0;
    spec.Lon = 0;
    const double m = 111130.55555555556;
    // 1000 m runway: ends 500 m east and west. A check point 1 km north is 200 m or more
    // from both; a point 50 m from the east end is not.
    FacilityRecordSpec far{
        1,
        5,
        "FAR",
        {FacilityPosition(0, 0), FacilityRunway(spec), FacilityLengthCheck(1000 / m, 0, 0)},
        false};
    // The check point lies 550 m east and the runway ends at 500 m, so only 50 m separate them. In
    // the other record the point is about 1118 m from either end.
    FacilityRecordSpec near{
        1,
        5,
        "NEAR",
        {FacilityPosition(0, 0), FacilityRunway(spec), FacilityLengthCheck(0, 550 / m, 0)},
        false};
    FacilityTables t;
    // Simulator type 2 turns on both the conversion from metres and the check.
    t.Read(BuildFacilityFile({{kFacilityHeadIdA, {far, near}, true}}), 2);
    ASSERT_EQ(t.runways.Count(), 2);
    // Converted twice when the check point is far from both ends: 1000 becomes 3280.84 and then
    // about 10763.9, and the width of 30 about 322.9. The near runway below is converted once.
    EXPECT_NEAR(t.runways[1].Length, 1000 * 3.28084 * 3.28084, 0.01);
    EXPECT_NEAR(t.runways[1].Width, 30 * 3.28084 * 3.28084, 0.01);
    EXPECT_NEAR(t.runways[2].Length, 3280.84, 0.01);
    FacilityTables other;  // not a Combat Flight Simulator area: lengths as they are, no check
    other.Read(BuildFacilityFile({{kFacilityHeadIdA, {far}, true}}), 1);
    EXPECT_FLOAT_EQ(other.runways[1].Length, 1000);
}

TEST(Bgl2Facility, DamagedChainsAndOffsetsEndTheReading) {
    FacilitySubrecord loop = FacilityIcao("XXXX");
    loop.Size = -8;  // would point back at itself
    FacilityRecordSpec looping{
        1, 5, "LOOP", {FacilityPosition(10, 10), loop, FacilityIcao("YYYY")}, false};
    FacilityTables t;
    t.Read(BuildFacilityFile({{kFacilityHeadIdA, {looping}, true}}));
    // A broken chain ends only itself: the airport is kept with the position read before the
    // break.
    ASSERT_EQ(t.airports.Count(), 1);
    EXPECT_NEAR(t.airports[1].Lat, 10, 1e-5);

    FacilitySubrecord huge = FacilityIcao("ZZZZ");
    huge.Size = 0x7FFFFFF0;  // the next subrecord would lie far outside the file
    FacilityRecordSpec outside{1, 5, "OUT", {huge, FacilityPosition(10, 10)}, false};
    FacilityTables u;
    u.Read(BuildFacilityFile({{kFacilityHeadIdA, {outside}, true}}));
    ASSERT_EQ(u.airports.Count(), 1);
    // A subrecord is used before its size is followed, so the code arrives even though the step
    // after it leads nowhere.
    EXPECT_EQ(u.airports[1].Icao, "ZZZZ");
    EXPECT_EQ(u.airports[1].Source, 0);  // the position was never reached

    FacilityTables v;  // a head count that sends the head table outside the file
    Bytes file = BuildFacilityFile({{kFacilityHeadIdA, {looping}, true}});
    // The highest byte of a little-endian 32-bit count, so it now asks for at least 268435456
    // heads. Nothing may be read then, not even the intact first one.
    file[0x94 + 3] = 0x10;
    v.Read(file);
    EXPECT_EQ(v.airports.Count(), 0);
    // Sets the sign bit. A check against an upper limit alone would let this count through.
    file[0x94 + 3] = 0xF0;  // negative
    v.Read(file);
    EXPECT_EQ(v.airports.Count(), 0);
}

TEST(Bgl2Facility, ReadThroughTheSceneryFileReader) {
    FacilityRecordSpec airport{
        1, 5, "ZURICH", {FacilityPosition(47.46, 8.55), FacilityIcao("LSZH")}, false};
    bgltest::BglReader reader;
    // Not 2, so the rules for Combat Flight Simulator lengths stay out of this test.
    reader.scan.ScanSimType = 1;
    reader.Block(BuildFacilityFile({{kFacilityHeadIdA, {airport}, true}}));
    // The full reader keeps a separate airport table for each source, and facility airports must
    // land in their own.
    const auto& airports = reader.scan.SourceAirportTables[kSourceOfFacility];
    ASSERT_EQ(airports.Count(), 1);
    EXPECT_EQ(airports[1].Icao, "LSZH");
    EXPECT_EQ(airports[1].Name, "ZURICH");
}

}  // namespace
}  // namespace vp
