// SPDX-License-Identifier: GPL-3.0-or-later
// The runway-list section read from builder-made files.
#include <gtest/gtest.h>

#include <cmath>

#include "bgl_test_support.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/runway_list_section.h"
#include "tools/bglbuilder/bgl_runway_list.h"

namespace vp {
namespace {

using bglbuild::RunwayListEntrySpec;
using bglbuild::RunwayListRecordSpec;

// Multiplying turns radians into degrees and dividing turns degrees into radians; the expected
// dLon in the first test needs both.
constexpr double kDegPerRad = 57.29577951307855;

// Tables one section is read into. The variation grid stays all zero, so a heading comes out as
// the record gave it. Table1 counts from 1, which is why the tests ask for runways[1] and
// airports[1].
struct ListTables {
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    MagVarGrid grid{};
    void Read(const bglbuild::Bytes& section) {
        // The section starts at byte 0 of the buffer. The 7 and 3 are handed on to the rows and
        // come back as AreaId and FileIndex.
        ReadAtisSection(ByteView(section), 0, {airports, runways, grid, 7, 3});
    }
};

// Sets only what the tests vary plus fixed frequencies and elevation. Length, width, surface and
// lights stay as the spec has them, and the first test relies on those values. The ILS course
// follows the heading.
RunwayListRecordSpec Record(double lat, double lon, double heading, std::string text) {
    RunwayListRecordSpec r;
    r.Lat = lat;
    r.Lon = lon;
    r.Heading = heading;
    r.Text = std::move(text);
    r.Elevation = 111;
    r.AtisMhz = 118.75;
    r.IlsMhz = 110.3;
    r.IlsCourse = heading;
    return r;
}

TEST(Bgl2RunwayList, RecordGivesRunwayAndAirportAroundIt) {
    ListTables t;
    t.Read(bglbuild::BuildRunwayListSection(
        {{"FRANKFURT", {Record(50, 8, 90, "FRANKFURT MAIN EDDF - RWY 25L")}, {}}}));
    ASSERT_EQ(t.runways.Count(), 1);
    ASSERT_EQ(t.airports.Count(), 1);
    const RunwayRecord& r = t.runways[1];
    // Centre 228.6 m east of the end along heading 090, on the rhumb line at latitude 50.
    const double dLon = 228.6 / 6367311.808277038 * kDegPerRad / std::cos(50 / kDegPerRad);
    EXPECT_NEAR(r.Lon, 8 + dLon, 2e-5);
    EXPECT_NEAR(r.Lat, 50, 2e-5);
    EXPECT_NEAR(r.Heading, 90, 0.01);
    EXPECT_EQ(r.Elevation, 111);
    EXPECT_FLOAT_EQ(r.Length, 1500);
    EXPECT_FLOAT_EQ(r.Width, 130);
    EXPECT_EQ(r.Surface, 2);
    EXPECT_EQ(r.Lights, 127);
    EXPECT_EQ(r.Designator[0], "09L");  // number from the heading, side from the text
    EXPECT_EQ(r.Designator[1], "27R");
    EXPECT_NEAR(r.AtisFreq[0], 118.75, 1e-4);
    EXPECT_NEAR(r.IlsFreq[0], 110.3, 1e-4);
    EXPECT_NEAR(r.IlsCourse[0], 90, 0.01);
    EXPECT_EQ(r.Source, 1);
    EXPECT_EQ(r.AreaId, 7);
    EXPECT_EQ(r.FileIndex, 3);
    EXPECT_EQ(r.Text, "FRANKFURT MAIN EDDF - RWY 25L");

    const AirportRecord& a = t.airports[1];
    EXPECT_NEAR(a.Box.West, 8, 2e-5);
    // The record's position is one runway end, so the box runs from there to the far end, twice
    // the way to the centre. The tolerance doubles with it.
    EXPECT_NEAR(a.Box.East, 8 + 2 * dLon, 4e-5);
    EXPECT_NEAR(a.Lon, r.Lon, 2e-5);
    EXPECT_EQ(a.MergeCount, 1);
    EXPECT_EQ(a.Elevation, 111);
    ASSERT_EQ(a.FreqCount, 1);
    EXPECT_EQ(a.Freq[1].Kind, 1);
    EXPECT_NEAR(a.Freq[1].Mhz, 118.75, 1e-4);
    // The city comes from the entry, the name and ICAO code from the record's text.
    EXPECT_EQ(a.City, "FRANKFURT");
    EXPECT_EQ(a.Name, "Frankfurt Main");
    EXPECT_EQ(a.Icao, "EDDF");
    EXPECT_EQ(a.Source, 1);
}

TEST(Bgl2RunwayList, EntriesAndRecordsInOrderWithCreatedWithNoteCut) {
    ListTables t;
    // NOWHERE has no records and so adds no row: LONDON follows as number 3. The two COPENHAGEN
    // records stay two airports here.
    t.Read(bglbuild::BuildRunwayListSection({
        {"COPENHAGEN",
         {Record(55.6, 12.6, 354.6, "  KASTRUP (CREATED WITH X)  "),
          Record(55.61, 12.6, 174.6, "")},
         {}},
        {"NOWHERE", {}, {}},
        {"LONDON", {Record(51.47, -0.45, 3, "RWY 27 LONDON")}, {}},
    }));
    ASSERT_EQ(t.runways.Count(), 3);
    EXPECT_EQ(t.runways[1].Text, "KASTRUP");
    EXPECT_EQ(t.airports[1].Name, "Kastrup");
    // 354.6 + 5 rounds to 360, and 360 / 10 gives 36. The second record gets 18 from 174.6 the
    // same way, its empty text adding no side letter.
    EXPECT_EQ(t.runways[1].Designator[0], "36");
    EXPECT_EQ(t.runways[1].Designator[1], "18");
    EXPECT_EQ(t.runways[2].Designator[0], "18");
    EXPECT_EQ(t.airports[2].City, "COPENHAGEN");
    EXPECT_EQ(t.airports[3].City, "LONDON");
    EXPECT_EQ(t.airports[3].Name, "London");
    EXPECT_EQ(t.runways[3].Designator[0], "36");  // heading 3 gives number 0
}

TEST(Bgl2RunwayList, DamagedSectionsEndTheReading) {
    auto zeroLength = Record(50, 8, 90, "A");
    zeroLength.Length = 0;
    auto shortLength = Record(50, 8, 90, "B");
    shortLength.Length = 5;
    {
        // Each case has its own tables, so a row from one cannot hide in the count of the next.
        ListTables t;
        t.Read(bglbuild::BuildRunwayListSection({{"X", {zeroLength}, {}}}));
        EXPECT_EQ(t.runways.Count(), 0);
    }
    {
        ListTables t;
        t.Read(bglbuild::BuildRunwayListSection({{"X", {shortLength}, {}}}));
        EXPECT_EQ(t.runways.Count(), 0);
    }
    {
        ListTables t;  // an entry size of 0 would never move on
        t.Read(bglbuild::BuildRunwayListSection({{"X", {Record(50, 8, 90, "C")}, 0}}));
        EXPECT_EQ(t.runways.Count(), 0);
    }
    {
        ListTables t;  // cut in the middle of a record
        auto bytes = bglbuild::BuildRunwayListSection({{"X", {Record(50, 8, 90, "D")}, {}}});
        // The record at the end loses its last bytes and must be dropped whole, not added half
        // filled.
        bytes.resize(bytes.size() - 20);
        t.Read(bytes);
        EXPECT_EQ(t.runways.Count(), 0);
    }
}

TEST(Bgl2RunwayList, ReadThroughTheSceneryFileReader) {
    bglbuild::BglFileBuilder file;
    file.SetSection(
        bglbuild::kRunwayList,
        bglbuild::BuildRunwayListSection(
            {{"PARIS", {Record(49, 2.5, 270, "CHARLES DE GAULLE LFPG - RWY 27R")}, {}}}));
    bgltest::BglReader reader;
    reader.Block(file.Build());
    const auto& airports = reader.scan.SourceAirportTables[kSourceOfRunwayList];
    ASSERT_EQ(airports.Count(), 1);
    EXPECT_EQ(airports[1].Name, "Charles De Gaulle");
    EXPECT_EQ(airports[1].Icao, "LFPG");
    // 27 comes from heading 270, since 275 / 10 is cut to 27, and the R from the text.
    EXPECT_EQ(reader.scan.SourceRunwayTables[kSourceOfRunwayList][1].Designator[0], "27R");
}

}  // namespace
}  // namespace vp
