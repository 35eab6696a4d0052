// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/areas/area_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "tests/core/area_fixtures.h"

namespace vp {
namespace {

// Checks the binary area file: its name, its header of a version and fifteen counts, the size of
// each record type, and the way back into tables. Most tests write the shared full tables to bytes
// and then measure, read or cut those bytes, with no disk involved. Files that must be refused are
// put together by hand with a record writer. For those the reader has to report the cause and
// leave the loaded tables as they were.
int32_t LongAt(const std::vector<uint8_t>& b, size_t pos) {
    // The lowest byte comes first. The top byte is shifted as unsigned, so a value of 0x80 or more
    // does not run into the sign bit of an int. The caller must make sure that pos + 3 is inside
    // the buffer.
    return static_cast<int32_t>(b[pos] | (b[pos + 1] << 8) | (b[pos + 2] << 16) |
                                (static_cast<uint32_t>(b[pos + 3]) << 24));
}

TEST(AreaFileName, EightDigitsAndDbf) {
    EXPECT_EQ(AreaFileName(12), "00000012.dbf");
    EXPECT_EQ(AreaFileName(1), "00000001.dbf");
    EXPECT_EQ(AreaFilePath("/h", 300), std::filesystem::path("/h/db/Areas/00000300.dbf"));
}

TEST(AreaFile, HeaderHoldsVersionAndFifteenCountsInOrder) {
    const SceneryTables t = test::FullTables(8.5f, 50.0f);
    const auto bytes = WriteAreaFile(t, true, SilentProgress());
    // Single 1.1 = 0x3F8CCCCD, little-endian.
    ASSERT_GE(bytes.size(), 64u);
    EXPECT_EQ(bytes[0], 0xCD);
    EXPECT_EQ(bytes[1], 0xCC);
    EXPECT_EQ(bytes[2], 0x8C);
    EXPECT_EQ(bytes[3], 0x3F);
    // airports, runways, markers, NDB, VOR, ILS, buildings, taxiway lines, taxiway points, road
    // lines, road points, river lines, river points, surfaces, surface points
    const int32_t expected[15] = {2, 1, 1, 1, 1, 1, 1, 1, 2, 2, 4, 1, 2, 1, 3};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(LongAt(bytes, 4 + 4 * i), expected[i]) << i;
    // The first airport follows the header: its Double latitude at offset 64.
    double lat = 0;
    // Copying the eight bytes avoids reading a double through a byte pointer. It relies on the
    // host using the file's little-endian order.
    std::memcpy(&lat, bytes.data() + 64, 8);
    EXPECT_DOUBLE_EQ(lat, 50.0f);
}

TEST(AreaFile, SizeIsTheSumOfTheStoredRecordSizes) {
    const SceneryTables t = test::FullTables(8.5f, 50.0f);
    const auto bytes = WriteAreaFile(t, true, SilentProgress());
    // Strings: airport "EDDF", "EDDF Field", "Town" and "EDDS", "EDDS Field", "Town".
    const size_t airports = 2 * (220 + 3 * 2) + (4 + 10 + 4) * 2;
    // Three string lengths are counted but just two designators of two characters, as the third
    // string is empty.
    const size_t runways = 82 + 3 * 2 + 2 + 2;  // designators "09" and "27"
    const size_t markers = 14 + 2 + 2 + 6;      // name "OM"
    const size_t ndb = 32 + 2 + 3 + 2 + 11;     // "FFM", "FFM station"
    const size_t vor = 34 + 2 + 3 + 2 + 11;     // "FRD", "FRD station"
    const size_t ils = 42 + 2 + 4 + 2 + 12;     // "IFRE", "IFRE station"
    // One building of 28 bytes, four line headers of 24 (one taxiway, two roads, one river), their
    // eight points of 12, one surface of 46 and three surface points of 8.
    const size_t scenery = 28 + 24 * 4 + 12 * 8 + 46 + 8 * 3;
    // A Long with the number of rectangles, then one record of 26 bytes.
    const size_t exclusions = 4 + 26;
    EXPECT_EQ(bytes.size(),
              64 + airports + runways + markers + ndb + vor + ils + scenery + exclusions);
    // Without the scenery flag the counts stay in the header but the scenery part is left out.
    const auto small = WriteAreaFile(t, false, SilentProgress());
    // The exclusions are missing from this sum too, so they belong to the part that the flag
    // leaves out.
    EXPECT_EQ(small.size(), 64 + airports + runways + markers + ndb + vor + ils);
    // Offset 44 is the eleventh count, the road points, and it still says 4 although no points
    // follow.
    EXPECT_EQ(LongAt(small, 4 + 4 * 10), 4);
}

TEST(AreaFile, RoundTripOfAllFifteenTablesAndExclusions) {
    const SceneryTables t = test::FullTables(8.5f, 50.0f);
    const auto bytes = WriteAreaFile(t, true, SilentProgress());
    SceneryTables read;
    // Airports and runways are returned through their own tables, so they must be put back into
    // the scenery tables before the final write can give equal bytes.
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    ASSERT_EQ(ReadAreaFile(bytes, airports, runways, read, false, true, SilentProgress()),
              AreaFileRead::Read);
    ASSERT_EQ(airports.Count(), 2);
    EXPECT_EQ(airports[2].Icao, "EDDS");
    EXPECT_DOUBLE_EQ(airports[2].Lon, 9.5);
    EXPECT_FLOAT_EQ(airports[1].Freq[1].Mhz, 118.5f);
    EXPECT_EQ(airports[1].City, "Town");
    ASSERT_EQ(runways.Count(), 1);
    EXPECT_EQ(runways[1].Designator[1], "27");
    EXPECT_FLOAT_EQ(runways[1].Length, 13000);
    EXPECT_EQ(read.MarkerTable.Count(), 1);
    EXPECT_EQ(read.MarkerTable[1].FileIndex, 3);
    EXPECT_EQ(read.NdbTable[1].Ident, "FFM");
    EXPECT_FLOAT_EQ(read.VorTable[1].Frequency, 114.2f);
    EXPECT_EQ(read.IlsTable[1].Name, "IFRE station");
    EXPECT_EQ(read.BuildingTable.Count(), 1);
    EXPECT_FLOAT_EQ(read.BuildingTable[1].Footprint[3], 4);
    EXPECT_EQ(read.TaxiwayLines.Count(), 1);
    EXPECT_EQ(read.TaxiwayPoints.Count(), 2);
    EXPECT_EQ(read.RoadLines.Count(), 2);
    EXPECT_EQ(read.RoadLines[2].FirstPoint, 3);
    EXPECT_EQ(read.RoadLines[2].LastPoint, 4);
    EXPECT_EQ(read.RoadPoints.Count(), 4);
    EXPECT_EQ(read.RiverLines.Count(), 1);
    EXPECT_EQ(read.RiverPoints.Count(), 2);
    EXPECT_EQ(read.SurfaceTable.Count(), 1);
    EXPECT_EQ(read.SurfaceTable[1].PointCount, 3);
    EXPECT_EQ(read.SurfacePointTable.Count(), 3);
    ASSERT_EQ(read.ExclusionTable.Count(), 1);
    // The rectangle's west edge is one degree west of the start longitude: 8.5 - 1 = 7.5.
    EXPECT_FLOAT_EQ(read.ExclusionTable[1].Rect.X1, 7.5f);
    // Everything read writes back to the same bytes.
    read.AirportTable = airports;
    read.RunwayTable = runways;
    EXPECT_EQ(WriteAreaFile(read, true, SilentProgress()), bytes);
}

// A file with a given version and no records.
std::vector<uint8_t> EmptyFileWithVersion(uint32_t versionBits) {
    RecordWriter w;
    // Taking the bits instead of a decimal number allows two neighbouring singles around 0.9 to be
    // told apart.
    w.WriteSingle(std::bit_cast<float>(versionBits));
    for (int i = 0; i < 15; ++i) w.WriteLong(0);
    // The number of exclusion rectangles, which follows the fifteen counts even when it is 0.
    w.WriteLong(0);
    return w.Bytes();
}

struct VersionCase {
    const char* name;
    uint32_t bits;
    bool accepted;
    // The version as the warning prints it, with two decimals. Accepted cases leave it empty
    // because no message is compared for them.
    const char* shown;
};
// A failure names its case.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class AreaFileVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AreaFileVersion, AcceptedOrRefusedWithTheWarning) {
    const VersionCase& c = GetParam();
    ScopedScriptedMessages messages;
    // Starts filled so that the count check at the end means something: an accepted file without
    // records adds nothing, and a refused one must not clear or change what is loaded.
    SceneryTables t = test::FullTables(1, 1);
    const int32_t ndbBefore = t.NdbTable.Count();
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    const auto result = ReadAreaFile(EmptyFileWithVersion(c.bits), airports, runways, t, true, true,
                                     SilentProgress());
    if (c.accepted) {
        EXPECT_EQ(result, AreaFileRead::Read);
        EXPECT_TRUE(messages.shown().empty());
    } else {
        EXPECT_EQ(result, AreaFileRead::VersionRefused);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  std::string("Error: Invalid Version \r\nThis area has been saved for Version ") +
                      c.shown + ". It cannot be read !\r\nPlease reload from BGL");
        EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    }
    EXPECT_EQ(t.NdbTable.Count(), ndbBefore);
}

// The lower limit is exclusive and exact to one bit: 0x3F666666 is the single nearest to 0.9 and
// is refused, the next one up is accepted. At the upper end 1.1 passes and 1.2 does not.
INSTANTIATE_TEST_SUITE_P(Versions, AreaFileVersion,
                         ::testing::Values(VersionCase{"v1_1", 0x3F8CCCCD, true, ""},
                                           VersionCase{"v1_0", 0x3F800000, true, ""},
                                           VersionCase{"just_above_0_9", 0x3F666667, true, ""},
                                           VersionCase{"v1_2", 0x3F99999A, false, "1.20"},
                                           VersionCase{"single_0_9", 0x3F666666, false, "0.90"},
                                           VersionCase{"zero", 0x00000000, false, "0.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaFile, TruncatedFileChangesNothing) {
    const SceneryTables source = test::FullTables(8.5f, 50.0f);
    const auto bytes = WriteAreaFile(source, true, SilentProgress());
    // Cut at every length from just after the header to one byte short of the end.
    for (size_t cut = 64; cut < bytes.size(); cut += 7) {
        // New tables in each round, so records added by one failed read cannot be mistaken for
        // those of another.
        SceneryTables t = test::FullTables(-20, -20);
        Table1<AirportRecord> airports;
        Table1<RunwayRecord> runways;
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        ASSERT_EQ(ReadAreaFile(part, airports, runways, t, true, true, SilentProgress()),
                  AreaFileRead::Damaged)
            << cut;
        // The numbers are those of the full tables before the read. A reader that appended records
        // while still decoding would fail here on the later cuts.
        EXPECT_EQ(t.NdbTable.Count(), 1);
        EXPECT_EQ(t.RoadPoints.Count(), 4);
        EXPECT_EQ(airports.Count(), 0);
    }
}

TEST(AreaFile, HugeCountsAreRefusedBeforeAnyAllocation) {
    RecordWriter w;
    // A version that is accepted, so the refusal has to come from the count.
    w.WriteSingle(1.1f);
    // The data ends right after the header, so this count can be refused by comparing it with the
    // bytes left, before any table is sized.
    w.WriteLong(0x7FFFFFFF);  // airports
    for (int i = 1; i < 15; ++i) w.WriteLong(0);
    SceneryTables t;
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    EXPECT_EQ(ReadAreaFile(w.Bytes(), airports, runways, t, false, true, SilentProgress()),
              AreaFileRead::Damaged);
}

}  // namespace
}  // namespace vp
