// SPDX-License-Identifier: GPL-3.0-or-later
// A small ProFlight airline list of our own ("db\System\ProFlightAirlines.txt"), so the
// flight-plan window finds one and the ProFlight page has airlines to offer.
#pragma once

#include <filesystem>
#include <string>

namespace vp::demo {

// Text and number pairs, the texts in double quotes. An existing file is kept.
bool WriteDemoProFlightAirlines(const std::filesystem::path& home, std::string* error);

}  // namespace vp::demo
