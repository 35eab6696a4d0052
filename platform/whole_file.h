// Whole-file reading and the atomic write every stored file goes through.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vp {

// Reads a whole file. On failure returns false and puts the system's reason in *error.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr);

// Writes a file by writing a temporary file beside it and renaming it over the old one, so a
// failed write keeps the old file. The new file keeps the old one's permissions; a file its
// owner may not write (made read-only) is not replaced. Returns false with the system's reason
// in *error ("No space left on device", "Permission denied").
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace vp
