// The plan's weather areas put into the simulator's station reports, and the reports written
// into the simulator's weather file or situation. The plan is passed as plain values: its two
// airports and its list of weather areas (0 departure .. n destination).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/start/program_settings.h"
#include "weather/area_weather.h"
#include "weather/weather_state.h"

namespace vp {

// An airport of the plan; it counts as set when it has a name.
struct PlanAirportPoint {
    std::string Icao;
    std::string Name;
    double Lat = 0, Lon = 0;

    bool IsSet() const { return !Name.empty(); }
};

struct PlanWeatherInput {
    PlanAirportPoint Departure, Destination;
    std::vector<AreaWeather> Areas;  // 0 departure .. n destination
};

inline constexpr double kMinAreaRadius = 555555.5625;  // metres
inline constexpr float kAreaReportSearchStart = 200000000;

// The position of area a: the departure for 0, the destination for n, else a / n of the way
// along the great circle. With copyInto given (and a simulator other than Flight Simulator
// 2000) the airport is also put into station 1 or 2. False when the airports are not set.
bool WeatherAreaPosition(float& lon, float& lat, const PlanWeatherInput& plan, int32_t area,
                         WeatherState* copyInto, int32_t simulator);

// The radius of the stations an area takes: half the distance between neighbouring areas, at
// least kMinAreaRadius (also for a plan of one area).
double AreaSpreadRadius(double firstToLastDistance, int32_t lastArea);

// The report shown for area a: for Flight Simulator 2000 the nearest report, else report 2
// for the departure, 3 for the destination and 1 (global) for the others. -1 when the area
// has no position, 0 when there is no report.
int32_t AreaWeatherReportIndex(const PlanWeatherInput& plan, int32_t area,
                               const WeatherState& state, int32_t simulator);

enum class PlanWeatherFill { Done, NoReports, NoSelectedReport };

// Puts areas from..to into the reports. Flight Simulator 2000 with areaMaking spreads each
// area over the stations around it; without it the selected report takes area from.
PlanWeatherFill FillStationsFromPlan(const PlanWeatherInput& plan, WeatherState& state,
                                     int32_t from, int32_t to, bool areaMaking, int32_t simulator,
                                     int32_t selectedReport, int32_t reportTime);

// True when the output name can name a file in the Pilots folder: not empty, no separators,
// no "..", no control characters.
bool IsValidWeatherOutputName(const std::string& name);

// Writes every report into the Pilots folder of the simulator under the output name (".WX"
// for Flight Simulator 2000, else a ".STN" situation). False with *error set when nothing was
// written; the old file is then kept.
bool WriteSimulatorWeather(const WeatherState& state, const CoreState& core, int32_t simulator,
                           std::string* error);

}  // namespace vp
