// The station position and name files of Flight Simulator 2000, the list of the simulator's
// weather files and the tables that tie positions to names and reports.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "weather/station_records.h"

namespace vp {

inline constexpr size_t kStationPositionSize = 16;

// Whole 16-byte records (a partial last one is dropped). Longitudes are brought into
// -180..180; records whose numbers are not finite or whose latitude is beyond a pole are
// dropped.
std::vector<StationPosition> ParseStationPositions(std::span<const uint8_t> bytes);
// Entries 1.. from the lines after the first: Icao = first four characters, Name = from the
// sixth character on, trimmed. Entry 0 is empty.
std::vector<StationNameEntry> ParseStationNames(std::span<const uint8_t> bytes);

// The readers: false with *error set when the file cannot be read (the table is unchanged).
bool ReadStationPositions(const std::filesystem::path& path, std::vector<StationPosition>& table,
                          std::string* error);
bool ReadStationNames(const std::filesystem::path& path, std::vector<StationNameEntry>& table,
                      std::string* error);

// For every position the index of its name entry, 0 when none. Flight Simulator 2000 lists
// both files in the same order, so its search starts at the last match; older simulators
// search from entry 1 each time.
std::vector<int32_t> MatchStationNames(const std::vector<StationPosition>& positions,
                                       const std::vector<StationNameEntry>& names,
                                       int32_t simulator);

// The simulator's ".WX" (Flight Simulator 2000) or ".STN" files in the folder, extension
// matched without regard to case, newest first (equal times keep their name order). Entry 0
// is empty.
std::vector<WeatherFileEntry> ListWeatherFiles(const std::filesystem::path& pilotsFolder,
                                               int32_t simulator);
// The extension of the simulator's weather files: ".WX" or ".STN".
const char* WeatherFileExtension(int32_t simulator);
// The entry to load: the first whose name equals the default exactly, else entry 1; 0 when
// the list is empty.
int32_t ChooseWeatherFile(const std::vector<WeatherFileEntry>& files,
                          const std::string& defaultName);

// For every position the report that belongs to it (a later report for the same position
// wins), 0 when none. Reports pointing outside the positions are passed over.
std::vector<int32_t> IndexStationsWithReports(const std::vector<StationPosition>& positions,
                                              const std::vector<WxStation>& reports);

}  // namespace vp
