// Loading the weather of the simulator in use: station files and the default or newest
// weather file (Flight Simulator 2000), the default or newest situation (Flight Simulator 98),
// nothing for the others. The windows around it (enabling the weather commands, switching the
// weather map off) are the caller's.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/start/program_settings.h"
#include "weather/weather_state.h"

namespace vp {

inline constexpr const char* kStationPositionFile = "ICAO POS.BIN";
inline constexpr const char* kStationNameFile = "ICAO NAME.CFG";

// Fills the state and returns whether weather is present (also kept in state.Present).
// reportTime stamps reports the program makes for a situation without defined areas.
bool LoadSimulatorWeather(WeatherState& state, const CoreState& core, int32_t reportTime);

}  // namespace vp
