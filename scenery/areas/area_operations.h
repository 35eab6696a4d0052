// SPDX-License-Identifier: GPL-3.0-or-later
// Loading an area file into the scenery tables, saving the tables as an area's file, and the
// small operations on the list of loaded areas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/areas/load_progress.h"
#include "core/areas/scenery_area.h"
#include "core/records/scenery_tables.h"

namespace vp {

struct ScanState;

// " -" and " [name]" for every loaded area in load order; " - no Scenery Area active" when none.
std::string AreaCaption(const AreaState& state);

// True when index is one of LoadedAreas.
bool IsAreaLoaded(const AreaState& state, int32_t index);

// AreaList index of the loaded area with this id; 0 with a message when none is loaded.
int32_t AreaIndexFromId(const AreaState& state, int32_t areaId);

// Fills the counts and the sizes (KB) of the save-scan estimate from the table bounds.
void EstimateAreaSize(const SceneryTables& tables, SaveScanChoice& choice);

// Empties every table whose save flag is not 1 (lines and surfaces with their points).
void ResetUnscannedArrays(SceneryTables& tables, const SaveScanFlags& flags);

// Deletes db/Areas/<number>.dbf when it exists.
void DeleteAreaFile(const std::filesystem::path& home, int32_t number);

// LoadAndMergeArea: reads the area file of AreaList(index) and merges it with the areas already
// loaded (or replaces them unless adding). Returns true when the area was loaded and recorded in
// LoadedAreas. A missing, unreadable or refused file is reported and changes nothing; a damaged
// file is reported and the area is not recorded as loaded. The progress shows the pilot the
// hourglass and the gauge's "Reading..." and "Merging..." meanwhile.
bool LoadAndMergeArea(const std::filesystem::path& home, int32_t index, SceneryTables& tables,
                      AreaState& state, ScanState& scan, bool adding, bool scenery,
                      LoadProgress& progress);

enum class SaveAreaResult {
    Saved,     // the area file was written and DbFileNumber set
    Declined,  // the user chose not to save
    Failed,    // the write failed (reported); an older file is kept as it was
};

// Asks which kinds of records to store (the save-scan dialog): sets the flags and
// SaveScanAccepted.
using AskWhatToStore = std::function<void(SaveScanChoice&, SaveScanFlags&)>;

// SaveArea: with ask set, estimates the sizes, asks which categories to keep (the others are
// emptied from the tables too) and raises the save counter; writes the tables as the area's file
// under the hourglass, with "Writing..." on the progress's gauge.
SaveAreaResult SaveArea(const std::filesystem::path& home, int32_t index, SceneryTables& tables,
                        AreaState& state, SaveScanFlags& flags, bool scenery, bool ask,
                        const AskWhatToStore& askWhatToStore, LoadProgress& progress);

}  // namespace vp
