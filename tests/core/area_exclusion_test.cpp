// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/areas/area_exclusions.h"
#include "core/areas/area_file.h"
#include "tests/core/area_fixtures.h"

namespace vp {
namespace {

// Tests how exclusion rectangles filter scenery by position and kind, first on single points and
// line boxes, then through whole area files. For the file tests, area A is read into empty tables,
// then area B is added behind it and loses the records that fall in A's rectangle. Airports and
// runways come back in tables of their own, while the rest is appended to the loaded tables.
// Because lines and surfaces refer to points by index, the tests also follow how those indices
// shift when tables are joined.
struct PointCase {
    const char* name;
    int16_t kind;
    float lon, lat;
    bool excluded;
};
// A failure names its case.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointExclusion : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointExclusion, InsideWithEdgesAndMatchingKind) {
    Table1<ExclusionRecord> ex;
    // Covers kinds 1 and 4 but not 2 or 8, so the last two cases lie inside the rectangle and are
    // still kept.
    ex.push_back(test::Exclusion(10, 40, 11, 41, kExcludeAirports | kExcludeNdbMarkers));
    const PointCase& c = GetParam();
    EXPECT_EQ(PointExcluded(ex, c.kind, c.lon, c.lat), c.excluded);
}

// The edge cases show that the borders belong to the rectangle: 10.0 and the corner 11.0/41.0 are
// excluded, 11.01 and 39.99 are not. The case name becomes part of the test name, so it may hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointExclusion,
    ::testing::Values(PointCase{"inside", 1, 10.5f, 40.5f, true},
                      PointCase{"west_edge", 1, 10.0f, 40.5f, true},
                      PointCase{"north_east_corner", 4, 11.0f, 41.0f, true},
                      PointCase{"outside_east", 1, 11.01f, 40.5f, false},
                      PointCase{"outside_south", 1, 10.5f, 39.99f, false},
                      PointCase{"vor_kind_not_excluded", 2, 10.5f, 40.5f, false},
                      PointCase{"com_kind_not_excluded", 8, 10.5f, 40.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolylineExclusion, WholeBoxMustLieInside) {
    Table1<ExclusionRecord> ex;
    ex.push_back(test::Exclusion(10, 40, 11, 41, kExcludeAirports));
    // A box equal to the rectangle counts as inside. The check sees the header alone, so the point
    // numbers 1 and 2 need no point table.
    EXPECT_TRUE(PolylineExcluded(ex, 1, test::Line(10, 40, 11, 41, 1, 2)));
    EXPECT_TRUE(PolylineExcluded(ex, 1, test::Line(10.2f, 40.2f, 10.3f, 40.3f, 1, 2)));
    // Starts inside but reaches 11.5, past the east edge at 11, so the line is kept whole rather
    // than clipped.
    EXPECT_FALSE(PolylineExcluded(ex, 1, test::Line(10.5f, 40.5f, 11.5f, 40.6f, 1, 2)));
    EXPECT_FALSE(PolylineExcluded(ex, 2, test::Line(10.2f, 40.2f, 10.3f, 40.3f, 1, 2)));
    Table1<ExclusionRecord> none;
    EXPECT_FALSE(PolylineExcluded(none, 1, test::Line(10.2f, 40.2f, 10.3f, 40.3f, 1, 2)));
}

// Area A at 10..11 E, 40..41 N excludes airports (kind 1) and VOR/ILS (kind 2) in its box.
SceneryTables AreaA() {
    SceneryTables a;
    a.AirportTable.push_back(test::Airport("AAAA", 10.5, 40.5));  // inside its own rectangle
    a.VorTable.push_back(test::Navaid<VorRecord>("AAV", 10.6f, 40.6f, 113));
    test::AddLine(a.RoadLines, a.RoadPoints, 10.1f, 40.1f, 10.2f, 40.2f);
    a.ExclusionTable.push_back(test::Exclusion(10, 40, 11, 41, kExcludeAirports | kExcludeVorIls));
    return a;
}

// Area B has one of each kind inside A's rectangle and one outside.
SceneryTables AreaB() {
    SceneryTables b;
    b.AirportTable.push_back(test::Airport("BIN1", 10.4, 40.4));
    b.AirportTable.push_back(test::Airport("BOUT", 12.0, 40.4));
    b.RunwayTable.push_back(test::Runway(10.4, 40.4, 3000));
    b.RunwayTable.push_back(test::Runway(12.0, 40.4, 3000));
    b.VorTable.push_back(test::Navaid<VorRecord>("BVI", 10.3f, 40.3f, 112));
    b.NdbTable.push_back(test::Navaid<NdbRecord>("BNI", 10.3f, 40.3f, 300));  // kind 4: kept
    // A BuildingRecord lists latitude before longitude, so this one is at 10.5 E and the next at
    // 12.5 E. The surface points below take longitude first.
    b.BuildingTable.push_back(BuildingRecord{40.5f, 10.5f, {}, 4});
    b.BuildingTable.push_back(BuildingRecord{40.5f, 12.5f, {}, 4});
    test::AddLine(b.RoadLines, b.RoadPoints, 10.3f, 40.3f, 10.4f, 40.4f);  // inside: dropped
    test::AddLine(b.RoadLines, b.RoadPoints, 12.0f, 40.3f, 12.1f, 40.4f);  // outside: kept
    b.SurfaceTable.push_back(test::Surface(10.5f, 40.5f, 1, 2));
    // Its points are entries 3 and 4 of the surface point table, so the order of the four points
    // pushed below matters.
    b.SurfaceTable.push_back(test::Surface(12.5f, 40.5f, 3, 2));
    b.SurfacePointTable.push_back({10.5f, 40.5f});
    b.SurfacePointTable.push_back({10.51f, 40.5f});
    b.SurfacePointTable.push_back({12.5f, 40.5f});
    b.SurfacePointTable.push_back({12.51f, 40.5f});
    // Far from the other records of both areas, so it can be followed into the loaded table
    // without filtering anything here.
    b.ExclusionTable.push_back(test::Exclusion(50, 50, 51, 51, kExcludeAirports));
    return b;
}

TEST(AreaExclusions, AddedAreaInsideEarlierExclusionsLosesThoseRecordsOnly) {
    SceneryTables loaded;
    Table1<AirportRecord> airportsA;
    Table1<RunwayRecord> runwaysA;
    // The first area is read with the fifth argument false, the added one below with true.
    // Rectangles already in the loaded tables filter the added area, so A has to be read first.
    ASSERT_EQ(ReadAreaFile(WriteAreaFile(AreaA(), true, SilentProgress()), airportsA, runwaysA,
                           loaded, false, true, SilentProgress()),
              AreaFileRead::Read);
    // A's own records are never filtered by A's rectangles.
    ASSERT_EQ(airportsA.Count(), 1);
    EXPECT_EQ(loaded.VorTable.Count(), 1);
    EXPECT_EQ(loaded.RoadLines.Count(), 1);
    EXPECT_EQ(loaded.ExclusionTable.Count(), 1);

    Table1<AirportRecord> airportsB;
    Table1<RunwayRecord> runwaysB;
    ASSERT_EQ(ReadAreaFile(WriteAreaFile(AreaB(), true, SilentProgress()), airportsB, runwaysB,
                           loaded, true, true, SilentProgress()),
              AreaFileRead::Read);
    ASSERT_EQ(airportsB.Count(), 1);
    // BIN1 at 10.4 E is gone and BOUT moves up to index 1, so the kept records are numbered
    // without a gap.
    EXPECT_EQ(airportsB[1].Icao, "BOUT");
    ASSERT_EQ(runwaysB.Count(), 1);
    EXPECT_DOUBLE_EQ(runwaysB[1].Lon, 12.0);
    ASSERT_EQ(loaded.VorTable.Count(), 1);
    EXPECT_EQ(loaded.VorTable[1].Ident, "AAV");
    ASSERT_EQ(loaded.NdbTable.Count(), 1);  // NDB kind is not in A's rectangle
    ASSERT_EQ(loaded.BuildingTable.Count(), 1);
    EXPECT_FLOAT_EQ(loaded.BuildingTable[1].Lon, 12.5f);

    // Lines: A's line stays first, B's outside line follows with its points shifted behind A's
    // two points and B's two points (points of dropped lines stay in the point table).
    ASSERT_EQ(loaded.RoadLines.Count(), 2);
    EXPECT_EQ(loaded.RoadPoints.Count(), 2 + 4);
    EXPECT_EQ(loaded.RoadLines[2].FirstPoint, 2 + 3);
    EXPECT_EQ(loaded.RoadLines[2].LastPoint, 2 + 4);
    EXPECT_FLOAT_EQ(loaded.RoadPoints[loaded.RoadLines[2].FirstPoint].Lon, 12.0f);

    // Surfaces: the one inside is dropped, the other keeps its shape.
    ASSERT_EQ(loaded.SurfaceTable.Count(), 1);
    // A has no surface points, so B's indices shift by 0. The dropped surface leaves its points 1
    // and 2 in the table, which is why the kept one still starts at 3.
    EXPECT_EQ(loaded.SurfaceTable[1].FirstPoint, 3);
    EXPECT_FLOAT_EQ(loaded.SurfacePointTable[3].Lon, 12.5f);

    // B's own rectangle is appended after A's and filters only later areas.
    ASSERT_EQ(loaded.ExclusionTable.Count(), 2);
    EXPECT_FLOAT_EQ(loaded.ExclusionTable[2].Rect.X1, 50);
}

TEST(AreaExclusions, AddedLineKeepsItsShapeBehindLoadedPoints) {
    SceneryTables loaded = test::FullTables(0, 0);  // 4 road points already loaded
    // With no rectangles loaded, nothing is filtered and the test sees the index shift alone.
    loaded.ExclusionTable.Reset();
    SceneryTables b;
    test::AddLine(b.RoadLines, b.RoadPoints, 30, 30, 31, 31);
    test::AddLine(b.RoadLines, b.RoadPoints, 32, 32, 33, 33);
    Table1<AirportRecord> airports;
    Table1<RunwayRecord> runways;
    ASSERT_EQ(ReadAreaFile(WriteAreaFile(b, true, SilentProgress()), airports, runways, loaded,
                           true, true, SilentProgress()),
              AreaFileRead::Read);
    ASSERT_EQ(loaded.RoadLines.Count(), 4);
    for (int k = 3; k <= 4; ++k) {
        const PolylineHeader& h = loaded.RoadLines[static_cast<size_t>(k)];
        EXPECT_EQ(h.FirstPoint, 4 + 2 * (k - 3) + 1);
        EXPECT_EQ(h.LastPoint, h.FirstPoint + 1);
        // Both added lines run from south-west to north-east, so the first point must give the
        // box's smallest longitude and the last its largest latitude. A wrong shift would pick a
        // point of another line.
        EXPECT_FLOAT_EQ(loaded.RoadPoints[static_cast<size_t>(h.FirstPoint)].Lon, h.MinLon);
        EXPECT_FLOAT_EQ(loaded.RoadPoints[static_cast<size_t>(h.LastPoint)].Lat, h.MaxLat);
    }
}

}  // namespace
}  // namespace vp
