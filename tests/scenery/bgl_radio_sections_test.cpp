// SPDX-License-Identifier: GPL-3.0-or-later
// NDB, VOR/ILS and marker sections read from builder-made files.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/message_service.h"
#include "tests/scenery/bgl_test_support.h"

namespace vp {
namespace {

using namespace bglbuild;
using bgltest::BglReader;
using bgltest::kLatUnitDeg;
using bgltest::kLonUnitDeg;

RadioSpec Vor(const std::string& ident, int elevation, double lat = 50, double lon = 8) {
    RadioSpec r;
    r.Type = 4;
    r.Ident = ident;
    r.Name = "STATION " + ident;
    r.Elevation = elevation;
    r.Lat = lat;
    r.Lon = lon;
    return r;
}

TEST(BglNdbSection, ReadsRecordsAndSkipsBlankIdents) {
    const NdbSpec frankfurt{50.0333, 8.5, 111, 25, 375.5, " FFM ", "FRANKFURT"};
    const NdbSpec blank{51, 9, 0, 1, 300, "     ", "NOBODY"};
    const NdbSpec single{-33.5, -70.25, -5, 3, 1750.2, "X", "X"};
    const Bytes file =
        BglFileBuilder().SetSection(kNdb, BuildNdbSection({{frankfurt, blank, single}})).Build();
    BglReader r;
    r.Block(file, 4, 9);
    ASSERT_EQ(r.tables.NdbTable.Count(), 2);
    const NdbRecord& a = r.tables.NdbTable[1];
    EXPECT_EQ(a.Ident, "FFM");
    EXPECT_EQ(a.Name, "Frankfurt");
    EXPECT_NEAR(a.Lat, 50.0333, kLatUnitDeg);
    EXPECT_NEAR(a.Lon, 8.5, kLonUnitDeg);
    EXPECT_EQ(a.Elevation, 111);
    EXPECT_FLOAT_EQ(a.Range, 25 * 2048.0f);
    EXPECT_FLOAT_EQ(a.Frequency, 375.5f);
    EXPECT_EQ(a.AreaId, 9);
    EXPECT_EQ(a.FileIndex, 4);
    const NdbRecord& b = r.tables.NdbTable[2];
    EXPECT_EQ(b.Ident, "X");
    EXPECT_EQ(b.Name, "X");
    EXPECT_NEAR(b.Lat, -33.5, kLatUnitDeg);
    EXPECT_NEAR(b.Lon, -70.25, kLonUnitDeg);
    EXPECT_EQ(b.Elevation, -5);
    EXPECT_NEAR(b.Frequency, 1750.2f, 1e-3);
}

TEST(BglNdbSection, EmptyBandEntryIsPassedOver) {
    const NdbSpec a{1, 2, 0, 1, 200, "AAA", "HAMBURG"};
    const NdbSpec b{3, 4, 0, 1, 201, "BBB", "ST. PAUL"};
    const Bytes file = BglFileBuilder().SetSection(kNdb, BuildNdbSection({{a}, {}, {b}})).Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.NdbTable.Count(), 2);
    EXPECT_EQ(r.tables.NdbTable[1].Name, "Hamburg");
    EXPECT_EQ(r.tables.NdbTable[2].Name, "St. paul");
}

TEST(BglVorIlsSection, ChannelFrequenciesFollowTheChannelTable) {
    // First channel 10: 10800 + 5 x 10 = 10850 (108.50 MHz); the empty second channel adds
    // nothing but still counts, so the third is 108.60.
    const std::vector<ChannelSpec> channels{{{{Vor("AAA", 100)}}}, {}, {{{Vor("CCC", 200)}}}};
    const Bytes file =
        BglFileBuilder().Channels(10, 12).SetSection(kVorIls, BuildVorIlsSection(channels)).Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.VorTable.Count(), 2);
    EXPECT_EQ(r.tables.VorTable[1].Ident, "AAA");
    EXPECT_FLOAT_EQ(r.tables.VorTable[1].Frequency, 108.50f);
    EXPECT_EQ(r.tables.VorTable[2].Ident, "CCC");
    EXPECT_FLOAT_EQ(r.tables.VorTable[2].Frequency, 108.60f);
    EXPECT_EQ(r.tables.VorTable[2].Elevation, 200);
    EXPECT_EQ(r.tables.VorTable[2].Name, "Station ccc");
}

TEST(BglVorIlsSection, VorFields) {
    RadioSpec v = Vor("TAU", 350, 50.25, 8.75);
    v.RangeCode = 40;
    v.MagVar = 2.5;
    v.Flags = 0x21;
    const Bytes file =
        BglFileBuilder().Channels(0, 0).SetSection(kVorIls, BuildVorIlsSection({{{{v}}}})).Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.VorTable.Count(), 1);
    const VorRecord& t = r.tables.VorTable[1];
    EXPECT_FLOAT_EQ(t.Range, 40 * 2048.0f);
    EXPECT_NEAR(t.MagVar, 2.5, 360.0 / 65536);
    EXPECT_EQ(t.Flags, 0x21);
    EXPECT_NEAR(t.Lat, 50.25, kLatUnitDeg);
    EXPECT_NEAR(t.Lon, 8.75, kLonUnitDeg);
    EXPECT_FLOAT_EQ(t.Frequency, 108.00f);
}

TEST(BglVorIlsSection, VorBelowMinusTenEndsItsChannel) {
    // Channel 0: a VOR at -10 is added; the one at -11 ends the channel, so the rest of its
    // list and its second band are lost. Channel 1 is read as usual.
    const std::vector<ChannelSpec> channels{
        {{{Vor("AAA", -10), Vor("BBB", -11), Vor("CCC", 0)}, {Vor("DDD", 0)}}},
        {{{Vor("EEE", 0)}}}};
    const Bytes file =
        BglFileBuilder().Channels(0, 1).SetSection(kVorIls, BuildVorIlsSection(channels)).Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.VorTable.Count(), 2);
    EXPECT_EQ(r.tables.VorTable[1].Ident, "AAA");
    EXPECT_EQ(r.tables.VorTable[1].Elevation, -10);
    EXPECT_EQ(r.tables.VorTable[2].Ident, "EEE");
    EXPECT_FLOAT_EQ(r.tables.VorTable[2].Frequency, 108.05f);
}

RadioSpec Ils(const std::string& ident, double lat, double lon, double course, double lat2,
              double lon2) {
    RadioSpec r;
    r.Type = 5;
    r.Ident = ident;
    r.Name = "ILS RWY 25";
    r.Lat = lat;
    r.Lon = lon;
    r.Course = course;
    r.Lat2 = lat2;
    r.Lon2 = lon2;
    r.GlideSlopeRaw = 6860;  // 6860 / 2286.66666 = 3 degrees
    r.Elevation = 100;
    return r;
}

TEST(BglVorIlsSection, IlsPositionRule) {
    const double lat = 50, lon = 8;
    // Second position 0/0: the first position.
    const RadioSpec none = Ils("INO", lat, lon, 90, 0, 0);
    // Second position on the line behind the first (course from it to the first is 90).
    const RadioSpec onLine = Ils("ION", lat, lon, 90, lat, lon - 0.05);
    // Second position 2 degrees off that line: course from it to the first is 92.
    const double d = 0.05;
    const double off = 2.0 * std::numbers::pi / 180;
    const RadioSpec offLine = Ils("IOF", lat, lon, 90, lat + d * std::sin(off),
                                  lon - d * std::cos(off) / std::cos(lat * std::numbers::pi / 180));
    RadioSpec ils6 = onLine;
    ils6.Type = 6;
    ils6.Ident = "I6";
    const Bytes file =
        BglFileBuilder()
            .Channels(20, 20)
            .SetSection(kVorIls, BuildVorIlsSection({{{{none, onLine, offLine, ils6}}}}))
            .Build();
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.IlsTable.Count(), 4);
    const auto& t = r.tables.IlsTable;
    EXPECT_NEAR(t[1].Lon, lon, kLonUnitDeg);
    EXPECT_NEAR(t[2].Lon, lon - 0.05, kLonUnitDeg);  // kept the second position
    EXPECT_NEAR(t[3].Lon, lon, kLonUnitDeg);         // 2 degrees off: the first
    EXPECT_NEAR(t[3].Lat, lat, kLatUnitDeg);
    EXPECT_NEAR(t[4].Lon, lon - 0.05, kLonUnitDeg);
    EXPECT_EQ(t[1].Name, "ILS RWY 25");  // ILS names keep their case
    EXPECT_NEAR(t[1].GlideSlope, 3.0, 1e-4);
    EXPECT_NEAR(t[1].Course, 90, 360.0 / 65536);
    EXPECT_FLOAT_EQ(t[1].Frequency, 109.00f);  // 10800 + 5 x 20
    EXPECT_EQ(t[1].Elevation, 100);
}

TEST(BglVorIlsSection, IlsCourseNearNorthComparesTheShortWay) {
    // The second position lies south of the first, so the course from it to the first is
    // near north: on either side of north within a degree of the localizer course, the
    // second position is kept.
    struct Case {
        double course, lon2;  // lon2 east of 11 turns the course from it west of north
    };
    // Course 359.5 against 0; course 0.5 against about 359.76 (23 m east over 5.6 km).
    for (const Case& c : {Case{359.5, 11}, Case{0.5, 11.0003}}) {
        const RadioSpec ils = Ils("INN", 47, 11, c.course, 46.95, c.lon2);
        const Bytes file =
            BglFileBuilder().SetSection(kVorIls, BuildVorIlsSection({{{{ils}}}})).Build();
        BglReader r;
        r.Block(file);
        ASSERT_EQ(r.tables.IlsTable.Count(), 1);
        EXPECT_NEAR(r.tables.IlsTable[1].Lat, 46.95, kLatUnitDeg) << c.course;
        EXPECT_NEAR(r.tables.IlsTable[1].Lon, c.lon2, 1e-4) << c.course;
    }
}

TEST(BglMarkerSection, TypesFourToSevenAndLengthBytes) {
    const std::vector<MarkerSpec> list{{4, 10, 50.1, 8.1, 110},
                                       {5, 12, 50.2, 8.2, 120},
                                       {6, 10, 50.3, 8.3, 130},
                                       {7, 16, 1, 1, 1},
                                       {4, 10, 50.5, 8.5, 150}};
    const Bytes file = BglFileBuilder().SetSection(kMarkers, BuildMarkerSection({list})).Build();
    BglReader r;
    r.Block(file, 3, 11);
    const auto& m = r.tables.MarkerTable;
    ASSERT_EQ(m.Count(), 4);
    const char* names[] = {"IM", "MM", "OM", "IM"};
    const int kinds[] = {4, 5, 6, 4};
    const double lats[] = {50.1, 50.2, 50.3, 50.5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m[k + 1].Name, names[k]);
        EXPECT_EQ(m[k + 1].Kind, kinds[k]);
        EXPECT_NEAR(m[k + 1].Lat, lats[k], kLatUnitDeg);
        EXPECT_EQ(m[k + 1].AreaId, 11);
        EXPECT_EQ(m[k + 1].FileIndex, 3);
    }
    EXPECT_EQ(m[4].Elevation, 150);
}

TEST(BglMarkerSection, ZeroLengthEndsTheSection) {
    const std::vector<MarkerSpec> first{{4, 10, 1, 1, 0}, {5, 0, 2, 2, 0}, {6, 10, 3, 3, 0}};
    const std::vector<MarkerSpec> second{{4, 10, 4, 4, 0}};
    const Bytes file =
        BglFileBuilder().SetSection(kMarkers, BuildMarkerSection({first, second})).Build();
    ScopedScriptedMessages messages;
    BglReader r;
    r.Block(file);
    ASSERT_EQ(r.tables.MarkerTable.Count(), 1);
    EXPECT_NEAR(r.tables.MarkerTable[1].Lat, 1, kLatUnitDeg);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(BglMarkerSection, LengthByteMissingAtTheEndWarnsOnceAndEnds) {
    // Directory with one band whose list is the file's last byte: a type without a length.
    ByteWriter section;
    section.U8(0x15).Zeros(4).U32(10).U8(0).U8(4);
    const Bytes file = BglFileBuilder().SetSection(kMarkers, section.Take()).Build();
    ScopedScriptedMessages messages;
    BglReader r;
    r.Block(file);
    EXPECT_EQ(r.tables.MarkerTable.Count(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "LoadAPT16MRKArea: ReclenError, Reclenchar NULL");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

}  // namespace
}  // namespace vp
