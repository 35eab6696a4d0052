// SPDX-License-Identifier: GPL-3.0-or-later
// The list of scenery areas as stored in db\areas.cfg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"

namespace vp {

// db/areas.cfg under the home folder.
std::filesystem::path AreaCataloguePath(const std::filesystem::path& home);

// Stored form of the whole list (AreaIdCounter, upper bound, then each area 1..n).
std::vector<uint8_t> EncodeAreaCatalogue(const AreaState& state);
// Parses the stored form into state.AreaList and state.AreaIdCounter; throws RecordReadError on
// damage (bytes behind the last area included). Both are set only when all of it was read.
void DecodeAreaCatalogue(std::span<const uint8_t> bytes, AreaState& state);

enum class AreaCatalogueResult {
    Read,          // the list was read
    StartedEmpty,  // missing or damaged: the user chose to go on with an empty list
    EndProgram,    // missing or damaged: the user chose to end; the end has been requested
};

// ReadAreaCatalogue: reads db/areas.cfg; on any error asks whether to go on with an empty list,
// whose id counter then goes on above the ids of the area files, those set aside included. A
// counter read that is not above the ids of its list is mended, with a note.
AreaCatalogueResult ReadAreaCatalogue(const std::filesystem::path& home, AreaState& state);

// WriteAreaCatalogue: writes the whole list through a temporary file, so a failed write keeps the
// old list. Reports a failure with a message and returns false.
bool WriteAreaCatalogue(const std::filesystem::path& home, const AreaState& state);

}  // namespace vp
