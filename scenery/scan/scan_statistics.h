// SPDX-License-Identifier: GPL-3.0-or-later
// What the scan statistics window shows: a 17 x 17 grid of opcode counts (row 0 and column 0
// are the high and low hexadecimal digit) and eleven labels with the scenery table sizes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/records/scenery_tables.h"

namespace vp {

inline constexpr int kStatisticsGridSize = 17;
inline constexpr int kStatisticsLabelCount = 11;

// The text of a grid cell: a heading digit, or the count of the cell's opcode as " 37".
std::string StatisticsCellText(const std::array<int64_t, 256>& counts, int row, int column);

// The opcode of a count cell; none for a heading cell or a cell outside the grid.
std::optional<int> OpcodeOfCell(int row, int column);

// "Airports: 12" and the ten others, in label order.
std::array<std::string, kStatisticsLabelCount> TableSizeTexts(const SceneryTables& tables);

}  // namespace vp
