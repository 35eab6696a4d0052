// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/scan/scan_statistics.h"

#include <cstdio>

namespace vp {

namespace {

// Turns opcode counts and scenery table sizes into the texts of the statistics window, reading its
// arguments and changing nothing. The grid functions share one mapping between cells and opcodes,
// shifted by one for the heading row and column. The labels come from a constant list that pairs a
// caption with a function reading one table's size.
struct TableSize {
    const char* Caption;
    size_t (*UpperBound)(const SceneryTables&);
};

// Element 0 of every table stays empty, so the upper bound is the record count.
template <auto Member>
size_t UpperBoundOf(const SceneryTables& t) {
    // Relies on element 0 being there: with a size of 0 the result would wrap to a huge number.
    return (t.*Member).size() - 1;
}

// The order here is the label order. An entry beyond kStatisticsLabelCount does not compile, but a
// missing one would leave a null function pointer for TableSizeTexts to call.
constexpr std::array<TableSize, kStatisticsLabelCount> kTableSizes{{
    {"Airports:", UpperBoundOf<&SceneryTables::AirportTable>},
    {"Runways:", UpperBoundOf<&SceneryTables::RunwayTable>},
    {"Taxiways:", UpperBoundOf<&SceneryTables::TaxiwayLines>},
    {"Buildings:", UpperBoundOf<&SceneryTables::BuildingTable>},
    {"Objects:", UpperBoundOf<&SceneryTables::SurfaceTable>},
    {"Points:", UpperBoundOf<&SceneryTables::SurfacePointTable>},
    {"ILS:", UpperBoundOf<&SceneryTables::IlsTable>},
    {"VOR:", UpperBoundOf<&SceneryTables::VorTable>},
    {"NDB:", UpperBoundOf<&SceneryTables::NdbTable>},
    {"Roads:", UpperBoundOf<&SceneryTables::RoadLines>},
    {"Rivers:", UpperBoundOf<&SceneryTables::RiverLines>},
}};

std::string Hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// Decimal with the leading blank of a number that is not negative.
std::string Counted(int64_t n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

}  // namespace

std::string StatisticsCellText(const std::array<int64_t, 256>& counts, int row, int column) {
    if (row < 0 || column < 0 || row >= kStatisticsGridSize || column >= kStatisticsGridSize)
        return {};
    if (row == 0) return column == 0 ? std::string() : Hex(column - 1);
    // Row 2 is headed "10" and row 16 "F0"; the column heading adds the low digit.
    if (column == 0) return Hex((row - 1) * 16);
    return Counted(counts[static_cast<size_t>((row - 1) * 16 + column - 1)]);
}

std::optional<int> OpcodeOfCell(int row, int column) {
    if (row < 1 || column < 1 || row >= kStatisticsGridSize || column >= kStatisticsGridSize)
        return std::nullopt;
    // Same as (row - 1) * 16 + column - 1, the index StatisticsCellText reads: row 3, column 5
    // gives 36, and the last cell, 16 and 16, gives 255.
    return column + 16 * row - 17;
}

std::array<std::string, kStatisticsLabelCount> TableSizeTexts(const SceneryTables& tables) {
    std::array<std::string, kStatisticsLabelCount> texts;
    for (size_t i = 0; i < kTableSizes.size(); ++i)
        texts[i] = std::string(kTableSizes[i].Caption) +
                   Counted(static_cast<int64_t>(kTableSizes[i].UpperBound(tables)));
    return texts;
}

}  // namespace vp
