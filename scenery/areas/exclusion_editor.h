// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusion list's engine: the rows and columns of the loaded exclusions, their sort, the
// rectangle taken from the map's band, the new file's name and the area that receives it, and
// Delete. The windows show this state and move the map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"
#include "core/records/scenery_tables.h"
#include "scenery/areas/load_scenery_area.h"

namespace vp {

inline constexpr const char* kExclusionNoBand = "Please select the rectancle you want excluded !";
inline constexpr int32_t kMaxExclusionFiles = 2000;

enum ExclusionColumn : int {
    kExclColumnBgl = 0,
    kExclColumnType,
    kExclColumnArea,
    kExclColumnPrio,
    kExclColumnLon,
    kExclColumnLat,
    kExclColumnWidth,
    kExclColumnHeight,
    kExclColumnCount
};

struct ExclusionColumnSpec {
    const char* Caption;
    double Share;  // of the list's width, before the 0.85 of the layout
};
inline constexpr std::array<ExclusionColumnSpec, kExclColumnCount> kExclusionColumns{{
    {"BGL", 0.14},
    {"Type", 0.08},
    {"Area", 0.23},
    {"Prio", 0.05},
    {"Lon", 0.10},
    {"Lat", 0.10},
    {"Width", 0.10},
    {"Height", 0.10},
}};

// "O", "N", "A", "C" for the bits 1, 2, 4, 8.
std::string GetExclTypeString(int32_t kinds);

struct ExclusionRow {
    std::array<std::string, kExclColumnCount> Texts;
    std::array<double, kExclColumnCount> Values{};  // for the columns that sort by value
    int32_t Index = 0;                              // ExclusionTable index
};

// One row per ExclusionTable entry, in table order; positions in the pilot's coordinate format.
std::vector<ExclusionRow> FillExclusionList(const AreaState& areas, const SceneryTables& tables,
                                            bool degreesAndMinutes);

// The current sort key: a click on it turns the order, a click on another column takes it.
struct ExclusionSort {
    int Column = kExclColumnBgl;
    bool Descending = false;
    void Click(int column);
};
// "Prio", "Width" and "Height" sort by their values, the others by text.
void SortExclusionRows(std::vector<ExclusionRow>& rows, const ExclusionSort& sort);

// The band as a rectangle with west < east and south < north, whichever way it was drawn.
ExclusionRecord ExclusionFromBand(const ViewRect& band);

// The rectangle Size fits: 10 % of the half width and half height wider on every side.
ViewRect ExclusionSizeRect(const ExclusionRecord& e);

// MakeNewExclName: the first free VPEXC001.BGL .. VPEXC2000.BGL of the folder; "" with the
// warning when the folder is missing or all names are taken.
std::string MakeNewExclName(const std::string& folder);

// What choosing an area in the new-exclusion dialog gives.
struct ExclusionTarget {
    int32_t AreaId = 0;
    std::string Description, Folder, FileName, PathName;
    bool OkEnabled() const { return !FileName.empty(); }
};
// The area (AreaList index) that is to receive the file; a full area or one without files
// gives no file name (the full one with its warning).
ExclusionTarget ChooseExclusionArea(const AreaState& areas, int32_t areaIndex);

// Delete: asks first, then removes the exclusion's file from its area. True when removed.
bool DeleteExclusion(SceneryLoadContext& c, int32_t tableIndex);

}  // namespace vp
