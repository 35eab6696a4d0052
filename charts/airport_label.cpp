// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/airport_label.h"

namespace vp {

// Builds an airport's display label, and returns the bare name without brackets when the code is
// empty, whatever the setting.
std::string FormatAirportName(const std::string& name, const std::string& icao,
                              int32_t showAptNamesType) {
    if (icao.empty()) return name;
    if (showAptNamesType != 0) return icao + " (" + name + ")";
    return name + " (" + icao + ")";
}

}  // namespace vp
