// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the demo's shipped world data (home\db\System) and the demo simulator's variation
// file (sim\Scenery\MAGDEC.BGL) from the source data in the repository's data folder.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vp {

// The files written into db\System.
std::vector<std::string> WorldFileNames();

// Decimal year at which the demo's variation grid is computed (the model's epoch).
inline constexpr double kDemoVariationYear = 2015.0;

// Writes every file (when force is false, only when one of them is missing) and prints each
// file's size and record counts to report. Throws std::runtime_error when a source cannot be
// read or a file cannot be written. Returns true when files were written.
bool BuildDemoWorld(const std::filesystem::path& repoRoot, const std::filesystem::path& homeDir,
                    const std::filesystem::path& simDir, std::ostream& report, bool force = false);

// The same without exceptions: false with the reason in *error.
bool TryBuildDemoWorld(const std::filesystem::path& repoRoot, const std::filesystem::path& homeDir,
                       const std::filesystem::path& simDir, std::ostream& report,
                       std::string* error);

}  // namespace vp
