// Keeping a damaged file before an empty one replaces it: a copy beside it named
// "<name>.damaged-<n>", so what can still be recovered is not lost. The folder of the records
// such a file listed is set aside the same way, "<folder>.damaged-<n>".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp {

// The n of DamagedCopyPath(file).
int DamagedCopyNumber(const std::filesystem::path& file);

// Where the copy of file goes: the last copy made when it holds the same bytes (a damaged file
// met at every start is kept once), else the first free "<file>.damaged-<n>" from 1 on.
std::filesystem::path DamagedCopyPath(const std::filesystem::path& file);

// Copies file to DamagedCopyPath(file), which it returns in kept; the file itself stays. False
// with the system's reason in *error when it cannot be copied.
bool KeepDamagedFile(const std::filesystem::path& file, std::filesystem::path& kept,
                     std::string* error = nullptr);

// "<folder>.damaged-<n>" for the first n from `first` on that names nothing yet.
std::filesystem::path FreeDamagedFolderPath(const std::filesystem::path& folder, int first);

}  // namespace vp
