// Cloud-type limits, the rules that keep cloud and wind layers inside them and clear of their
// neighbours, the conversion between the two weather models, and flight levels in metres.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "weather/area_weather.h"

namespace vp {

inline constexpr int kCloudTypeCount = 12;  // codes 0 "none" .. 11 "userdefined"
extern const std::array<const char*, kCloudTypeCount> kCloudTypeNames;

// Working limits of one cloud layer (metres, flight levels for MinFL and MaxFL).
struct CloudLayerLimits {
    int16_t MinBase = 0, MaxBase = 0;
    int16_t MinThickness = 0, MaxThickness = 0;
    int16_t MinFL = 0, MaxFL = 0;
};
using CloudLimitsArray = std::array<CloudLayerLimits, kCloudLayers>;

// FL x 0.3048 x 100 (single precision), to the nearest Integer, halves to even.
int16_t FlightLevelToMetres(int32_t flightLevel);
// (metres x 3.28084 + 50) to a Long, then divided by 100 toward zero.
int16_t MetresToFlightLevel(int32_t metres);

// Base and thickness limits of a type in a layer. With typeSpecific false and the edited
// record in model 1 every type gets the wide limits; otherwise the model 0 table. A code
// outside 0..11 leaves the limits as they are. MinFL and MaxFL are not touched.
void GetCloudTypeLimits(int32_t type, int layer, CloudLayerLimits& limits, bool typeSpecific,
                        int32_t editedModel);
// GetCloudTypeLimits followed by MinFL and MaxFL from the base and thickness limits.
void GetCloudLayerLimits(int32_t type, int layer, CloudLayerLimits& limits, bool typeSpecific,
                         int32_t editedModel);

struct ValueRange {
    int16_t middle = 0;  // the default value for turbulence
    int16_t low = 0, high = 0, step = 1;
};
ValueRange GetCloudCoverRange(int32_t type, bool typeSpecific, int32_t editedModel);
ValueRange GetCloudTurbulenceRange(int32_t type, bool typeSpecific, int32_t editedModel);

int16_t ClampToRange(int16_t value, int16_t low, int16_t high);

// Pointer kinds of the cloud profile: 0 base of an outer layer, 1 base of the middle layer,
// 3 top of an outer layer, 4 top of the middle layer.
void SetWeatherLayerValue(AreaWeather& a, int kind, int16_t metres, int layer,
                          const CloudLimitsArray& limits);
void LimitHighestCloudBase(AreaWeather& a, int16_t& value, const CloudLayerLimits& l);
void LimitCloudBase(AreaWeather& a, int layer, int16_t& value, const CloudLayerLimits& l);
void LimitCloudTop(AreaWeather& a, int layer, int16_t& value, const CloudLayerLimits& l);
void LimitLowestCloudTop(AreaWeather& a, int16_t& value, const CloudLayerLimits& l);

// Model 1: layers stay one above the other.
void ClampLayerToNeighbours(const AreaWeather& a, int layer, int16_t& base, int16_t& top);
void SetCloudLayerBase(AreaWeather& a, int layer, int32_t flightLevel, const CloudLayerLimits& l);
void SetCloudLayerTop(AreaWeather& a, int layer, int32_t flightLevel, const CloudLayerLimits& l);

// The next present wind layer below (step +1) or above (step -1); -1 when none.
int FindWindLayerNeighbour(const AreaWeather& a, int layer, int step);
// kind 2: a base; any other kind: a top.
void LimitWindLayerAltitude(const AreaWeather& a, int kind, int16_t& metres, int layer);

// Converts the layers to another model; WeatherModel itself is left for the caller to set.
void ConvertWeatherRecord(AreaWeather& a, int32_t model);
void WeatherToModelZero(AreaWeather& a);
void WeatherToModelOne(AreaWeather& a);

}  // namespace vp
