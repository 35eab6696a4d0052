// SPDX-License-Identifier: GPL-3.0-or-later
// The ground-surface editor's engine: classes by perimeter, list texts, hiding and showing,
// Cancel, Exit and Scale && Center.
#include "scenery/areas/surface_editor.h"

#include <gtest/gtest.h>

#include "core/text/text_formats.h"
#include "scenery/areas/area_operations.h"
#include "tests/scenery/area_window_fixtures.h"

namespace vp {
namespace {

constexpr double kFootInDegrees = 0.3048 / 111130.55555555556;  // along a meridian

// A square of side feet, its south-west corner at (lon, lat), centred, at the altitude.
void AddSquare(SceneryTables& t, float lon, float lat, double sideFeet, float altitude = 0) {
    const auto d = static_cast<float>(sideFeet * kFootInDegrees);
    SurfaceRecord s;
    s.CentreLon = lon + d / 2;
    s.CentreLat = lat + d / 2;
    s.Altitude = altitude;
    s.FirstPoint = t.SurfacePointTable.UpperBound() + 1;
    s.PointCount = 4;
    for (auto [x, y] : {std::pair{lon, lat}, {lon, lat + d}, {lon + d, lat + d}, {lon + d, lat}})
        t.SurfacePointTable.push_back({x, y});
    t.SurfaceTable.push_back(s);
}

// The view around the equator and the prime meridian, where a degree of longitude is as long
// as one of latitude.
constexpr ViewRect kView{-0.01f, -0.01f, 0.01f, 0.01f};
constexpr double kFineZoom = 2000;

std::vector<int32_t> Listed(const SceneryTables& t, int surfaceClass) {
    std::vector<SurfaceListItem> items;
    EXPECT_TRUE(FillSurfaceList(t, kView, kFineZoom, kSurfaceClasses[surfaceClass], true, items));
    std::vector<int32_t> indices;
    for (const auto& i : items) indices.push_back(i.Index);
    std::sort(indices.begin(), indices.end());
    return indices;
}

struct SurfaceEditor : ::testing::Test, test::AreaHomeFixture {
    ScopedScriptedMessages messages;
    int32_t area = 0;

    void SetUp() override {
        area = AddArea("Field", Folder("Scenery"), {});
        AddSquare(tables, 0, 0, 100);            // 1: 400 ft
        AddSquare(tables, 0.001f, 0, 250);       // 2: 1000 ft
        AddSquare(tables, 0.002f, 0, 20);        // 3: 80 ft
        AddSquare(tables, 0.003f, 0, 3000);      // 4: 12000 ft
        AddSquare(tables, 0.0, 0.005f, 100, 5);  // 5: 400 ft, but above the ground
        AddSquare(tables, 0.5f, 0.5f, 100);      // 6: 400 ft, out of view
        // Stored as the area's file, and loaded.
        ASSERT_EQ(SaveArea(home.path(), area, tables, areas, options.KeepFlags, true, false, {},
                           SilentProgress()),
                  SaveAreaResult::Saved);
        areas.LoadedAreas.push_back(area);
    }
    vp::SurfaceEditor Editor() {
        return vp::SurfaceEditor(home.path(), areas, tables, scan, options.KeepFlags);
    }
};

TEST_F(SurfaceEditor, PerimeterClassesAndWhatIsNeverListed) {
    const struct {
        int surfaceClass;
        std::vector<int32_t> listed;
    } cases[] = {{0, {3}}, {1, {1}}, {2, {2}}, {3, {4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kSurfaceClasses[c.surfaceClass].Caption);
        EXPECT_EQ(Listed(tables, c.surfaceClass), c.listed);
    }
    EXPECT_NEAR(MeasureSurface(tables, 1).PerimeterFeet, 400, 0.05);
    EXPECT_NEAR(MeasureSurface(tables, 2).PerimeterFeet, 1000, 0.1);
}

TEST_F(SurfaceEditor, ItemText) {
    SceneryTables t;
    AddSquare(t, 8.5f, 0, 100);
    const SurfaceRecord& s = t.SurfaceTable[1];
    EXPECT_EQ(SurfaceItemText(s, MeasureSurface(t, 1), true),
              "400ft     \t  4 \t(100ft * 100ft)       \t(" + FormatLon(s.CentreLon, 1, true) +
                  "," + FormatLat(s.CentreLat, 1, true) + ")");
    t.SurfaceTable[1].PointCount = -4;
    EXPECT_NE(SurfaceItemText(t.SurfaceTable[1], MeasureSurface(t, 1), true).find("\t  -4 \t"),
              std::string::npos);
}

TEST_F(SurfaceEditor, BelowOneToThousandTheMessage) {
    std::vector<SurfaceListItem> items{{"old", 1}};
    EXPECT_FALSE(FillSurfaceList(tables, kView, 999, kSurfaceClasses[1], true, items));
    EXPECT_TRUE(items.empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kSurfaceScaleTooCoarse);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
}

TEST_F(SurfaceEditor, HideAndShowThenCancelRestores) {
    auto e = Editor();
    e.Open(SilentProgress());
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_TRUE(e.ToggleHidden(1));
    ASSERT_TRUE(e.ToggleHidden(2));
    EXPECT_EQ(tables.SurfaceTable[1].PointCount, -4);
    // A hidden surface is still listed, with its negative count.
    std::vector<SurfaceListItem> items;
    ASSERT_TRUE(FillSurfaceList(tables, kView, kFineZoom, kSurfaceClasses[1], true, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].Text.find("\t  -4 \t"), std::string::npos);
    ASSERT_TRUE(e.ToggleHidden(2));
    EXPECT_EQ(tables.SurfaceTable[2].PointCount, 4);
    EXPECT_FALSE(e.ToggleHidden(99));
    e.Cancel();
    EXPECT_TRUE(e.Close());
    EXPECT_EQ(tables.SurfaceTable[1].PointCount, 4);
    EXPECT_EQ(tables.SurfaceTable[2].PointCount, 4);
}

TEST_F(SurfaceEditor, TheCloseBoxRestoresToo) {
    auto e = Editor();
    e.Open(SilentProgress());
    e.ToggleHidden(3);
    EXPECT_TRUE(e.Close());
    EXPECT_EQ(tables.SurfaceTable[3].PointCount, 4);
}

TEST_F(SurfaceEditor, OpeningReloadsTheAreaBeforeListing) {
    // A surface in memory that the area file does not hold.
    AddSquare(tables, 0.004f, 0.004f, 100);
    auto e = Editor();
    e.Open(SilentProgress());
    EXPECT_EQ(tables.SurfaceTable.Count(), 6);
    EXPECT_EQ(Listed(tables, 1), (std::vector<int32_t>{1}));
}

TEST_F(SurfaceEditor, ExitWithOneAreaStoresTheHiddenSurfaces) {
    auto e = Editor();
    e.Open(SilentProgress());
    e.ToggleHidden(4);
    EXPECT_EQ(e.Exit([](SaveScanChoice& c, SaveScanFlags&) { c.SaveScanAccepted = true; },
                     SilentProgress()),
              SaveAreaResult::Saved);
    EXPECT_FALSE(e.Close());
    EXPECT_EQ(tables.SurfaceTable[4].PointCount, -4);
    // Loaded again: hidden, with its points where they were.
    const auto pointsBefore = tables.SurfacePointTable;
    tables.ResetSceneryArrays();
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), area, tables, areas, scan, false, true, SilentProgress()));
    ASSERT_EQ(tables.SurfaceTable.Count(), 6);
    EXPECT_EQ(tables.SurfaceTable[4].PointCount, -4);
    const int32_t first = tables.SurfaceTable[4].FirstPoint;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tables.SurfacePointTable[first + k].Lon, pointsBefore[first + k].Lon);
        EXPECT_EQ(tables.SurfacePointTable[first + k].Lat, pointsBefore[first + k].Lat);
    }
    // Added behind another area, its point indices move and the count stays negative.
    SceneryTables two;
    AddSquare(two, 10, 10, 100);
    AppendSurfaces(two.SurfaceTable, two.SurfacePointTable, tables.SurfaceTable,
                   tables.SurfacePointTable);
    EXPECT_EQ(two.SurfaceTable[5].PointCount, -4);
    EXPECT_EQ(two.SurfacePointTable[two.SurfaceTable[5].FirstPoint].Lon,
              tables.SurfacePointTable[first].Lon);
}

TEST_F(SurfaceEditor, TwoAreasKeepTheChangesInMemoryOnly) {
    const int32_t second = AddArea("Second", Folder("Scenery2"), {});
    areas.LoadedAreas.push_back(second);
    const auto fileBefore = std::filesystem::last_write_time(AreaFilePath(home.path(), area));
    auto e = Editor();
    e.Open(SilentProgress());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kSurfaceLoadOneArea);
    e.ToggleHidden(1);
    e.ToggleHidden(2);
    EXPECT_EQ(e.Exit({}, SilentProgress()), SaveAreaResult::Declined);
    EXPECT_FALSE(e.Close());
    EXPECT_EQ(tables.SurfaceTable[1].PointCount, -4);
    EXPECT_EQ(tables.SurfaceTable[2].PointCount, -4);
    EXPECT_EQ(std::filesystem::last_write_time(AreaFilePath(home.path(), area)), fileBefore);
}

TEST_F(SurfaceEditor, ScaleAndCenter) {
    // A surface of a few metres: the zoom stops at 524288 and Zoom In is off.
    SceneryTables t;
    AddSquare(t, 8, 50, 10);
    const SurfaceFit small = ScaleCenterFit(t, 1);
    EXPECT_FALSE(small.ZoomInAllowed);
    EXPECT_EQ(ScaleCenterZoom(40000000), 524288);
    EXPECT_EQ(ScaleCenterZoom(0.5), 1);
    EXPECT_EQ(ScaleCenterZoom(1000), 800);
    // One of about 1.1 km fits well below the largest zoom.
    AddSquare(t, 9, 50, 3600);
    const SurfaceFit large = ScaleCenterFit(t, 2);
    EXPECT_TRUE(large.ZoomInAllowed);
    EXPECT_FLOAT_EQ(large.Box.X1, 9);
    EXPECT_FLOAT_EQ(large.Box.Y1, 50);
    // A line has no height: no fitting zoom.
    t.SurfacePointTable[t.SurfaceTable[2].FirstPoint + 1].Lat = 50;
    t.SurfacePointTable[t.SurfaceTable[2].FirstPoint + 2].Lat = 50;
    EXPECT_FALSE(ScaleCenterFit(t, 2).ZoomInAllowed);
}

}  // namespace
}  // namespace vp
