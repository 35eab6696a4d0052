// A few stored charts for the demo home (around Zurich and Geneva), so File > Open Chart has
// something to list from the start.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace vp::demo {

// Stores the demo charts when the home's chart catalogue is still empty; a catalogue with
// charts is kept. False with the reason in *error.
bool WriteDemoCharts(const std::filesystem::path& home, std::string* error);

}  // namespace vp::demo
