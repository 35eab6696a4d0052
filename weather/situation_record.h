// The weather chunks of a Flight Simulator 98 situation as last read or about to be written:
// the two chunk headers, the departure and destination areas, three weather blocks (global,
// departure, destination) and three cloud detail blocks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace vp {

inline constexpr uint16_t kWeatherChunk = 126;
inline constexpr uint16_t kCloudDetailChunk = 133;
inline constexpr uint16_t kWeatherChunkLength = 466;
inline constexpr uint16_t kCloudDetailChunkLength = 64;
inline constexpr size_t kWeatherChunkData = 462;
inline constexpr size_t kCloudDetailData = 60;
inline constexpr size_t kSituationAreaSize = 86;
inline constexpr size_t kSituationAreaNameSize = 32;

// Corner latitudes are metres (degrees x 111130.5556), longitudes 360/2^32 degree units.
struct SituationArea {
    int16_t Flag = 0;  // 1 = area defined
    int32_t Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    int32_t DoubleSize = 0;  // twice the area size in metres
    int32_t Fixed10000 = 0;
    std::array<uint8_t, 6> Reserved1{};
    int32_t Reserved2 = 0;
    int32_t MidLat = 0;
    std::array<uint8_t, 12> Reserved3{};
    int16_t Fixed16384 = 0;
    std::array<char, kSituationAreaNameSize> Name{};

    bool operator==(const SituationArea&) const = default;
};

inline constexpr int kWeatherBlockWords = 47;
inline constexpr int kCloudDetailWords = 10;
using SituationWeatherBlock = std::array<int16_t, kWeatherBlockWords>;
using SituationCloudDetails = std::array<int16_t, kCloudDetailWords>;

// Word positions inside a weather block.
namespace wxword {
inline constexpr int kCloudSlot = 0;  // + 4 * slot: top, base, cover word, 0
inline constexpr int kTempAltitude = 18;
inline constexpr int kTemperature = 19;
inline constexpr int kQnh = 22;
inline constexpr int kWindSlot = 24;     // + 6 * slot: top, base, speed, direction, turb, gust
inline constexpr int kSurfaceWind = 42;  // altitude, speed, direction, turbulence, gust
}  // namespace wxword
inline constexpr int kDetailVisibility = 9;

struct SituationRecord {
    uint16_t WeatherType = 0, WeatherLength = 0;
    uint16_t DetailType = 0, DetailLength = 0;
    int32_t Lead = 0;
    SituationArea Departure, Destination;
    std::array<SituationWeatherBlock, 3> Blocks{};
    int32_t Trail = 0;
    std::array<SituationCloudDetails, 3> Details{};

    bool operator==(const SituationRecord&) const = default;
};

}  // namespace vp
