// The numbers that stored record files hold. A catalogue that starts empty goes on above them,
// so that a reference kept elsewhere (a plan naming a chart's Number) never finds a new item.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "core/store/data_store.h"

namespace vp {

// The Number in the header of a stored chart or flight-plan file of that kind (the envelope
// and the bounds before the record); nullopt when the bytes are not such a file.
std::optional<int32_t> StoredHeaderNumber(std::span<const uint8_t> bytes, CatalogueKind kind);

// The highest number that numberOf finds in any ".dbf" file below the record folders of
// `folder` (RecordFoldersOf: the folder itself and those set aside); 0 when none.
using RecordFileNumber = std::function<std::optional<int32_t>(std::span<const uint8_t>)>;
int32_t HighestNumberInRecordFiles(const std::filesystem::path& folder,
                                   const RecordFileNumber& numberOf);

// The highest Number of the stored chart or flight-plan files, set-aside ones included.
int32_t HighestStoredNumber(const std::filesystem::path& home, CatalogueKind kind);

}  // namespace vp
