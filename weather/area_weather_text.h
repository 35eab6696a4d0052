// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's report for a weather area of the plan, as the weather tab shows it beside
// the area list, and the station names the report texts end with.
#pragma once

#include <cstdint>
#include <string>

#include "weather/plan_weather.h"
#include "weather/weather_state.h"

namespace vp {

inline constexpr const char* kAreaAirportNotSet = "Departure/Destination\r\nAirport not set";
inline constexpr const char* kAreaWeatherNotAvailable = "Weather not available";
inline constexpr const char* kGlobalWeatherArea = "Global Weather Area";

// The full name of report r's station; empty when it has none (the global report).
std::string ReportStationName(const WeatherState& state, int32_t report);
// The code of report r's station, "GLOBAL" for a report without station.
std::string ReportStationCode(const WeatherState& state, int32_t report);

// Code ("GLOBAL" for report 1), the report and AIRMET texts, and the station's name (or
// "Global Weather Area").
std::string HeadedReportText(const WeatherState& state, int32_t report, bool metric);

// The report the map's pop-up sends to the flight plan: "GLOBAL " for the global report (below
// 2), else the station's code and a blank; the report and AIRMET texts; and, for a station with
// a name, that name on a line of its own.
std::string PopUpReportText(const WeatherState& state, int32_t report, bool metric);

// The text for area a; sets SelectedWxStation to the report shown, -1 when none.
std::string ShowAreaWeatherText(const PlanWeatherInput& plan, int32_t area, WeatherState& state,
                                int32_t simulator, bool metric);

}  // namespace vp
