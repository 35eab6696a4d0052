// Keeping a damaged file before an empty one replaces it: a copy beside it named
// "<name>.damaged-<n>", so what can still be recovered is not lost.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {

// Where the copy of file goes: the last copy made when it holds the same bytes (a damaged file
// met at every start is kept once), else the first free "<file>.damaged-<n>" from 1 on.
std::filesystem::path DamagedCopyPath(const std::filesystem::path& file);

// Copies file to DamagedCopyPath(file), which it returns in kept; the file itself stays. False
// with the system's reason in *error when it cannot be copied.
bool KeepDamagedFile(const std::filesystem::path& file, std::filesystem::path& kept,
                     std::string* error = nullptr);

}  // namespace vp
