// The simulator's weather as the program holds it: station positions and names, the station
// reports (one WxStation each) and the list of the simulator's weather files. Reports and
// name entries are used from element 1; element 0 stands for "none".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "weather/layer_list.h"

namespace vp {

struct StationPosition {
    std::string Icao;        // 4 characters
    float Lat = 0, Lon = 0;  // degrees, Lon kept in -180..180
    float ElevationM = 0;

    bool operator==(const StationPosition&) const = default;
};

struct StationNameEntry {
    std::string Icao;
    std::string Name;

    bool operator==(const StationNameEntry&) const = default;
};

struct WeatherFileEntry {
    std::string Name;          // without the extension
    std::time_t FileTime = 0;  // modification time
    int64_t Length = 0;

    bool operator==(const WeatherFileEntry&) const = default;
};

struct WxWindLayer {
    float Altitude = 0;   // metres
    float Speed = 0;      // knots
    float Gust = 0;       // knots, 0 = no gusts
    float Direction = 0;  // degrees true, from
    int32_t Spare = 0;
    int32_t Turbulence = 0;  // 0 none, 1 light, 2..3 moderate, 4 severe
    int32_t WindShear = 0;

    bool operator==(const WxWindLayer&) const = default;
};

inline constexpr int32_t kCumulonimbus = 10;
inline constexpr int32_t kSimulatorDefaultCloud = 11;

struct WxCloudLayer {
    int32_t CloudType = 0;
    float Base = 0, Top = 0;  // metres
    float Spare = 0;          // 30 in layers the program makes
    int32_t Cover = 0;        // eighths
    int32_t Spare2 = 0;
    int32_t Turbulence = 0;
    int32_t PrecipType = 0;  // 1 rain, 2 snow
    int32_t Spare3 = 0;
    int32_t PrecipRate = 0;
    int32_t Icing = 0;

    bool operator==(const WxCloudLayer&) const = default;
};

struct WxVisibility {
    float Visibility = 0;  // metres
    float Spare1 = 0, Spare2 = 0;

    bool operator==(const WxVisibility&) const = default;
};

struct WxTemperatureLayer {
    float Altitude = 0;  // metres
    float Temperature = 0;
    float Spare = 0;
    float DewPoint = 0;

    bool operator==(const WxTemperatureLayer&) const = default;
};

// Layers a report holds without a heap block (element 0 included): the surface and three
// winds aloft, three cloud layers, two temperature layers.
inline constexpr size_t kInlineWinds = 5;
inline constexpr size_t kInlineClouds = 4;
inline constexpr size_t kInlineTemps = 3;

inline constexpr int32_t kGlobalReport = -1;  // StationIndex of the report covering the rest

// One station report. The layer arrays keep an empty element 0: Winds(1) is the surface,
// Clouds(1) the lowest layer.
struct WxStation {
    WxStation() = default;
    // Layer arrays of the given sizes (element 0 included), allocated once.
    WxStation(size_t winds, size_t clouds, size_t temps)
        : Winds(winds), Clouds(clouds), Temps(temps) {}
    // The same with layers 1.. left for the caller to fill at once (a file being read).
    WxStation(size_t winds, size_t clouds, size_t temps, ForOverwrite o)
        : Winds(winds, o), Clouds(clouds, o), Temps(temps, o) {}

    int32_t AloftCount = 0;
    int32_t SurfaceCount = 0;  // 0 or 1 in memory
    int32_t CloudCount = 0;
    int32_t TempCount = 0;
    int32_t Time = 0;  // (day * 24 + hour) + 65536 * minute
    int32_t StationIndex = 0;
    int32_t Carried1 = 0;
    LayerList<WxWindLayer, kInlineWinds> Winds = LayerList<WxWindLayer, kInlineWinds>(1);
    LayerList<WxCloudLayer, kInlineClouds> Clouds = LayerList<WxCloudLayer, kInlineClouds>(1);
    WxVisibility Visibility;
    LayerList<WxTemperatureLayer, kInlineTemps> Temps =
        LayerList<WxTemperatureLayer, kInlineTemps>(1);
    int32_t Carried2 = 0;
    float Qnh = 0;
    float SurfaceTemp = 0;

    bool operator==(const WxStation&) const = default;
};

// The last element of each layer array (the arrays may hold fewer layers than the counts say
// only in reports made by hand; readers and converters never go past them).
inline int32_t LastWind(const WxStation& s) {
    return static_cast<int32_t>(s.Winds.size()) - 1;
}
inline int32_t LastCloud(const WxStation& s) {
    return static_cast<int32_t>(s.Clouds.size()) - 1;
}
inline int32_t LastTemp(const WxStation& s) {
    return static_cast<int32_t>(s.Temps.size()) - 1;
}

// Report time stamp from a calendar time.
inline int32_t ReportTime(int day, int hour, int minute) {
    return (day * 24 + hour) + 65536 * minute;
}

}  // namespace vp
