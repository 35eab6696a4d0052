// The data store of a fresh home folder: empty area, chart and flight-plan catalogues, so the
// first start asks nothing about them. Flight planning's files come from demoplanstore.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp::demo {

// Writes the files that are missing; existing files are kept. False with the reason in *error.
bool WriteEmptyDataStore(const std::filesystem::path& home, std::string* error);

// True when the file does not exist (also when it cannot be looked at).
bool FileMissing(const std::filesystem::path& p);

}  // namespace vp::demo
