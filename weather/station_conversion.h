// Conversions between a plan's weather area (AreaWeather) and a simulator station report
// (WxStation), and the copy of a report to another station.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "weather/area_weather.h"
#include "weather/station_records.h"

namespace vp {

// The report time stamp of a UTC time.
int32_t ReportTimeOf(std::time_t utc);

// An area into a report stamped with reportTime (see ReportTimeOf). StationIndex is kept.
void AreaWeatherToStation(WxStation& report, const AreaWeather& area, int32_t reportTime);

// A report into an area, starting from a new area of model defWeatherType.
void StationToAreaWeather(AreaWeather& area, const WxStation& report, int32_t defWeatherType);
void StationCloudsToArea(AreaWeather& area, const WxStation& report);
void StationWindsToArea(AreaWeather& area, const WxStation& report);
void StationTempVisToArea(AreaWeather& area, const WxStation& report);

// A copy of source for position p. For a real station (p >= 1) the temperature layers are
// moved to the station's elevation.
void CopyStationReport(WxStation& target, const WxStation& source,
                       const std::vector<StationPosition>& positions, int32_t p);

}  // namespace vp
