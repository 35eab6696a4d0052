// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery areas: named sets of simulator scenery files, the list of defined areas and the list
// of areas whose records are in the scenery tables. One AreaState object owns them for the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"

namespace vp {

// Simulator kinds of an area's files.
enum SceneryAreaSimType : int32_t {
    kAreaSimCfs = 2,
    kAreaSimFs98 = 3,
    kAreaSimFs2000 = 4,  // compressed scenery files
};

struct SceneryArea {
    std::string Name;
    std::string Description;
    int32_t SimType = 0;
    int32_t FileCount = 0;
    // Indices 1..FileCount used; element 0 exists and is empty.
    std::vector<std::string> FileNames = std::vector<std::string>(1);
    std::vector<std::string> Directories = std::vector<std::string>(1);
    int16_t DbFileNumber = 0;  // 0: no area file
    int32_t AreaId = 0;
    int32_t SaveCount = 0;

    // Folder + "\" + file name of scenery file i (1-based), as the program writes paths.
    std::string FilePath(int32_t i) const;
};

// Save categories of the save-scan choice, in their stored order.
enum SaveCategory : int {
    kSaveNdb = 0,
    kSaveVor,
    kSaveIls,
    kSaveMarkers,
    kSaveAirports,
    kSaveRunways,
    kSaveTaxiways,
    kSaveBuildings,
    kSaveSurfaces,
    kSaveRoads,
    kSaveRivers,
    kSaveCategoryCount
};

// The save-scan flags themselves are the keep flags of the settings (ScanDefaults::KeepFlags).
using SaveScanFlags = std::array<int32_t, kSaveCategoryCount>;

// The estimate the save-scan dialog shows, and its answer.
struct SaveScanChoice {
    std::array<int32_t, kSaveCategoryCount> SaveScanCounts{};
    std::array<float, kSaveCategoryCount> SaveScanSizes{};  // KB
    bool SaveScanAccepted = false;
};

struct AreaState {
    // Element 0 is scratch space for an area being created; never stored.
    Table1<SceneryArea> AreaList;
    int32_t AreaIdCounter = 0;
    // AreaList indices of the areas in the scenery tables, in load order, from index 1.
    Table1<int32_t> LoadedAreas;
    SaveScanChoice Save;

    int32_t AreaCount() const { return AreaList.UpperBound(); }
    // First index 1..n whose AreaId equals id; 0 when none.
    int32_t FindAreaById(int32_t id) const;
};

}  // namespace vp
