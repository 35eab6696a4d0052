// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/world/world_files.h"

#include <gtest/gtest.h>

#include "core/world/intersection_search.h"
#include "platform/message_service.h"
#include "tests/core/world_fixtures.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

using test::AddLine;
using test::Pt;
using test::WorldTempDir;

// Checks the readers of the world data files: polylines, countries, intersections and airways.
// Most tests serialize small tables, write the bytes to a temporary folder with WriteBytes,
// possibly cut or altered, and read them back. ScopedScriptedMessages collects what a reader
// shows, so a refused file can be checked by its false result, its message and its emptied tables.
// An emptied table still has size 1, because slot 0 is a placeholder and real records start at
// index 1. Other tests compare the rectangle search over the intersection grid with a plain scan,
// and check the fixed runway surface table.
TEST(WorldFiles, PolylineFileWithBoundsZeroGivesOnePointAndOneHeader) {
    WorldTempDir dir;
    // Long 0, Long 0, one 12-byte point, one 24-byte header.
    std::vector<uint8_t> bytes(8 + 12 + 24, 0);
    // Offset 8 is the first byte behind the two bounds, so this sets the low byte of the level of
    // point 0.
    bytes[8] = 4;  // the point's level
    test::WriteBytes(dir.path() / "Borders.map", bytes);
    ScopedScriptedMessages msgs;
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // Leftover entries show that the reader replaces the old contents: the size must drop from 5
    // to 1.
    points.resize(5);
    EXPECT_TRUE(ReadPolylineFile(dir.path() / "Borders.map", points, lines));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(points[0].Level, 4);
    EXPECT_TRUE(msgs.shown().empty());
}

TEST(WorldFiles, MissingPolylineFileGivesErrorMessageAndEmptyTables) {
    WorldTempDir dir;
    ScopedScriptedMessages msgs;
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // Filled beforehand so that the size of 1 after the failure proves the tables were emptied,
    // not just left alone.
    points.resize(3);
    const auto path = dir.path() / "Rivers.map";
    EXPECT_FALSE(ReadPolylineFile(path, points, lines));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, "could not read file '" + path.string() + "': Error 2");
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(WorldFiles, ShortOrDamagedPolylineFileGivesMessageNotCrash) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    AddLine(points, lines, {Pt(1, 2), Pt(3, 4), Pt(5, 6)});
    const auto full = SerializePolylineFile(points, lines);
    // Slot 0 is written too: three added points make four entries of 12 bytes, and one line makes
    // two headers of 24 bytes, 104 bytes in all.
    ASSERT_EQ(full.size(), 8u + 4 * 12 + 2 * 24);
    WorldTempDir dir;
    const auto path = dir.path() / "Lakes.map";
    // Cut inside the bounds, the points and the headers.
    for (size_t keep : {size_t{0}, size_t{6}, size_t{8}, size_t{30}, full.size() - 1}) {
        test::WriteBytes(path, full, keep);
        ScopedScriptedMessages msgs;
        Table1<PolylinePoint> p2;
        Table1<PolylineHeader> l2;
        // Points fill bytes 8 to 55 and headers 56 to 103. Lengths 0 and 6 thus end in the bounds,
        // 8 just before the points, 30 within them and 103 one byte short of the last header.
        EXPECT_FALSE(ReadPolylineFile(path, p2, l2)) << keep;
        ASSERT_EQ(msgs.shown().size(), 1u) << keep;
        EXPECT_EQ(msgs.shown()[0].text, "could not read file '" + path.string() + "': Error 38");
        EXPECT_EQ(p2.size(), 1u);
    }
    // Huge bounds in a tiny file.
    std::vector<uint8_t> huge = {0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x7f};
    // Both bounds claim 2147483647 in a file of eight bytes, so they cannot be used as table sizes
    // before they are compared with the file's length.
    test::WriteBytes(path, huge);
    ScopedScriptedMessages msgs;
    Table1<PolylinePoint> p3;
    Table1<PolylineHeader> l3;
    EXPECT_FALSE(ReadPolylineFile(path, p3, l3));
    EXPECT_EQ(msgs.shown().size(), 1u);
    // A header pointing past the points.
    lines[1].LastPoint = 9;
    test::WriteBytes(path, SerializePolylineFile(points, lines));
    // The file has its full length here, but the header names point 9 while the last point is 3.
    // Ranges have to be checked as well as sizes.
    EXPECT_FALSE(ReadPolylineFile(path, p3, l3));
    // The same collector has been in use since the huge bounds, so the count covers both refusals.
    EXPECT_EQ(msgs.shown().size(), 2u);
    EXPECT_EQ(l3.size(), 1u);
}

TEST(WorldFiles, PolylineFileRoundTrip) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    AddLine(points, lines, {Pt(1, 2, 1), Pt(3, 4, 2)});
    AddLine(points, lines, {Pt(-5, -6, 4)});
    WorldTempDir dir;
    test::WriteBytes(dir.path() / "x.map", SerializePolylineFile(points, lines));
    Table1<PolylinePoint> p2;
    Table1<PolylineHeader> l2;
    ASSERT_TRUE(ReadPolylineFile(dir.path() / "x.map", p2, l2));
    // Three points and two lines come back as sizes 4 and 3 because slot 0 makes the trip as well.
    ASSERT_EQ(p2.size(), 4u);
    ASSERT_EQ(l2.size(), 3u);
    EXPECT_EQ(p2[2].Level, 2);
    EXPECT_FLOAT_EQ(p2[3].Lon, -5);
    // The first line takes points 1 and 2, so the second, with a single point, starts at 3.
    EXPECT_EQ(l2[2].FirstPoint, 3);
    EXPECT_FLOAT_EQ(l2[1].MaxLat, 4);
}

TEST(WorldFiles, CountriesMissingGivesWarning) {
    WorldTempDir dir;
    ScopedScriptedMessages msgs;
    Table1<CountryRecord> table;
    table.resize(4);
    const auto path = dir.path() / "Countries.dbf";
    EXPECT_FALSE(ReadCountriesFile(path, table));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, "Could not read Countries File '" + path.string() +
                                        "' !\r\nCountry Information for Intersections and "
                                        "Airways unavailable!");
    // A missing countries file is only a warning, unlike a missing polyline file, which is
    // reported with the error icon.
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(table.size(), 1u);
}

TEST(WorldFiles, CountriesRoundTripAndShortFile) {
    Table1<CountryRecord> table;
    table.push_back({"ED", "Germany"});
    table.push_back({"K", "United States"});
    const auto bytes = SerializeCountries(table);
    WorldTempDir dir;
    const auto path = dir.path() / "Countries.dbf";
    test::WriteBytes(path, bytes);
    Table1<CountryRecord> read;
    ScopedScriptedMessages msgs;
    ASSERT_TRUE(ReadCountriesFile(path, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].Id, "ED");
    EXPECT_EQ(read[2].Name, "United States");
    // Cutting three bytes damages the last record. The table still holds the two countries from
    // the good read, so a size of 1 shows that a failed read drops them.
    test::WriteBytes(path, bytes, bytes.size() - 3);
    EXPECT_FALSE(ReadCountriesFile(path, read));
    // One message in total: the successful read before it showed none.
    EXPECT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(read.size(), 1u);
}

TEST(WorldFiles, RunwaySurfaceTable) {
    RunwaySurfaceTable t;
    InitSurfaceTable(t);
    struct Row {
        const char* name;
        int r, g, b;
    };
    const Row expected[10] = {{"Grass/Mud", 201, 252, 186}, {"Cement", 127, 127, 127},
                              {"Asphalt", 62, 62, 64},      {"Grass", 201, 252, 186},
                              {"Gravel", 179, 176, 159},    {"Oil Treated", 179, 176, 159},
                              {"Gravel", 179, 176, 159},    {"Mats", 87, 130, 136},
                              {"Ice", 234, 234, 227},       {"Water", 102, 213, 225}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t[i].Name, expected[i].name) << i;
        // A colour keeps red in the lowest byte, green in the next and blue in the third. Cement,
        // with 127 in each, would not reveal a swapped order, but Water (102, 213, 225) does.
        EXPECT_EQ(t[i].Color & 0xff, expected[i].r) << i;
        EXPECT_EQ((t[i].Color >> 8) & 0xff, expected[i].g) << i;
        EXPECT_EQ((t[i].Color >> 16) & 0xff, expected[i].b) << i;
    }
    // Gravel stands in the table twice, at 4 and 6, and both entries must agree in name and
    // colour.
    EXPECT_EQ(t[4].Name, t[6].Name);
    EXPECT_EQ(t[4].Color, t[6].Color);
}

// Makes an intersection record from a name and a position, longitude before latitude. Kind is the
// same for each, so the tests tell records apart by name and place.
IntersectionRecord Fix(const std::string& name, float lon, float lat) {
    IntersectionRecord r;
    r.Name = name;
    r.Lon = lon;
    r.Lat = lat;
    r.Kind = 2;
    return r;
}

TEST(WorldFiles, MissingIntersectionFileGivesWarningAndEmptyCells) {
    WorldTempDir dir;
    ScopedScriptedMessages msgs;
    // The set starts with one real record so that the checks below prove it was cleared and not
    // merely never filled.
    IntersectionSet set = BuildIntersectionSet({IntersectionRecord{}, Fix("ABC", 5, 5)});
    const auto path = dir.path() / "InterSections.dbf";
    EXPECT_FALSE(ReadIntersectionFile(path, set));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, "Could not read file '" + path.string() +
                                        "' !\r\nInterSections will not be available !");
    EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(set.Records.size(), 1u);
    for (const auto& c : set.Grid.Cells) {
        // First 0 with Last -1 is an empty range: a loop from First to Last does not run, so a
        // search needs no special case for a set without records.
        EXPECT_EQ(c.First, 0);
        EXPECT_EQ(c.Last, -1);
    }
    EXPECT_TRUE(FindIntersectionsInRect(set, ViewRect{-180, -90, 180, 90}).empty());
}

TEST(WorldFiles, IntersectionFileRoundTripAndDamage) {
    std::vector<IntersectionRecord> recs = {IntersectionRecord{}, Fix("NORTH", 12, 51),
                                            Fix("SOUTH", -70, -33), Fix("EAST", 12.2f, 51.1f)};
    const auto set = BuildIntersectionSet(recs);
    // Each record takes 13 bytes plus its name, and the placeholder has an empty name. The 703
    // cells of 8 bytes are 37 columns (-18..18) by 19 rows (-9..9), the range that GridCellOf
    // gives for the whole globe.
    const auto bytes = SerializeIntersections(set);
    // Long, 18-byte grid descriptor, 703 cells, 10-byte record descriptor, then records.
    EXPECT_EQ(bytes.size(), 4 + 18 + 703 * 8 + 10 + 13 + 3 * 13 + 5 + 5 + 4);
    WorldTempDir dir;
    const auto path = dir.path() / "InterSectOffAwy.dbf";
    test::WriteBytes(path, bytes);
    ScopedScriptedMessages msgs;
    IntersectionSet read;
    ASSERT_TRUE(ReadIntersectionFile(path, read));
    ASSERT_EQ(read.Records.UpperBound(), 3);
    const auto found = FindIntersectionsInRect(read, ViewRect{11, 50, 13, 52});
    ASSERT_EQ(found.size(), 2u);
    // Both fixes lie in the cell for longitude 12 and latitude 51. NORTH was added first, yet EAST
    // is found first, so building the set reorders the records and callers cannot rely on their
    // original indices.
    EXPECT_EQ(read.Records[found[0]].Name, "EAST");
    EXPECT_EQ(read.Records[found[1]].Name, "NORTH");
    // Truncated anywhere: message, empty set.
    for (size_t keep : {size_t{3}, size_t{20}, size_t{400}, bytes.size() - 1}) {
        // The lengths end in the leading Long (3), the grid descriptor (20), the cells (400) and
        // the last record (one byte short).
        test::WriteBytes(path, bytes, keep);
        EXPECT_FALSE(ReadIntersectionFile(path, read)) << keep;
        EXPECT_EQ(read.Records.size(), 1u);
    }
    // A cell pointing past the records.
    auto damaged = set;
    // The cell's range runs to 40 although the last record is 3. Accepting it would let a search
    // index past the table.
    damaged.Grid.At(0, 0) = {2, 40};
    test::WriteBytes(path, SerializeIntersections(damaged));
    EXPECT_FALSE(ReadIntersectionFile(path, read));
    // Four truncated files and one damaged cell give five messages; the good read gave none.
    EXPECT_EQ(msgs.shown().size(), 5u);
}

// Pairs an angle in degrees with the grid cell it must fall in.
struct CellCase {
    float deg;
    int cell;
};

TEST(WorldFiles, GridCellRoundsToEvenThenDropsRemainder) {
    // The angle is rounded to a whole degree, halves going to the even neighbour, then divided by
    // ten without remainder. So 9.5 becomes 10 and cell 1, while 8.5 becomes 8 and cell 0.
    // Negative angles mirror this: -89.5 becomes -90 and cell -9, but -88.5 becomes -88 and cell
    // -8.
    const CellCase cases[] = {{0, 0},     {9.4f, 0},    {9.5f, 1},    {8.5f, 0},    {-9.5f, -1},
                              {-8.5f, 0}, {-15, -1},    {19.6f, 2},   {179.6f, 18}, {-180, -18},
                              {90, 9},    {-89.5f, -9}, {-88.5f, -8}, {355, 35}};
    for (const auto& c : cases) EXPECT_EQ(GridCellOf(c.deg), c.cell) << c.deg;
}

// Records on cell borders and in negative cells, searched with rectangles whose edges lie on
// and beside the borders; the result must equal a scan of the whole table.
TEST(WorldFiles, RectangleSearchMatchesBruteForce) {
    // The fixed seed repeats the same records and rectangles on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-90, 90);
    std::vector<IntersectionRecord> recs{IntersectionRecord{}};
    // Rounding moves the cell change to half degrees: 9.5 is already in cell 1 and 19.5 in cell 2,
    // and -9.5 is in cell -1. Cell 0 lies between -9.5 and 9.5 and is wider than its neighbours.
    const float borders[] = {-29.5f, -20.5f, -19.5f, -10.5f, -9.5f, -0.5f,
                             0,      0.5f,   9.5f,   10.5f,  19.5f, 20};
    for (float bx : borders)
        for (float by : borders) recs.push_back(Fix("B", bx, by));
    for (int i = 0; i < 3000; ++i) recs.push_back(Fix("R" + std::to_string(i), lon(rng), lat(rng)));
    const auto set = BuildIntersectionSet(recs);

    // The last rectangle has no width. It must still find the records at exactly -29.5, since
    // edges belong to the rectangle.
    std::vector<ViewRect> rects = {{-9.5f, -9.5f, 9.5f, 9.5f}, {-20.5f, -29.5f, -0.5f, -10.5f},
                                   {-180, -90, 180, 90},       {0, 0, 0.5f, 0.5f},
                                   {10.5f, -19.5f, 20, 19.5f}, {-29.5f, 0, -29.5f, 20}};
    // Edges stay within 40 degrees of zero, where the border records lie, so random rectangles
    // often cut through them.
    std::uniform_real_distribution<float> edge(-40, 40);
    for (int i = 0; i < 200; ++i) {
        float a = edge(rng), b = edge(rng), c = edge(rng), d = edge(rng);
        // The corners are sorted because ViewRect needs X1 <= X2 and Y1 <= Y2 for the comparison
        // below to match anything.
        rects.push_back({std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
    }
    for (const auto& r : rects) {
        std::vector<int32_t> expected;
        // The scan starts at 1 to leave out the placeholder, which sits at slot 0 and is not a
        // real fix.
        for (int32_t i = 1; i <= set.Records.UpperBound(); ++i) {
            const auto& x = set.Records[i];
            if (x.Lon >= r.X1 && x.Lon <= r.X2 && x.Lat >= r.Y1 && x.Lat <= r.Y2)
                expected.push_back(i);
        }
        // Vectors are compared whole, so the search must return each hit once and in ascending
        // index order, whatever order it visits the cells in.
        EXPECT_EQ(FindIntersectionsInRect(set, r), expected)
            << r.X1 << " " << r.Y1 << " " << r.X2 << " " << r.Y2;
    }
}

TEST(WorldFiles, DateLineRectangleStaysInTheGrid) {
    const auto set = BuildIntersectionSet(
        {IntersectionRecord{}, Fix("WEST", 175, 10), Fix("EAST", -175, 10), Fix("FAR", -100, 10)});
    // 170..190 of the 0..360 range: both sides of the date line, nothing else.
    const auto found = FindIntersectionsInRect(set, ViewRect{170, 0, 190, 20});
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> names{set.Records[found[0]].Name, set.Records[found[1]].Name};
    // Sorted because this test is about which fixes are found, not about their order across the
    // date line.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"EAST", "WEST"}));
    // Far outside the grid: clamped, no out-of-range cells.
    EXPECT_TRUE(FindIntersectionsInRect(set, ViewRect{300, 80, 359, 95}).empty());
}

// Provides one airway between two intersections, with a segment in each direction, as tables in
// memory. SetUp only builds the tables; a test calls WriteAll to put them on disk and may then
// remove or overwrite single files.
class WorldAirwayFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        airways.push_back({"UL607", kAirwayUpper});
        AirwaySegment s;
        s.FromPoint = 1;
        s.ToPoint = 2;
        s.Airway = 1;
        s.Mea = 24500;
        segments.push_back(s);
        // Swapping the ends gives the return segment 2 -> 1 with the same airway and Mea.
        std::swap(s.FromPoint, s.ToPoint);
        segments.push_back(s);
        // The index is built from the finished segment table, for two intersections. Entry 1
        // becomes 1 and entry 2 becomes 2, the segments that start at those points.
        index = BuildAirwayIndex(segments, 2);
        // Only the common start of the path; the reader and WriteAll add the three suffixes to it.
        base = (dir.path() / "Airway").string();
    }
    void WriteAll() {
        test::WriteBytes(base + "Descr.dbf", SerializeAirways(airways));
        test::WriteBytes(base + "SegDescr.dbf", SerializeAirwaySegments(segments));
        test::WriteBytes(base + "DescrInd.dbf", SerializeAirwayIndex(index));
    }
    WorldTempDir dir;
    std::string base;
    Table1<AirwayRecord> airways;
    Table1<AirwaySegment> segments;
    Table1<int32_t> index;
};

TEST_F(WorldAirwayFiles, ReadAllThree) {
    WriteAll();
    WorldData world;
    ScopedScriptedMessages msgs;
    // The last argument is the number of on-airway intersections, the limit for the point numbers
    // in the segments.
    ASSERT_TRUE(ReadAirwayDescriptions(base, world, 2));
    EXPECT_TRUE(msgs.shown().empty());
    ASSERT_EQ(world.AirwaySegmentTable.UpperBound(), 2);
    EXPECT_EQ(world.AirwayTable[1].Name, "UL607");
    EXPECT_EQ(world.AirwaySegmentTable[1].FromPoint, 1);
    EXPECT_EQ(world.AirwaySegmentTable[2].FromPoint, 2);
    EXPECT_FLOAT_EQ(world.AirwaySegmentTable[2].Mea, 24500);
    EXPECT_EQ(world.AirwayIndexTable[1], 1);
    EXPECT_EQ(world.AirwayIndexTable[2], 2);
}

// Each of the three files missing in turn: a warning names it and all tables stay empty.
TEST_F(WorldAirwayFiles, MissingFileGivesWarningAndEmptyTables) {
    for (const char* suffix : {"Descr.dbf", "SegDescr.dbf", "DescrInd.dbf"}) {
        // Writes the whole set again, so the file removed in the previous round is back and just
        // one is missing each time.
        WriteAll();
        std::filesystem::remove(base + suffix);
        WorldData world;
        world.AirwayTable.resize(3);
        ScopedScriptedMessages msgs;
        EXPECT_FALSE(ReadAirwayDescriptions(base, world, 2));
        ASSERT_EQ(msgs.shown().size(), 1u) << suffix;
        EXPECT_EQ(msgs.shown()[0].text, "Could not read Airway File '" + base + suffix +
                                            "' !\r\nAirways will not be available !");
        EXPECT_EQ(msgs.shown()[0].icon, MsgIcon::Warning);
        // The files that are present must not leave their tables filled: segments refer to airways
        // and points by number and are of no use without the rest.
        EXPECT_EQ(world.AirwayTable.size(), 1u);
        EXPECT_EQ(world.AirwaySegmentTable.size(), 1u);
        EXPECT_EQ(world.AirwayIndexTable.size(), 1u);
    }
}

TEST_F(WorldAirwayFiles, SegmentsPointingOutsideTheTablesAreRefused) {
    WriteAll();
    WorldData world;
    ScopedScriptedMessages msgs;
    // Only one on-airway intersection known: segment 2 -> 1 refers to a missing one.
    EXPECT_FALSE(ReadAirwayDescriptions(base, world, 1));
    EXPECT_EQ(msgs.shown().size(), 1u);
    const auto bytes = SerializeAirwaySegments(segments);
    // The intersection count is right again in the next read, so the two missing bytes are the
    // only reason for refusal.
    test::WriteBytes(base + "SegDescr.dbf", bytes, bytes.size() - 2);
    EXPECT_FALSE(ReadAirwayDescriptions(base, world, 2));
    EXPECT_EQ(msgs.shown().size(), 2u);
}

TEST(WorldFiles, LoadWorldDataFromEmptyFolderShowsEveryMessageAndGoesOn) {
    WorldTempDir dir;
    ScopedScriptedMessages msgs;
    WorldData world;
    // A failed reader does not stop the loading, so the messages add up: 5 + 1 + 2 + 1 = 9. The
    // three airway files share one message.
    LoadWorldData(dir.path(), world);
    // Five polyline files, countries, two intersection files, airway descriptions.
    EXPECT_EQ(msgs.shown().size(), 9u);
    // The surface table is filled in code and is there even when no file could be read.
    EXPECT_EQ(world.RunwaySurfaces[2].Name, "Asphalt");
    EXPECT_EQ(world.BorderLines.size(), 1u);
}

TEST(WorldFiles, FileNamesMatchWithoutRegardToCase) {
    WorldTempDir dir;
    Table1<CountryRecord> table;
    table.push_back({"LF", "Southern Europe"});
    // Copied from a Windows installation with another spelling.
    test::WriteBytes(dir.path() / "COUNTRIES.DBF", SerializeCountries(table));
    ScopedScriptedMessages msgs;
    Table1<CountryRecord> read;
    // The name asked for differs in case from the one on disk, so on a case-sensitive file system
    // opening the path as given would fail.
    EXPECT_TRUE(ReadCountriesFile(dir.path() / "Countries.dbf", read));
    EXPECT_EQ(read.UpperBound(), 1);
    EXPECT_TRUE(msgs.shown().empty());
}

// Damaged files of every kind (random bytes, and valid files with random bytes changed) end in
// the reader's message or in plausible tables, never in a crash.
TEST(WorldFiles, RandomDamageNeverCrashes) {
    WorldTempDir dir;
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    AddLine(points, lines, {Pt(1, 2), Pt(3, 4), Pt(5, 6)});
    Table1<CountryRecord> countries;
    countries.push_back({"ED", "Germany"});
    const auto set = BuildIntersectionSet({IntersectionRecord{}, Fix("A", 1, 1), Fix("B", 50, 50)});
    const std::vector<std::vector<uint8_t>> valid = {SerializePolylineFile(points, lines),
                                                     SerializeCountries(countries),
                                                     SerializeIntersections(set)};
    std::mt19937 rng(99);
    ScopedScriptedMessages msgs;
    // Even rounds use pure noise of 0 to 63 bytes, odd rounds a valid file with changes. As 2 and
    // 3 share no factor, the odd rounds take each of the three valid files 50 times.
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = valid[round % valid.size()];
        if (round % 2 == 0) {
            bytes.resize(rng() % 64);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        } else {
            // At most four bytes change, since a position may be drawn twice. The file keeps its
            // length, so the damage gets past a plain size check and reaches the checks on
            // contents.
            for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        }
        const auto path = dir.path() / "damaged.dbf";
        test::WriteBytes(path, bytes);
        Table1<PolylinePoint> p;
        Table1<PolylineHeader> l;
        if (ReadPolylineFile(path, p, l)) {
            // A header whose last point lies below its first describes an empty line and is left
            // out; its numbers are not used to reach any point.
            for (const auto& h : l)
                if (h.LastPoint >= h.FirstPoint) EXPECT_LE(h.LastPoint, p.UpperBound());
        }
        Table1<CountryRecord> c;
        ReadCountriesFile(path, c);
        EXPECT_GE(c.size(), 1u);
        IntersectionSet s;
        // The search result does not matter. Running it over the whole globe follows the cell
        // ranges of an accepted file, which would go wrong if one pointed past the records.
        if (ReadIntersectionFile(path, s)) FindIntersectionsInRect(s, ViewRect{-180, -90, 180, 90});
        EXPECT_GE(s.Records.size(), 1u);
        WorldData w;
        const std::string base = (dir.path() / "damaged").string();
        // The same bytes serve as all three airway files, though none of the valid samples is an
        // airway file.
        test::WriteBytes(base + "Descr.dbf", bytes);
        test::WriteBytes(base + "SegDescr.dbf", bytes);
        test::WriteBytes(base + "DescrInd.dbf", bytes);
        // A refusal must empty all three tables together, even if the first files happened to be
        // readable.
        if (!ReadAirwayDescriptions(base, w, 3)) {
            EXPECT_EQ(w.AirwayTable.size(), 1u);
            EXPECT_EQ(w.AirwaySegmentTable.size(), 1u);
            EXPECT_EQ(w.AirwayIndexTable.size(), 1u);
        }
    }
    EXPECT_FALSE(msgs.shown().empty());
}

}  // namespace
}  // namespace vp
