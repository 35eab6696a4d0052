// Reading and writing package files.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vp {

// Reads a whole package of at most kMaxPackageBytes; a missing, unreadable or oversized file
// is reported and gives false.
bool ReadPackageBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes);

// Writes a package through a temporary name, so a failed write leaves no partial package and
// keeps an older one; reported, false on failure.
bool WritePackageBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace vp
