// SPDX-License-Identifier: GPL-3.0-or-later
// Outlines traced around the water cells of a texture grid.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "bgl_test_support.h"
#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/scenery_code_state.h"
#include "scenery/bgl/water_grids.h"
#include "tools/bglbuilder/bgl_geometry_code.h"

namespace vp {
namespace {

// Takes x/y pairs but stores row first, as w[y][x]. Cells not listed stay dry.
WaterCells Cells(std::initializer_list<std::pair<int, int>> xy) {
    WaterCells w{};
    for (auto [x, y] : xy) w[y][x] = true;
    return w;
}

using Outline = std::vector<GridPosition>;

TEST(Bgl2WaterGrid, OneInnerCellCutsThreeCorners) {
    const auto outlines = TraceWaterOutlines(Cells({{3, 3}}));
    ASSERT_EQ(outlines.size(), 1u);
    // The trace starts at the cell's own corner (3, 3), which is kept, and goes towards higher x.
    // The other three corners are each replaced by the points half a cell before and after them,
    // giving 1 + 3 x 2 = 7 points. On sides one cell long neighbouring cuts meet in the middle,
    // hence the repeated points.
    const Outline expected{{3, 3}, {3.5, 3}, {4, 3.5}, {4, 3.5}, {3.5, 4}, {3.5, 4}, {3, 3.5}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, CornerCellKeepsItsEdgeCorners) {
    const auto outlines = TraceWaterOutlines(Cells({{0, 0}}));
    ASSERT_EQ(outlines.size(), 1u);
    // Corners on the grid's edge are not cut, so only (1, 1) is replaced, by (1, 0.5) and (0.5,
    // 1).
    const Outline expected{{0, 0}, {1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, AllCellsGiveTheGridsFourCorners) {
    WaterCells all{};
    for (auto& row : all) row.fill(true);
    const auto outlines = TraceWaterOutlines(all);
    ASSERT_EQ(outlines.size(), 1u);
    // Points along a straight side are left out; only the turns remain.
    const Outline expected{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, RingAroundDryCellIsOneOutline) {
    const auto outlines =
        TraceWaterOutlines(Cells({{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    ASSERT_EQ(outlines.size(), 1u);  // the dry cell inside gives no outline of its own
    // Here the sides are three cells long, so the cuts at both ends of a side stay apart and no
    // point repeats.
    const Outline expected{{2, 2}, {4.5, 2}, {5, 2.5}, {5, 4.5}, {4.5, 5}, {2.5, 5}, {2, 4.5}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, DiagonalCellsGiveTwoOutlines) {
    // The shared corner (3, 3) is passed once by each outline: cut in the first, the second's
    // starting point in the second.
    const auto outlines = TraceWaterOutlines(Cells({{2, 2}, {3, 3}}));
    ASSERT_EQ(outlines.size(), 2u);
    const Outline first{{2, 2}, {2.5, 2}, {3, 2.5}, {3, 2.5}, {2.5, 3}, {2.5, 3}, {2, 2.5}};
    const Outline second{{3, 3}, {3.5, 3}, {4, 3.5}, {4, 3.5}, {3.5, 4}, {3.5, 4}, {3, 3.5}};
    EXPECT_EQ(outlines[0], first);
    EXPECT_EQ(outlines[1], second);
}

TEST(Bgl2WaterGrid, NoWaterNoOutline) {
    EXPECT_TRUE(TraceWaterOutlines(WaterCells{}).empty());
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

using namespace bglbuild;

// A file whose band holds a library (texture 0 water, texture 1 grass) and the given code.
Bytes FileWithLibraryAndCode(const Bytes& code) {
    // The library's references are numbered in order, which makes the first header texture 0 and
    // the second texture 1.
    LibraryWriter lib;
    lib.Reference(0).Reference(1).Header({{WaterTextureId, "water"}}).Header({{7, "grass"}}).End();
    BandSpec band;
    band.Objects.push_back({14, 2, lib.Take(), std::nullopt});
    band.Objects.push_back({6, 2, code, std::nullopt});
    return BglFileBuilder().SetSection(kObjects, BuildObjectSection({band})).Build();
}

// Reads one piece of code through both passes. The library pass has to come first, since the block
// pass needs to know which texture numbers are water. Read also ends the code, so the caller must
// not.
struct WaterScene {
    bgltest::BglReader reader;
    void Read(SceneryCodeWriter& code) {
        code.End();
        const Bytes file = FileWithLibraryAndCode(code.Data());
        reader.Library(file);
        reader.Block(file);
    }
    const Table1<PolylinePoint>& points() { return reader.scan.ScanLakePoints; }
};

// Texture numbers for an 8 x 8 grid, stored row by row: all grass (1) but one water cell (0). Cell
// (3, 3) is index 27. Both x and y must lie in 0 to 7.
std::array<uint8_t, 64> OneWaterCell(int x, int y) {
    std::array<uint8_t, 64> t;
    t.fill(1);
    t[static_cast<size_t>(8 * y + x)] = 0;
    return t;
}

TEST(Bgl2WaterGrid, GridCommandPlacesOutlineWithEachAxisOwnCellSize) {
    WaterScene s;
    SceneryCodeWriter code;
    // At latitude and longitude 0 with scale 1 a unit is a metre, and a degree is equally long
    // both ways, so one factor turns both axes back into metres.
    code.RefPoint(0x2F, 1, 0, 0, 0);
    WaterGrid(code, 8, 4, 80, 80, 0, -40, OneWaterCell(3, 3));  // cells 80 x 40 units
    s.Read(code);
    ASSERT_EQ(s.reader.scan.ScanLakeLines.Count(), 1);
    ASSERT_EQ(s.points().Count(), 7);
    // 3 x 80 = 240 east and 3 x 40 = 120 north. Swapped cell sizes would give 120 and 240.
    EXPECT_NEAR(s.points()[1].Lon * kMetresPerDegreeRounded, 240, 0.01);  // grid (3, 3)
    EXPECT_NEAR(s.points()[1].Lat * kMetresPerDegreeRounded, 120, 0.01);
    EXPECT_NEAR(s.points()[3].Lon * kMetresPerDegreeRounded, 320, 0.01);  // grid (4, 3.5)
    EXPECT_NEAR(s.points()[3].Lat * kMetresPerDegreeRounded, 140, 0.01);
    EXPECT_EQ(s.points()[7].Level, 5);
    EXPECT_EQ(s.reader.scan.ScanLakeLines[1].LastPoint, 7);
}

TEST(Bgl2WaterGrid, GroupCommandDrawsRectangleOverTheGroup) {
    WaterScene s;
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, 0, 0, 0);
    WaterGroup(code, 1, 8, 8, 80, 80, 0, 0);  // grass: nothing
    WaterGroup(code, 0, 8, 8, 80, 80, 0, 0);
    s.Read(code);
    // Four points in all show that the grass group added none.
    ASSERT_EQ(s.points().Count(), 4);
    // 8 cells of 80 units make 640 each way: 0 to 640 east and -320 to 320 north. The order is
    // south-east, north-east, north-west, south-west.
    const std::pair<double, double> corners[] = {{640, -320}, {640, 320}, {0, 320}, {0, -320}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(s.points()[k + 1].Lon * kMetresPerDegreeRounded, corners[k].first, 0.05) << k;
        EXPECT_NEAR(s.points()[k + 1].Lat * kMetresPerDegreeRounded, corners[k].second, 0.05) << k;
    }
}

TEST(Bgl2WaterGrid, RiversOffAddsNoLakes) {
    WaterScene s;
    // Must be set before Read, which does the whole scan. The code holds both water commands, so a
    // count of 0 covers each of them.
    s.reader.scan.Options.INIScanRivers = false;
    SceneryCodeWriter code;
    code.RefPoint(0x2F, 1, 0, 0, 0);
    WaterGrid(code, 8, 8, 80, 80, 0, 0, OneWaterCell(3, 3));
    WaterGroup(code, 0, 8, 8, 80, 80, 0, 0);
    s.Read(code);
    EXPECT_EQ(s.points().Count(), 0);
}

}  // namespace
}  // namespace vp
