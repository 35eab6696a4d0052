// The steps that loading and saving a chart or a flight plan share: the numbered file of a
// catalogue slot and the save counter of its catalogue entry.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/store/data_store.h"

namespace vp {

// The bytes of slot n's file. False without a message when the file is missing; false with
// the not-readable message when this account may not read it, with the damaged-file message
// when it cannot be read otherwise. *path receives the file's path.
bool ReadNumberedFile(const DataStore& store, CatalogueKind kind, int32_t n,
                      std::vector<uint8_t>& bytes, std::string* path);

// The save count the item of slot n is to be written with. Slot 0 ends the program with
// zeroText; a slot outside the catalogue is reported. nullopt when the save cannot go on.
std::optional<int32_t> NextSaveCountOfSlot(const DataStore& store, CatalogueKind kind, int32_t n,
                                           const std::string& zeroText);

// Writes the item's bytes into slot n's file (folders created); only when that succeeded, the
// entry takes saveCount and the catalogue is rewritten. A failed write is reported (false).
bool StoreNumberedFile(DataStore& store, CatalogueKind kind, int32_t n, int32_t saveCount,
                       std::span<const uint8_t> bytes);

}  // namespace vp
