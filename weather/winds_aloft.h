// The winds-aloft model: a surface wind turned and strengthened with height towards the
// prevailing wind of the latitude, and the build of four wind layers for reports with fewer.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "weather/station_records.h"

namespace vp {

inline constexpr double kWindsAloftTopM = 13715.999561088014;  // 45000 ft
inline constexpr int32_t kWindModelCeilingFL = 650;
inline constexpr float kFullVeeringKt = 20;

// Degrees true the prevailing wind blows from at a latitude.
float PrevailingWindDirection(float latitude);
// Knots the prevailing wind adds at a flight level.
float WindSpeedIncrement(int32_t flightLevel);
// The modelled wind at an altitude (metres) from the surface wind.
void LayerWindAtLevel(float& speed, float& direction, float surfaceSpeed, float surfaceDirection,
                      float altitudeM, float latitude);

// Every station report (not the global one) with fewer than four wind layers gets four;
// windAltFL is the flight level above the station of a report's only wind layer. A report
// whose highest layer is above the top of the model is left as it is.
void BuildWindsAloft(std::vector<WxStation>& reports, const std::vector<StationPosition>& positions,
                     int32_t windAltFL);

}  // namespace vp
