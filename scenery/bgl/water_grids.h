// SPDX-License-Identifier: GPL-3.0-or-later
// Lakes from the scenery code's texture grids: the water cells of an 8 x 8 grid (A3) traced
// into outlines, and a whole water-textured group (A5) drawn as one rectangle, into the scan's
// ScanLakeLines / ScanLakePoints.
#pragma once

#include <array>
#include <vector>

#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

inline constexpr int kWaterGridSize = 8;
using WaterCells = std::array<std::array<bool, kWaterGridSize>, kWaterGridSize>;  // [y][x]

// A position on the grid's corners, in whole or half cells.
struct GridPosition {
    double X = 0, Y = 0;
    bool operator==(const GridPosition&) const = default;
};

// The outlines of the water cells, each with the water on its right-hand side: edge corners
// keep their place, inner corners are cut by half a cell, islands give no outline of their own.
std::vector<std::vector<GridPosition>> TraceWaterOutlines(const WaterCells& water);

// Walker handlers of A3 (texture grid) and A5 (one texture over a group).
void HandleWaterGrid(const SceneryCommand& command, SceneryWalk& walk);
void HandleWaterGroup(const SceneryCommand& command, SceneryWalk& walk);

}  // namespace vp
