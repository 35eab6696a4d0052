// SPDX-License-Identifier: GPL-3.0-or-later
// Outlines traced around the water cells of a texture grid.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "scenery/bgl/water_grids.h"

namespace vp {
namespace {

WaterCells Cells(std::initializer_list<std::pair<int, int>> xy) {
    WaterCells w{};
    for (auto [x, y] : xy) w[y][x] = true;
    return w;
}

using Outline = std::vector<GridPosition>;

TEST(Bgl2WaterGrid, OneInnerCellCutsThreeCorners) {
    const auto outlines = TraceWaterOutlines(Cells({{3, 3}}));
    ASSERT_EQ(outlines.size(), 1u);
    const Outline expected{{3, 3}, {3.5, 3}, {4, 3.5}, {4, 3.5}, {3.5, 4}, {3.5, 4}, {3, 3.5}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, CornerCellKeepsItsEdgeCorners) {
    const auto outlines = TraceWaterOutlines(Cells({{0, 0}}));
    ASSERT_EQ(outlines.size(), 1u);
    const Outline expected{{0, 0}, {1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, AllCellsGiveTheGridsFourCorners) {
    WaterCells all{};
    for (auto& row : all) row.fill(true);
    const auto outlines = TraceWaterOutlines(all);
    ASSERT_EQ(outlines.size(), 1u);
    const Outline expected{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    EXPECT_EQ(outlines[0], expected);
}

TEST(Bgl2WaterGrid, RingAroundDryCellIsOneOutline) {
    const auto outlines =
        TraceWaterOutlines(Cells({{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].front(), (GridPosition{2, 2}));
    // The outer boundary only: nothing inside the ring at the dry cell's corners.
    for (const auto& p : outlines[0])
        EXPECT_FALSE(p.X > 2.9 && p.X < 4.1 && p.Y > 2.9 && p.Y < 4.1) << p.X << " " << p.Y;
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
