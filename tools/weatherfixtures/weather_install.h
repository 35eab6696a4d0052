// A simulator folder with weather: the station files in Weather and weather files in Pilots,
// each file with a stated modification time.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/weatherfixtures/weather_fixtures.h"

namespace vp::fixtures {

struct FixtureStation {
    std::string Icao, Name;
    float Lat = 0, Lon = 0, ElevationM = 0;
};

// Writes "ICAO POS.BIN" and "ICAO NAME.CFG" into <sim>/Weather.
void WriteStationFiles(const std::filesystem::path& sim,
                       const std::vector<FixtureStation>& stations);
// Writes a file into <sim>/Pilots with the given modification time.
void WritePilotsFile(const std::filesystem::path& sim, const std::string& fileName,
                     const std::vector<uint8_t>& bytes, std::time_t modified);

}  // namespace vp::fixtures
