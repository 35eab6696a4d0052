// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_state.h"

namespace vp {

// Cuts five tables back to one blank element, so loops starting at element 1 find nothing.
void ClearWeatherTables(WeatherState& state) {
    state.WeatherFiles.assign(1, {});
    state.StationPositions.assign(1, {});
    state.StationNameIndex.assign(1, 0);
    state.WxStations.assign(1, {});
    state.StationWxIndex.assign(1, 0);
}

}  // namespace vp
