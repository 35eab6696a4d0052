// SPDX-License-Identifier: GPL-3.0-or-later
// ICAO location-indicator prefixes and the countries or areas they stand for.
#pragma once

#include <string>

namespace vp {

// The ICAO region of an airport code: the first letter for the United States, Canada and
// Australia (K, C, Y), otherwise the first two; empty unless the code is four letters A..Z.
std::string IcaoRegionOf(const std::string& icao);

// The country of a region, else the area of its first letter, else empty.
std::string IcaoRegionName(const std::string& region);

}  // namespace vp
