// The file dialogs of the package windows, in the home folder's "ExportImport" folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace vp {

// Empty when cancelled. For import the file must exist.
std::filesystem::path ChooseFlightPackageFile(const std::filesystem::path& home, bool forImport);
std::filesystem::path ChooseSceneryPackageFile(const std::filesystem::path& home, bool forImport);

}  // namespace vp
