// The weather of one flight-plan area (132 stored bytes, no strings) and the named template
// made of it. Cloud layer 0 is the upper, 1 the middle, 2 the lower layer; wind layer 0 the
// upper, 1 the middle, 2 the lower and 3 the surface wind.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/store/record_stream.h"

namespace vp {

inline constexpr int kCloudLayers = 3;
inline constexpr int kWindLayers = 4;
inline constexpr int kSurfaceWind = 3;
inline constexpr size_t kAreaWeatherStoredSize = 132;

// Weather models.
inline constexpr int32_t kWeatherModelFs98 = 0;
inline constexpr int32_t kWeatherModelFs2000 = 1;

struct AreaWeather {
    int32_t WeatherModel = 0;
    float Spare = 0;
    std::array<int16_t, kCloudLayers> CloudType{};
    std::array<int16_t, kCloudLayers> CloudBase{};
    std::array<int16_t, kCloudLayers> CloudTop{};
    std::array<int16_t, kCloudLayers> CloudCover{};  // model 0 middle layer: 9..11 thunderstorm
    std::array<int16_t, kCloudLayers> CloudTurbulence{};
    std::array<int16_t, kCloudLayers> CloudIcing{};
    std::array<int16_t, kWindLayers> WindPresent{};
    std::array<int16_t, kWindLayers> WindGust{};
    std::array<int16_t, kWindLayers> WindBase{};
    std::array<int16_t, kWindLayers> WindTop{};
    std::array<int16_t, kWindLayers> WindSpeed{};
    std::array<int16_t, kWindLayers> WindDirection{};
    std::array<int16_t, kWindLayers> WindTurbulence{};
    std::array<int16_t, kWindLayers> WindLevelCode{};  // k + 1 steady, k + 11 gusty
    float Visibility = 0;                              // statute miles
    int16_t PrecipType = 0;
    int16_t PrecipRate = 0;
    float Temperature = 0;  // degrees Celsius at sea level
    float Qnh = 0;          // hPa
    float WindShear = 0;    // percent
    float SurfaceGust = 0;  // knots

    bool operator==(const AreaWeather&) const = default;
};

// A cloud base as every writer puts it: never below the ground, whatever the record holds.
inline int16_t WrittenCloudBase(int16_t metres) {
    return std::max<int16_t>(metres, 0);
}
inline float WrittenCloudBase(float metres) {
    return std::max(metres, 0.0f);
}

struct WeatherTemplate {
    std::string Name;
    AreaWeather Weather;

    bool operator==(const WeatherTemplate&) const = default;
};

void WriteRecord(RecordWriter& w, const AreaWeather& a);
void ReadRecord(RecordReader& r, AreaWeather& a);
void WriteRecord(RecordWriter& w, const WeatherTemplate& t);
void ReadRecord(RecordReader& r, WeatherTemplate& t);

// A new area: model `defWeatherType` (the setting DefWeatherType), no clouds, no winds, wind
// from 180 everywhere, every layer steady, 40 SM, 15 degrees C, 1013 hPa. Cover, turbulence and
// icing cells keep their values.
void InitAreaWeather(AreaWeather& a, int32_t defWeatherType);

// The upgrade of a weather saved before version 1.1: model 0, no precipitation, every gust
// that is given becomes 20 knots.
void UpgradeAreaWeather(AreaWeather& a);

}  // namespace vp
