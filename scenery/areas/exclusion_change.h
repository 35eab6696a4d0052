// SPDX-License-Identifier: GPL-3.0-or-later
// Adding an exclusion rectangle to a loaded area as an exclusion scenery file of its own, and
// removing such a file again; the area's file list, area file and the loaded tables follow.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/scenery_records.h"
#include "scenery/areas/load_scenery_area.h"

namespace vp {

inline constexpr const char* kExclusionHasScenery =
    "This file contains Scenery elements, too !\r\nPlease use menu 'Scenery -> Edit Area' to "
    "remove it.";

// Lowers by one every FileIndex above removedIndex among the records of the area in all tables.
void LowerFileIndices(SceneryTables& tables, int32_t areaId, int32_t removedIndex);

// AddOrRemoveExclusion: adding writes folder\fileName for the rectangle with the kinds bits and
// appends it to the area named by the exclusion's AreaId; removing deletes that file (only when
// it is exactly an exclusion file) and takes it out of the list. The area file and areas.cfg
// are rewritten, and every loaded area is loaded again in its order. Returns true when the
// change was made; a refusal or failure is reported and changes nothing stored.
bool AddOrRemoveExclusion(SceneryLoadContext& c, ExclusionRecord exclusion,
                          const std::string& folder, const std::string& fileName, int16_t kinds,
                          bool add);

}  // namespace vp
