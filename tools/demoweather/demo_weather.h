// The demo simulator's weather: station files from the navigation data's airports with
// four-letter codes, and weather files made by a deterministic generator of our own (highs,
// lows, thunderstorms near the lows, some reports without winds aloft).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/weatherfixtures/weather_install.h"

namespace vp::fixtures {

// The reports of one generated weather: a global report first, then one for every few
// stations. seed picks the weather; day stamps the reports.
std::vector<HandReport> GenerateDemoWeather(const std::vector<FixtureStation>& stations,
                                            uint32_t seed, int day);

// Station files into <sim>\Weather, two ".WX" files of different dates into <sim>\Pilots and
// the situation tail S3DE.dbf into <home>\db\System. Existing files are replaced.
// False with the reason in *error.
bool WriteDemoWeather(const std::filesystem::path& repoRoot, const std::filesystem::path& home,
                      const std::filesystem::path& sim, std::ostream& report, std::string* error);

}  // namespace vp::fixtures
