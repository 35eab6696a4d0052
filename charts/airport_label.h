// The label of an airport: its name with the ICAO code in brackets, or the code first when the
// map shows codes (setting ShowAptNamesType).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vp {

std::string FormatAirportName(const std::string& name, const std::string& icao,
                              int32_t showAptNamesType);

}  // namespace vp
