// SPDX-License-Identifier: GPL-3.0-or-later
// What the forecasts window lists and reads: the weather file entries, the station entries of
// the loaded reports, and reading one chosen weather file into the state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/scenery_records.h"
#include "core/start/program_settings.h"
#include "weather/weather_state.h"

namespace vp {

inline constexpr const char* kNewestWxFileText =
    "<Vantorplanner will use the most current WX File>";

// Name padded to 32, date, time, and the length in KB ("######0.0 KB"). date/time: the file
// time in the user's short formats.
std::string WeatherFileEntryText(const WeatherFileEntry& file, const std::string& date,
                                 const std::string& time);

struct StationListEntry {
    std::string Text;
    int32_t Report = 0;  // ItemData
    bool operator==(const StationListEntry&) const = default;
};
// Reports 1..last: " GLOBAL" for the global report, "unknown" for a station outside the
// positions, else by showAptNamesType name + " (" + Icao + ")" or Icao + " " + name. With
// onlyInView a report whose station lies outside the view is left out. Sorted by text as every
// sorted list is, without regard to case ("Bar le Duc" before "BREMGARTEN").
std::vector<StationListEntry> FillStationListBox(const WeatherState& state, bool onlyInView,
                                                 const ViewRect& view, int32_t showAptNamesType);

// The path of a weather file of the simulator in use (".WX" for Flight Simulator 2000, else
// ".STN").
std::string WeatherFilePath(const CoreState& core, const std::string& name);

// Reads the weather file chosen in the list into the state (reports and the station index, or
// the situation and its stations) and sets SelectedWxStation to 0. False when it was refused.
bool ReadChosenWeatherFile(WeatherState& state, const CoreState& core, int32_t file,
                           int32_t reportTime);

}  // namespace vp
