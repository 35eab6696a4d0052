// The area ids that stored area files hold. An area list that starts empty goes on above them,
// so that a chart naming an old area never finds a new one by mistake.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vp {

// The highest AreaId of the records of an area file; nullopt when the file cannot be read.
std::optional<int32_t> HighestAreaIdInAreaFile(std::span<const uint8_t> bytes);

// The highest AreaId of the area files, set-aside ones included; 0 when none.
int32_t HighestStoredAreaId(const std::filesystem::path& home);

}  // namespace vp
