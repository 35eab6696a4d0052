// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/developer/world_outline.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/store/record_stream.h"
#include "mainwindow/developer/dummy_charts.h"
#include "tests/core/world_fixtures.h"

namespace vp {
namespace {

// Writes the given text unchanged, in binary mode so that line ends stay as they are. LoadOutline
// uses it to create World.txt and imports that file as polygons; the export then takes the
// imported outline and its point count and writes World.Map. In the text each line is a latitude
// and a longitude, 0,0 separates polygons, and an edge across Greenwich or the date line is cut by
// a point on either side. The last test fills a chart catalogue with dummy entries and shares
// nothing with the outline.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Keeps the outline with the point count the import returned, because the export needs both.
struct LoadedOutline {
    WorldOutline outline;
    int32_t count = 0;
};

// Replaces any World.txt already in the folder, so a test can load several texts one after the
// other.
LoadedOutline LoadOutline(const test::WorldTempDir& dir, const std::string& text) {
    WriteText(dir.path() / "World.txt", text);
    LoadedOutline l;
    l.count = ImportWorldOutline(dir.path(), l.outline);
    return l;
}

TEST(WorldOutline, DateLineExampleAndSavedFile) {
    test::WorldTempDir dir;
    auto l = LoadOutline(dir, "0,0\n10,170\n10,-170\n11,-171\n0,0\n");
    // Three points come from the text and two from the cut between 170 and -170.
    ASSERT_EQ(l.count, 5);
    const auto& polys = l.outline.OutlinePolygons;
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_EQ(polys[0].LastPoint, -1);  // polygon 0 is empty
    EXPECT_EQ(polys[1].FirstPoint, 0);
    // The cut ends polygon 1 with the point at 179.9999 and opens polygon 2 with the one at
    // -179.9999.
    EXPECT_EQ(polys[1].LastPoint, 1);
    EXPECT_EQ(polys[2].FirstPoint, 2);
    EXPECT_EQ(polys[2].LastPoint, 4);
    EXPECT_FLOAT_EQ(l.outline.OutlinePoints[1].Lon, 179.9999f);
    EXPECT_FLOAT_EQ(l.outline.OutlinePoints[2].Lon, -179.9999f);
    EXPECT_FLOAT_EQ(polys[1].MinLon, 170);
    EXPECT_FLOAT_EQ(polys[1].MaxLon, 179.9999f);
    EXPECT_FLOAT_EQ(polys[2].MinLat, 10);
    EXPECT_FLOAT_EQ(polys[2].MaxLat, 11);
    EXPECT_FLOAT_EQ(polys[2].MinLon, -179.9999f);
    EXPECT_FLOAT_EQ(polys[2].MaxLon, -170);
    EXPECT_EQ(l.outline.Report.back(), "2 polygons with 5 points loaded.");

    ASSERT_TRUE(ExportWorldOutline(dir.path(), l.outline, l.count));
    EXPECT_EQ(l.outline.Report.back(), "2 polygons with 5 points saved.");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(dir.path() / "World.Map", bytes));
    // 8 bytes for the two counts, 2 * 24 for the polygons and 5 * 8 for the points make 96.
    ASSERT_EQ(bytes.size(), 96u);
    RecordReader r(bytes);
    // The empty polygon 0 is neither counted nor written: the first record holds points 0 to 1,
    // which is polygon 1.
    EXPECT_EQ(r.ReadLong(), 2);
    EXPECT_EQ(r.ReadLong(), 5);
    // A polygon record has 24 bytes: these 16, then its first and last point as 4 bytes each.
    r.Skip(16);
    EXPECT_EQ(r.ReadLong(), 0);
    EXPECT_EQ(r.ReadLong(), 1);
    r.Skip(16);
    EXPECT_EQ(r.ReadLong(), 2);
    EXPECT_EQ(r.ReadLong(), 4);
    EXPECT_FLOAT_EQ(r.ReadSingle(), 10);   // point 0 lat
    EXPECT_FLOAT_EQ(r.ReadSingle(), 170);  // point 0 lon
}

TEST(WorldOutline, LastPointIsKeptAndNinetyStaysNorth) {
    test::WorldTempDir dir;
    // No separator at the end: the last pair is a point of its polygon.
    auto l = LoadOutline(dir, "0,0\n80,10\n85,20\n90,30\n");
    ASSERT_EQ(l.count, 3);
    ASSERT_EQ(l.outline.OutlinePolygons.size(), 2u);
    EXPECT_EQ(l.outline.OutlinePolygons[1].LastPoint, 2);
    // A latitude of exactly 90 must not be wrapped or change its sign.
    EXPECT_FLOAT_EQ(l.outline.OutlinePoints[2].Lat, 90);
    EXPECT_FLOAT_EQ(l.outline.OutlinePolygons[1].MaxLat, 90);
}

TEST(WorldOutline, MeridianCutsAndLongitudeNormalisation) {
    test::WorldTempDir dir;
    // Both edges of the first polygon cross Greenwich; the second group has longitudes at and
    // beyond 180.
    auto l = LoadOutline(dir, "0,0\n10,-1\n12,1\n14,-1\n0,0\n20,180\n20,190\n20,-190\n");
    const auto& p = l.outline.OutlinePoints;
    // -1 -> +1 east: (11, -0.0001), new polygon, (11, 0.0001).
    EXPECT_FLOAT_EQ(p[1].Lat, 11);
    EXPECT_FLOAT_EQ(p[1].Lon, -0.0001f);
    EXPECT_FLOAT_EQ(p[2].Lon, 0.0001f);
    EXPECT_FLOAT_EQ(p[3].Lon, 1);
    // +1 -> -1 west: +0.0001 then -0.0001.
    EXPECT_FLOAT_EQ(p[4].Lon, 0.0001f);
    EXPECT_FLOAT_EQ(p[5].Lon, -0.0001f);
    EXPECT_FLOAT_EQ(p[5].Lat, 13);
    // After the separator: 180 -> -180, 190 -> -170, -190 -> 170 (no cut at the first point).
    EXPECT_FLOAT_EQ(p[7].Lon, -180);
    EXPECT_FLOAT_EQ(p[8].Lon, -170);
    // -170 -> 170 crosses the date line westwards: -179.9999, then 179.9999.
    EXPECT_FLOAT_EQ(p[9].Lon, -179.9999f);
    EXPECT_FLOAT_EQ(p[10].Lon, 179.9999f);
    EXPECT_FLOAT_EQ(p[11].Lon, 170);
    // Six points from the text and two for each of the three cuts.
    EXPECT_EQ(l.count, 12);
}

TEST(WorldOutline, TwoSeparatorsGiveAnEmptyPolygonAndNoSeparatorGivesNone) {
    test::WorldTempDir dir;
    auto l = LoadOutline(dir, "0,0\n1,1\n0,0\n0,0\n2,2\n3,3\n");
    ASSERT_EQ(l.outline.OutlinePolygons.size(), 4u);
    const auto& empty = l.outline.OutlinePolygons[2];
    // An empty polygon has its first point one past its last, so a loop from first to last does
    // nothing.
    EXPECT_EQ(empty.FirstPoint, empty.LastPoint + 1);
    // The bounds start at 400 and -400, beyond any coordinate, so that the first point replaces
    // them; with no point they stay.
    EXPECT_FLOAT_EQ(empty.MinLat, 400);
    EXPECT_FLOAT_EQ(empty.MaxLat, -400);
    EXPECT_FLOAT_EQ(empty.MinLon, 400);
    EXPECT_FLOAT_EQ(empty.MaxLon, -400);

    // Without a separator both points belong to polygon 0, which the report does not count
    // although it counts its points.
    auto none = LoadOutline(dir, "1,1\n2,2\n");
    EXPECT_EQ(none.outline.Report.back(), "0 polygons with 2 points loaded.");
}

TEST(WorldOutline, MissingOrBadFileAndSaveBeforeLoadAreReported) {
    test::WorldTempDir dir;
    WorldOutline outline;
    // The folder has no World.txt yet: the import returns 0 and adds one report line instead of
    // stopping.
    EXPECT_EQ(ImportWorldOutline(dir.path(), outline), 0);
    ASSERT_EQ(outline.Report.size(), 1u);
    EXPECT_EQ(outline.Report[0].rfind("Error: could not open", 0), 0u);
    EXPECT_FALSE(ExportWorldOutline(dir.path(), outline, 0));
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "World.Map"));
    auto bad = LoadOutline(dir, "10,20\nten,20\n");
    // One unreadable line rejects the whole file: the valid first point does not count either.
    EXPECT_EQ(bad.count, 0);
    EXPECT_NE(bad.outline.Report.back().find("line 2"), std::string::npos);
}

TEST(WorldDummyCharts, EntriesStartAfterTheLastRealEntry) {
    Table1<ChartHeader> catalog;
    for (int i = 1; i <= 12; ++i) {
        ChartHeader h;
        h.Kind = 2;
        h.DepName = "Real" + std::to_string(i);
        h.FileNumber = static_cast<int16_t>(i);
        catalog.push_back(h);
    }
    AddDummyCharts(catalog);
    // 12 real entries and 1000 dummies, numbered on from 13.
    ASSERT_EQ(catalog.UpperBound(), 1012);
    EXPECT_EQ(catalog[12].DepName, "Real12");
    EXPECT_EQ(catalog[12].Kind, 2);
    // 13 mod 26 = 13 -> "N".
    EXPECT_EQ(catalog[13].DepName, "NF12/13");
    EXPECT_EQ(catalog[13].DestName, "NT12/13");
    EXPECT_EQ(catalog[13].Kind, 3);
    // 1012 mod 26 = 24 -> "Y".
    EXPECT_EQ(catalog[1012].DepName, "YF12/1012");
}

}  // namespace
}  // namespace vp
