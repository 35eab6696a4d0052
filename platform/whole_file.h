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
// failed write keeps the old file. Returns false with the reason in *error.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace vp
