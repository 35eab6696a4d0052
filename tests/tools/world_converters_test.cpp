// SPDX-License-Identifier: GPL-3.0-or-later
// The demo world built from the repository's source data and read back by the program's own
// readers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/magvar/mag_var.h"
#include "core/world/intersection_search.h"
#include "core/world/world_files.h"
#include "mainwindow/map/date_line_mode.h"
#include "platform/message_service.h"
#include "tests/core/world_fixtures.h"
#include "tools/worlddata/demo_world.h"
#include "tools/worlddata/magdec.h"
#include "tools/worlddata/source_files.h"
#include "tools/worlddata/wmm.h"
#include "tools/worlddata/world_builder.h"

namespace vp {
namespace {

// VP_TEST_DATA_DIR is <repo>/tests/data; the source data lives in <repo>/data.
const std::filesystem::path kRepoRoot =
    std::filesystem::path(VP_TEST_DATA_DIR).parent_path().parent_path();

// Builds the demo world once for the whole suite and lets each test read the result through static
// members, because the build and load are too large to repeat per test. The tests share one loaded
// world_, so they must only read it: a change made by one would show up in the tests that run
// after it. A test that needs to alter world tables creates its own WorldData, as the seam test
// does.
class WorldDemo : public ::testing::Test {
  protected:
    // The order matters: LoadWorldData reads home/db/System, which BuildDemoWorld has just written
    // with its last argument true, meaning forced. The scripted messages must exist before the
    // load so that they catch what it shows.
    static void SetUpTestSuite() {
        dir_ = new test::WorldTempDir;
        report_ = new std::ostringstream;
        BuildDemoWorld(kRepoRoot, dir_->path() / "home", dir_->path() / "sim", *report_, true);
        world_ = new WorldData;
        ScopedScriptedMessages msgs;
        LoadWorldData(dir_->path() / "home" / "db" / "System", *world_);
        // Kept as a number because msgs ends with this function, while the test that expects zero
        // runs later.
        messages_ = msgs.shown().size();
    }
    static void TearDownTestSuite() {
        delete world_;
        delete report_;
        delete dir_;
    }

    // Scans the records from 1 and returns the first whose name matches and whose latitude and
    // longitude both lie within 0.001 degree, about 111 m of latitude. The tolerance absorbs
    // rounding to float. Record numbers start at 1, so 0 is free to mean not found, and callers
    // assert on it before using the number as an index.
    static int32_t FindIntersection(const std::string& name, float lat, float lon) {
        const auto& recs = world_->Intersections.Records;
        for (int32_t i = 1; i <= recs.UpperBound(); ++i)
            if (recs[i].Name == name && std::fabs(recs[i].Lat - lat) < 1e-3 &&
                std::fabs(recs[i].Lon - lon) < 1e-3)
                return i;
        return 0;
    }

    static test::WorldTempDir* dir_;
    static std::ostringstream* report_;
    static WorldData* world_;
    static size_t messages_;
};

test::WorldTempDir* WorldDemo::dir_ = nullptr;
std::ostringstream* WorldDemo::report_ = nullptr;
WorldData* WorldDemo::world_ = nullptr;
size_t WorldDemo::messages_ = 0;

TEST_F(WorldDemo, EveryFileIsWrittenReportedAndReadsWithoutMessage) {
    EXPECT_EQ(messages_, 0u);
    const auto system = dir_->path() / "home" / "db" / "System";
    ASSERT_EQ(WorldFileNames().size(), 11u);
    for (const auto& name : WorldFileNames()) {
        EXPECT_GT(std::filesystem::file_size(system / name), 8u) << name;
        // The report must name the size found on disk, in the form "name: size bytes", so a file
        // that was cut short after being reported would fail here.
        EXPECT_NE(
            report_->str().find(
                name + ": " + std::to_string(std::filesystem::file_size(system / name)) + " bytes"),
            std::string::npos)
            << name;
    }
    // One two-byte value for each of 360 longitudes and 181 latitudes, -90 to 90 with both ends,
    // plus 128 further bytes: 130320 + 128 = 130448.
    EXPECT_EQ(std::filesystem::file_size(dir_->path() / "sim" / "Scenery" / "MAGDEC.BGL"),
              128u + 360u * 181u * 2u);
    EXPECT_GT(world_->BorderLines.UpperBound(), 600);
    EXPECT_GT(world_->OffAirwayIntersections.Records.UpperBound(), 50000);
    // Present files are left alone unless forced.
    std::ostringstream again;
    EXPECT_FALSE(
        BuildDemoWorld(kRepoRoot, dir_->path() / "home", dir_->path() / "sim", again, false));
}

TEST_F(WorldDemo, FirstCoastlinePointIsSanDiego) {
    // A line holds no points itself: FirstPoint is an index into the point table that all border
    // lines share.
    const auto& p = world_->BorderPoints[world_->BorderLines[1].FirstPoint];
    EXPECT_NEAR(p.Lat, 32.53, 0.005);
    EXPECT_NEAR(p.Lon, -117.12, 0.005);
    EXPECT_EQ(p.Level, 4);
}

// awy.dat: "ABDUK 51.642778 -003.800278 NUMPO 51.610000 -003.283611 2 245 460 UL607".
TEST_F(WorldDemo, KnownUpperAirwaySegmentIsStoredBothWays) {
    const int32_t from = FindIntersection("ABDUK", 51.642778f, -3.800278f);
    const int32_t to = FindIntersection("NUMPO", 51.61f, -3.283611f);
    ASSERT_GT(from, 0);
    ASSERT_GT(to, 0);
    // The source lists the segment once, but a search starts from either end, so the table must
    // hold a copy under each FromPoint.
    for (const auto& [a, b] : {std::pair{from, to}, std::pair{to, from}}) {
        int found = 0;
        const auto& segs = world_->AirwaySegmentTable;
        // The index table gives the first segment that leaves a, and the run ends where FromPoint
        // changes. The bound is tested first, so the last run in the table does not read beyond
        // its end.
        for (int32_t k = world_->AirwayIndexTable[a];
             k <= segs.UpperBound() && segs[k].FromPoint == a; ++k) {
            if (segs[k].ToPoint != b) continue;
            const auto& airway = world_->AirwayTable[segs[k].Airway];
            if (airway.Name != "UL607") continue;
            EXPECT_EQ(airway.Kind, kAirwayUpper);
            EXPECT_EQ(segs[k].OneWay, 0);
            // The source gives 245 in hundreds of feet, stored here as 24500.
            EXPECT_FLOAT_EQ(segs[k].Mea, 24500);
            ++found;
        }
        // Exactly one: zero would be a lost direction, two a duplicate segment.
        EXPECT_EQ(found, 1) << a << " -> " << b;
    }
    // Wales lies in the ICAO region EG.
    const auto& rec = world_->Intersections.Records[from];
    EXPECT_EQ(world_->CountryTable[rec.Country].Id, "EG");
    EXPECT_EQ(world_->CountryTable[rec.Country].Name, "United Kingdom");
    EXPECT_EQ(rec.Kind, kFixKind);
}

// Counts the segments of each start point in one pass over the table, then walks from each index
// entry and expects the same number. A point without segments passes if its entry leads to a
// segment of another point or past the end, since the walk then stops at zero.
TEST_F(WorldDemo, IndexTableFindsEverySegmentOfEachIntersection) {
    const auto& segs = world_->AirwaySegmentTable;
    const auto& index = world_->AirwayIndexTable;
    ASSERT_EQ(index.UpperBound(), world_->Intersections.Records.UpperBound());
    std::vector<int32_t> count(index.size(), 0);
    for (int32_t k = 1; k <= segs.UpperBound(); ++k) {
        ASSERT_GE(segs[k].FromPoint, 1);
        ++count[segs[k].FromPoint];
        // Equal start points must lie side by side, because the walk stops at the first segment
        // with another FromPoint and would miss any stored later.
        if (k > 1) ASSERT_LE(segs[k - 1].FromPoint, segs[k].FromPoint);
    }
    for (int32_t i = 1; i <= index.UpperBound(); ++i) {
        int32_t walked = 0;
        for (int32_t k = index[i]; k <= segs.UpperBound() && segs[k].FromPoint == i; ++k) ++walked;
        ASSERT_EQ(walked, count[i]) << i;
    }
}

TEST_F(WorldDemo, GridSearchOnRealDataMatchesScan) {
    for (const ViewRect r :
         {ViewRect{-10, 45, 5, 55}, ViewRect{-125, 30, -110, 40}, ViewRect{170, -50, 190, -30}}) {
        for (const IntersectionSet* set :
             {&world_->Intersections, &world_->OffAirwayIntersections}) {
            std::vector<int32_t> expected;
            for (int32_t i = 1; i <= set->Records.UpperBound(); ++i) {
                const auto& x = set->Records[i];
                // The third rectangle runs past the date line to 190, so western longitudes are
                // raised by 360 to compare: -175 becomes 185 and lies within 170 to 190.
                const float lon = r.X2 > 180 && x.Lon < 0 ? x.Lon + 360 : x.Lon;
                if (lon >= r.X1 && lon <= r.X2 && x.Lat >= r.Y1 && x.Lat <= r.Y2)
                    expected.push_back(i);
            }
            // Keeps two empty lists from counting as a match.
            EXPECT_FALSE(expected.empty());
            // Vector equality also compares order, so the search must return record numbers
            // ascending, as the scan collects them.
            EXPECT_EQ(FindIntersectionsInRect(*set, r), expected);
        }
    }
}

// Every layer, in both modes, ends up with lines that never step across the seam (a long
// coast may still span more than 180 degrees) and boxes that hold their points.
TEST_F(WorldDemo, NoLineSpansTheSeamInEitherMode) {
    // Separate tables, because ToggleMapCentre fills them for the chosen mode and the shared
    // world_ must stay as loaded. Both modes use the same objects in turn, so the second pass also
    // shows that nothing outside the new range remains from the first.
    WorldData world;
    SceneryTables scenery;
    MapView view;
    ScopedScriptedMessages msgs;
    const auto system = dir_->path() / "home" / "db" / "System";
    for (bool dateLine : {true, false}) {
        ToggleMapCentre(dateLine, system, world, scenery, view);
        const LonRange range = LonRangeOf(dateLine);
        for (const auto& [lines, points] :
             {std::pair{&world.BorderLines, &world.BorderPoints},
              std::pair{&world.RiverMapLines, &world.RiverMapPoints},
              std::pair{&world.LakeLines, &world.LakePoints},
              std::pair{&world.LowerAirwayLines, &world.LowerAirwayPoints},
              std::pair{&world.UpperAirwayLines, &world.UpperAirwayPoints}}) {
            ASSERT_GT(lines->UpperBound(), 10);
            for (int32_t i = 1; i <= lines->UpperBound(); ++i) {
                const auto& h = (*lines)[i];
                for (int32_t k = h.FirstPoint; k <= h.LastPoint; ++k) {
                    const auto& p = (*points)[k];
                    ASSERT_TRUE(p.Lon >= range.Lo && p.Lon <= range.Hi) << p.Lon;
                    ASSERT_TRUE(p.Lon >= h.MinLon && p.Lon <= h.MaxLon);
                    // A step from 179 to -179 would measure 358 and be drawn across the whole map.
                    // The first point is left out because the one before it in the table is not
                    // part of this line.
                    if (k > h.FirstPoint) ASSERT_LE(std::fabs(p.Lon - (*points)[k - 1].Lon), 180);
                }
            }
        }
    }
    EXPECT_TRUE(msgs.shown().empty());
}

// One row of the published table: altitude in kilometres, declination in degrees with East
// positive. The longitude may run past 180.
struct TestPoint {
    double year, altKm, lat, lon, decl;
};

// The published test points of the 2015 model (the file also lists later editions).
std::vector<TestPoint> Wmm2015TestPoints() {
    std::istringstream in(ReadSourceFile(kRepoRoot / "data" / "magnetic" / "wmm-test-values.csv"));
    std::string line;
    std::getline(in, line);
    std::vector<TestPoint> out;
    while (std::getline(in, line)) {
        std::vector<double> v;
        std::istringstream fields(line);
        std::string f;
        while (std::getline(fields, f, ',')) v.push_back(std::stod(f));
        // Needs eleven columns because the declination is taken from the last of them, v[10]. An
        // empty line yields no fields and is dropped, while a field that is not a number makes
        // std::stod throw.
        if (v.size() >= 11 && v[0] < 2020) out.push_back({v[0], v[1], v[2], v[3], v[10]});
    }
    return out;
}

TEST(WorldMagnetic, DeclinationMatchesPublishedTestValues) {
    const auto model =
        ParseMagneticModelJson(ReadSourceFile(kRepoRoot / "data" / "magnetic" / "wmm-2015.json"));
    const auto points = Wmm2015TestPoints();
    // Without this floor a filter that dropped every row would let the loop below pass unseen.
    ASSERT_GE(points.size(), 13u);
    for (const auto& p : points)
        EXPECT_NEAR(MagneticDeclination(model, p.lat, p.lon, p.altKm, p.year), p.decl, 0.1)
            << p.year << " " << p.lat << " " << p.lon;
}

// Reads the variation file in two ways, as raw cells at computed offsets and through
// LoadMagVarGrid, so a shared mistake in writer and reader about the layout would still show.
TEST_F(WorldDemo, VariationFileHoldsTheTestValuesAtGridPoints) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir_->path() / "sim" / "Scenery" / "MAGDEC.BGL", bytes));
    RecordReader r(bytes);
    r.Skip(110);
    // The long at byte 110 is the offset from which the cells are located; they begin 8 bytes
    // after it.
    const int32_t v = r.ReadLong();
    MagVarGrid grid;
    ScopedScriptedMessages msgs;
    ASSERT_TRUE(LoadMagVarGrid(grid, (dir_->path() / "sim").string()));
    EXPECT_TRUE(msgs.shown().empty());
    int checked = 0;
    for (const auto& p : Wmm2015TestPoints()) {
        if (p.year != 2015.0 || p.altKm != 0) continue;
        const int lonIndex = static_cast<int>(std::lround(p.lon)) % 360;
        const int latIndex = static_cast<int>(std::lround(p.lat)) + 90;
        RecordReader cell(bytes);
        // Cells run south to north within each longitude. Longitude 120 on the equator is cell 120
        // * 181 + 90 = 21810, so 43620 bytes after the first. The reader is new for each point
        // because Skip counts from where the last read ended.
        cell.Skip(static_cast<size_t>(v) + 8 + (lonIndex * 181 + latIndex) * 2);
        // East positive, 65536 units per full circle.
        EXPECT_NEAR(cell.ReadInteger() * 360.0 / 65536.0, p.decl, 0.1) << p.lat << " " << p.lon;
        // The program's own reader gives the same, West positive.
        const float lon = static_cast<float>(p.lon > 180 ? p.lon - 360 : p.lon);
        EXPECT_NEAR(MagVarAt(grid, lon, static_cast<float>(p.lat), kNoMagVar), -p.decl, 0.1);
        ++checked;
    }
    // Proves that the filter above did not skip every point.
    EXPECT_EQ(checked, 3);
}

struct RegionCase {
    const char* icao;
    const char* region;
};

// Some regions are one letter (K, C, Y), others two. Idents with digits or lower-case letters give
// an empty region.
TEST(WorldBuilder, IcaoRegions) {
    const RegionCase cases[] = {{"EDDF", "ED"}, {"KLAX", "K"}, {"CYVR", "C"}, {"YSSY", "Y"},
                                {"LFPG", "LF"}, {"00AL", ""},  {"E46", ""},   {"eddf", ""}};
    for (const auto& c : cases) EXPECT_EQ(IcaoRegionOf(c.icao), c.region) << c.icao;
}

TEST(WorldBuilder, RegionNamesFallBackToTheArea) {
    EXPECT_EQ(IcaoRegionName("ED"), "Germany");
    EXPECT_EQ(IcaoRegionName("K"), "United States");
    EXPECT_EQ(IcaoRegionName("UU"), "Russia");  // no country of its own in the list
    EXPECT_EQ(IcaoRegionName(""), "");
}

}  // namespace
}  // namespace vp
