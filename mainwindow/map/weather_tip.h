// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map's tip: the station nearest a click within a radius (a station with a report
// wins a tie against one without), its text, and where the tip goes beside it so that it stays
// towards the view's centre.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/geo/geodesy.h"
#include "core/records/scenery_records.h"

namespace vp {

// One weather station as the tip reads it (StationPositions, StationWxIndex, the ICAO code
// and StationNames).
struct WeatherTipStation {
    float Lon = 0, Lat = 0;
    int32_t Report = 0;  // WxStations index of its report, 0 when none
    std::string Icao;
    std::string Name;  // empty when it has none
};

struct WeatherTip {
    int32_t Station = 0;  // index into the stations (from 0), -1 when none is near
    int32_t Report = -1;  // the station's report, -1 without one or without a station
    std::string Text;
};

// reportText(report): the report's text followed by CR LF and its AIRMET text when it has one.
WeatherTip FindWeatherTip(float x, float y, const std::vector<WeatherTipStation>& stations,
                          const ViewRect& view, float radiusMetres,
                          const std::function<std::string(int32_t report)>& reportText);

// Upper left corner of a tip of the given size (map units) beside the station: left of it when
// the station lies right of the view's centre, below it when it lies below; one millimetre
// (mmX horizontally, mmY vertically) away.
GeoPoint WeatherTipPlace(GeoPoint station, const ViewRect& view, float tipWidth, float tipHeight,
                         float mmX, float mmY);

}  // namespace vp
