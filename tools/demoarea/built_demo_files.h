// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's generated files (the world data, the variation grid and the scenery area's files)
// depend only on the repository's data and on the builders compiled into the program that asks
// for them. Every window test on the demo world needs them: they are built once per program
// build, into a folder beside the program (the build tree), and copied into each installation.
#pragma once

#include <filesystem>
#include <string>

namespace vp::demo {

// Puts the demo world data into home/db/System, the variation grid into sim/Scenery and the demo
// scenery into sim/Scenery/DemoWorld (replacing what is there), building them first when this
// build of the program has not. False with the reason in *error.
bool CopyBuiltDemoFiles(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                        const std::filesystem::path& sim, std::string* error);

}  // namespace vp::demo
