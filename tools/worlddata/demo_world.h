// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the demo's shipped world data (home\db\System) and the demo simulator's variation
// file (sim\Scenery\MAGDEC.BGL) from the source data in the repository's data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/magvar/mag_var.h"

namespace vp {

// The files written into db\System.
std::vector<std::string> WorldFileNames();

// Decimal year at which the demo's variation grid is computed (the model's epoch).
inline constexpr double kDemoVariationYear = 2015.0;

// The demo's variation grid as its MAGDEC.BGL holds it (longitude-major, East positive), from
// the model in the repository's data folder, and the same read into the program's grid.
// Throw std::runtime_error when the model cannot be read.
std::vector<int16_t> BuildDemoVariationValues(const std::filesystem::path& repoRoot);
void BuildDemoVariationGrid(const std::filesystem::path& repoRoot, MagVarGrid& grid);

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
