// Flight planning's files of a fresh home folder: no templates and the call-sign list with its
// "(none)" entry, so the first start asks nothing about them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp::demo {

// Writes the files that are missing; existing files are kept. False with the reason in *error.
bool WriteEmptyPlanFiles(const std::filesystem::path& home, std::string* error);

}  // namespace vp::demo
