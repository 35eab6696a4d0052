// The simulator's weather for the simulator in use, owned once for the run (by the main
// window's state) and handed to every weather operation.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "weather/situation_record.h"
#include "weather/station_records.h"

namespace vp {

struct WeatherState {
    std::vector<StationPosition> StationPositions = std::vector<StationPosition>(1);
    std::vector<StationNameEntry> StationNames = std::vector<StationNameEntry>(1);
    std::vector<int32_t> StationNameIndex = std::vector<int32_t>(1);
    std::vector<WxStation> WxStations = std::vector<WxStation>(1);
    std::vector<int32_t> StationWxIndex = std::vector<int32_t>(1);
    std::vector<WeatherFileEntry> WeatherFiles = std::vector<WeatherFileEntry>(1);
    std::string CurrentWxFileName;
    SituationRecord Situation;
    int32_t SelectedWxStation = -1;
    bool Present = false;  // the loader found weather for the simulator in use
};

// Every table back to a single empty element 0 (a simulator without weather).
void ClearWeatherTables(WeatherState& state);

}  // namespace vp
