// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_layers.h"

#include <algorithm>
#include <cmath>

#include "core/units/length_units.h"

namespace vp {

// Keeps cloud and wind layers within their height limits and clouds within cover and turbulence
// ranges, and converts a weather record between models 0 and 1. Most model 0 limits come from one
// table of cloud types. The cloud Limit functions correct a proposed height in metres and may
// shift the layer's opposite edge; SetWeatherLayerValue then stores the result. Layer 0 is the
// highest and layer 2 the lowest, and type 0 marks a layer as absent. Both conversions edit the
// record in place: the one to model 0 clamps to the table, the one to model 1 uses its type
// mapping and separates overlapping layers.
const std::array<const char*, kCloudTypeCount> kCloudTypeNames = {
    "none",          "Cirrus",       "CirroStratus", "CirroCumulus", "AltoStratus",  "AltoCumulus",
    "StratoCumulus", "NimboStratus", "Stratus",      "Cumulus",      "CumuloNimbus", "userdefined"};

namespace {

// The model 0 row of each cloud type.
struct CloudTypeRow {
    // Bases and thicknesses are metres; maxBase plus maxThickness is the greatest top, from which
    // GetCloudLayerLimits derives MaxFL.
    int16_t minBase, maxBase;
    int16_t minThickness, maxThickness;
    int16_t minCover, maxCover;
    int16_t minTurbulence, maxTurbulence, turbulenceStep;
    // The type WeatherToModelOne puts in place of this one. The mapping cannot be undone, as
    // several types share a target: AltoStratus and Stratus both become 8. A nonzero type must not
    // map to 0, or its layer would vanish.
    int16_t modelOneType;
};

// Type 0 and the upper-layer base of type 11 are handled apart (they depend on the layer).
constexpr CloudTypeRow kCloudTypes[kCloudTypeCount] = {
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0},                   // none
    {4800, 14000, 3, 100, 0, 2, 0, 18, 3, 1},         // Cirrus
    {4800, 14000, 3, 5, 7, 8, 0, 18, 3, 8},           // CirroStratus
    {4800, 14000, 5, 300, 2, 6, 36, 108, 6, 9},       // CirroCumulus
    {1800, 7000, 15, 300, 7, 8, 0, 18, 3, 8},         // AltoStratus
    {1800, 7000, 30, 1000, 2, 6, 36, 108, 6, 9},      // AltoCumulus
    {100, 1500, 100, 1000, 2, 8, 36, 108, 6, 9},      // StratoCumulus
    {100, 1500, 300, 1200, 2, 6, 0, 18, 3, 8},        // NimboStratus
    {100, 1500, 30, 600, 4, 8, 0, 18, 3, 8},          // Stratus
    {100, 1500, 100, 5000, 2, 8, 36, 108, 6, 9},      // Cumulus
    {100, 6000, 1500, 9000, 9, 11, 146, 255, 6, 10},  // CumuloNimbus
    {100, 4000, 100, 10000, 0, 8, 0, 255, 11, 11},    // userdefined
};

constexpr int kCumuloNimbus = 10;
constexpr int kUserDefined = 11;
// Lies above kModelOneLimit, so an absent upper layer's limits are over any base allowed to a
// present one.
constexpr int16_t kAbsentUpperLayerBase = 15112;
constexpr int16_t kAbsentLayerBase = -1000;
constexpr int16_t kModelOneLimit = 14113;
// The same height as FlightLevelToMetres(463): 463 x 30.48 = 14112.24, rounded to 14112.
constexpr int16_t kHighestTop = 14112;

bool ValidType(int32_t type) {
    return type >= 0 && type < kCloudTypeCount;
}

// Saturates rather than wraps: 40000 becomes 32767. Height sums are made in 32 bits and narrowed
// here.
int16_t ToInteger(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

bool Present(const AreaWeather& a, int layer) {
    return a.CloudType[layer] != 0;
}

// The first present layer from `from` in steps of `step` inside 0..2, or -1.
int NextPresentLayer(const AreaWeather& a, int from, int step) {
    for (int j = from; j >= 0 && j < kCloudLayers; j += step)
        if (Present(a, j)) return j;
    return -1;
}

// Halves go to the even number in the default rounding mode: 1000 and 1001 give 1000, 1001 and
// 1002 give 1002.
int16_t RoundedAverage(int32_t x, int32_t y) {
    return ToInteger(static_cast<int32_t>(std::nearbyint((x + y) / 2.0)));
}

}  // namespace

int16_t FlightLevelToMetres(int32_t flightLevel) {
    float metres = static_cast<float>(flightLevel) * kFeetToMetresSingle * 100.0f;
    return ToInteger(static_cast<int32_t>(std::nearbyint(metres)));
}

// The added 50 feet make the truncating division round to the nearest level: 100 m is 328 ft, with
// 50 more 378, so level 3. That level converts back to 91 m, so a round trip can lose metres.
int16_t MetresToFlightLevel(int32_t metres) {
    auto feet = static_cast<int32_t>(std::nearbyint(metres * kMetresToFeet + 50.0));
    return ToInteger(feet / 100);
}

void GetCloudTypeLimits(int32_t type, int layer, CloudLayerLimits& l, bool typeSpecific,
                        int32_t editedModel) {
    // Tested before the model, so an absent layer gets the same limits in both.
    if (type == 0) {
        l.MinBase = l.MaxBase = layer == 0 ? kAbsentUpperLayerBase : kAbsentLayerBase;
        l.MinThickness = l.MaxThickness = 0;
        return;
    }
    if (!typeSpecific && editedModel == kWeatherModelFs2000) {
        l.MinBase = 100;
        l.MaxBase = kModelOneLimit;
        l.MinThickness = 100;
        l.MaxThickness = kModelOneLimit;
        return;
    }
    if (!ValidType(type)) return;
    const CloudTypeRow& row = kCloudTypes[type];
    l.MinBase = row.minBase;
    // In the upper layer userdefined may start as high as 14000 m; in the other two the table's
    // 4000 m holds.
    l.MaxBase = type == kUserDefined && layer == 0 ? int16_t{14000} : row.maxBase;
    l.MinThickness = row.minThickness;
    l.MaxThickness = row.maxThickness;
}

void GetCloudLayerLimits(int32_t type, int layer, CloudLayerLimits& l, bool typeSpecific,
                         int32_t editedModel) {
    GetCloudTypeLimits(type, layer, l, typeSpecific, editedModel);
    l.MinFL = MetresToFlightLevel(l.MinBase);
    // The sum is an int and cannot overflow: the wide limits give 14113 + 14113 = 28226 m, level
    // 926. Cirrus gives 14000 + 100 = 14100 m, level 463.
    l.MaxFL = MetresToFlightLevel(l.MaxBase + l.MaxThickness);
}

ValueRange GetCloudCoverRange(int32_t type, bool typeSpecific, int32_t editedModel) {
    ValueRange r;
    if (!typeSpecific && editedModel == kWeatherModelFs2000) {
        r.low = 1;
        r.high = 8;
    } else if (ValidType(type)) {
        r.low = kCloudTypes[type].minCover;
        r.high = kCloudTypes[type].maxCover;
    }
    r.step = 1;
    // Integer division drops the half: 7 to 8 gives 7, 2 to 8 gives 5.
    r.middle = static_cast<int16_t>((r.low + r.high) / 2);
    return r;
}

ValueRange GetCloudTurbulenceRange(int32_t type, bool typeSpecific, int32_t editedModel) {
    ValueRange r;
    if (!typeSpecific && editedModel == kWeatherModelFs2000) {
        if (type == 0) {
            // The braces fill middle, low, high and step in that order.
            r = {0, 0, 1, 1};
        } else if (type == kCumuloNimbus) {
            r = {0, 146, 255, 6};
        } else {
            r = {0, 0, 255, 11};
        }
    } else if (ValidType(type)) {
        const CloudTypeRow& row = kCloudTypes[type];
        r = {0, row.minTurbulence, row.maxTurbulence, row.turbulenceStep};
    }
    r.middle = r.low;  // the default is the low end
    return r;
}

int16_t ClampToRange(int16_t value, int16_t low, int16_t high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// A later step overrides an earlier one, so their order ranks the limits: highest base, top of the
// lowest layer, own top less the least thickness, and last the lowest flight level.
void LimitHighestCloudBase(AreaWeather& a, int16_t& value, const CloudLayerLimits& l) {
    int32_t v = value;
    v = std::min<int32_t>(v, l.MaxBase);
    v = std::max<int32_t>(v, a.CloudTop[2]);
    v = std::min<int32_t>(v, a.CloudTop[0] - l.MinThickness);
    v = std::max<int32_t>(v, FlightLevelToMetres(l.MinFL));
    // Too thick a layer keeps the new base and has its top pulled down. With Cirrus (at most 100 m
    // thick), a base of 6000 under a top of 9000 brings the top to 6100.
    if (v < a.CloudTop[0] - l.MaxThickness) a.CloudTop[0] = ToInteger(v + l.MaxThickness);
    value = ToInteger(v);
}

void LimitCloudBase(AreaWeather& a, int layer, int16_t& value, const CloudLayerLimits& l) {
    int32_t v = value;
    v = std::min<int32_t>(v, l.MaxBase);
    v = std::min<int32_t>(v, a.CloudTop[layer] - l.MinThickness);
    // The floor is MinFL in metres, which may lie a little under MinBase: for Cirrus 4800 m
    // becomes level 157, or 4785 m.
    v = std::max<int32_t>(v, FlightLevelToMetres(l.MinFL));
    if (v < a.CloudTop[layer] - l.MaxThickness) a.CloudTop[layer] = ToInteger(v + l.MaxThickness);
    value = ToInteger(v);
}

// Mirrors LimitCloudBase: the proposed top wins, and the base is pulled up when the layer would be
// too thick.
void LimitCloudTop(AreaWeather& a, int layer, int16_t& value, const CloudLayerLimits& l) {
    int32_t v = value;
    v = std::max<int32_t>(v, a.CloudBase[layer] + l.MinThickness);
    v = std::min<int32_t>(v, FlightLevelToMetres(l.MaxFL));
    if (v > a.CloudBase[layer] + l.MaxThickness) a.CloudBase[layer] = ToInteger(v - l.MaxThickness);
    value = ToInteger(v);
}

void LimitLowestCloudTop(AreaWeather& a, int16_t& value, const CloudLayerLimits& l) {
    int32_t v = value;
    // Only the upper layer bounds this top. The middle one is left out because in model 0 a
    // thunderstorm may overlap the lower layer.
    if (a.CloudType[0] > 0) v = std::min<int32_t>(v, a.CloudBase[0]);
    v = std::max<int32_t>(v, a.CloudBase[2] + l.MinThickness);
    v = std::min<int32_t>(v, FlightLevelToMetres(l.MaxFL));
    if (v > a.CloudBase[2] + l.MaxThickness) a.CloudBase[2] = ToInteger(v - l.MaxThickness);
    value = ToInteger(v);
}

// Kinds 0 and 3 are meant for layers 0 and 2; kinds 1 and 4 work on layer 1 whatever layer is
// passed. Other kinds change nothing.
void SetWeatherLayerValue(AreaWeather& a, int kind, int16_t value, int layer,
                          const CloudLimitsArray& limits) {
    if (layer < 0 || layer >= kCloudLayers) return;
    switch (kind) {
        case 0:
            if (layer == 0)
                LimitHighestCloudBase(a, value, limits[0]);
            else
                LimitCloudBase(a, 2, value, limits[2]);
            a.CloudBase[layer] = value;
            break;
        case 1:
            LimitCloudBase(a, 1, value, limits[1]);
            a.CloudBase[1] = value;
            break;
        case 3:
            if (layer == 0)
                LimitCloudTop(a, 0, value, limits[0]);
            else
                LimitLowestCloudTop(a, value, limits[2]);
            a.CloudTop[layer] = value;
            break;
        case 4:
            LimitCloudTop(a, 1, value, limits[1]);
            a.CloudTop[1] = value;
            break;
        default:
            break;
    }
}

// Corrects only the base and top passed in, not the record. Absent layers are skipped, so layer 0
// may be bounded directly by layer 2.
void ClampLayerToNeighbours(const AreaWeather& a, int layer, int16_t& base, int16_t& top) {
    if (layer < 0 || layer >= kCloudLayers || !Present(a, layer)) return;
    int lower = NextPresentLayer(a, layer + 1, +1);
    int upper = NextPresentLayer(a, layer - 1, -1);
    if (lower >= 0) base = std::max(base, a.CloudTop[lower]);
    if (upper >= 0) top = std::min(top, a.CloudBase[upper]);
}

void SetCloudLayerBase(AreaWeather& a, int layer, int32_t flightLevel, const CloudLayerLimits& l) {
    if (layer < 0 || layer >= kCloudLayers) return;
    if (flightLevel < l.MinFL || flightLevel > l.MaxFL) return;
    // Whole flight levels step 30 m: the lowest one may lie under the type's lowest base.
    int16_t m =
        std::max<int16_t>(FlightLevelToMetres(flightLevel), std::max<int16_t>(l.MinBase, 0));
    int lower = NextPresentLayer(a, layer + 1, +1);
    if (lower >= 0) m = std::max(m, a.CloudTop[lower]);
    // Applied last so that the base cannot end above the layer's own top, even when the lower
    // neighbour reaches higher.
    m = std::min(m, a.CloudTop[layer]);
    a.CloudBase[layer] = m;
}

void SetCloudLayerTop(AreaWeather& a, int layer, int32_t flightLevel, const CloudLayerLimits& l) {
    if (layer < 0 || layer >= kCloudLayers) return;
    if (flightLevel < l.MinFL || flightLevel > l.MaxFL) return;
    int16_t m = FlightLevelToMetres(flightLevel);
    int upper = NextPresentLayer(a, layer - 1, -1);
    if (upper >= 0) m = std::min(m, a.CloudBase[upper]);
    m = std::max(m, a.CloudBase[layer]);
    a.CloudTop[layer] = m;
}

// The search starts beside the given layer, which is not tested itself.
int FindWindLayerNeighbour(const AreaWeather& a, int layer, int step) {
    for (int j = layer + step; j >= 0 && j < kWindLayers; j += step)
        if (a.WindPresent[j] != 0) return j;
    return -1;
}

void LimitWindLayerAltitude(const AreaWeather& a, int kind, int16_t& value, int layer) {
    if (layer < 0 || layer >= kWindLayers) return;
    if (kind == 2) {
        if (layer == kSurfaceWind) {
            value = 0;
            return;
        }
        value = std::min(value, a.WindTop[layer]);
        int below = FindWindLayerNeighbour(a, layer, +1);
        // With no wind layer below, the floor is level 10, or 305 m. The neighbour's bound is
        // applied after the layer's own top and so outranks it.
        int16_t floor = below >= 0 ? a.WindTop[below] : FlightLevelToMetres(10);
        value = std::max(value, floor);
    } else {
        value = std::max(value, a.WindBase[layer]);
        int above = FindWindLayerNeighbour(a, layer, -1);
        int16_t ceiling = above >= 0 ? a.WindBase[above] : FlightLevelToMetres(463);
        value = std::min(value, ceiling);
    }
}

// Callers must set WeatherModel afterwards: a second conversion to model 0 would rescale a storm's
// cover of 10 to 10 / 3 + 9 = 12, clamped to 11.
void ConvertWeatherRecord(AreaWeather& a, int32_t model) {
    if (a.WeatherModel == model) return;
    if (model == kWeatherModelFs98)
        WeatherToModelZero(a);
    else if (model == kWeatherModelFs2000)
        WeatherToModelOne(a);
}

void WeatherToModelZero(AreaWeather& a) {
    // Model 0 knows only a thunderstorm in the middle.
    if (a.CloudType[1] == kCumuloNimbus) {
        // Maps cover 1..8 onto the storm's 9..11: 1 gives 9, 3 gives 10, 8 gives 11.
        a.CloudCover[1] = static_cast<int16_t>(a.CloudCover[1] / 3 + 9);
        a.CloudTurbulence[1] = std::max<int16_t>(a.CloudTurbulence[1], 146);
    } else {
        a.CloudType[1] = 0;
    }
    CloudLimitsArray limits{};
    for (int i = 0; i < kCloudLayers; ++i) {
        ValueRange cover = GetCloudCoverRange(a.CloudType[i], true, kWeatherModelFs98);
        ValueRange turbulence = GetCloudTurbulenceRange(a.CloudType[i], true, kWeatherModelFs98);
        a.CloudCover[i] = ClampToRange(a.CloudCover[i], cover.low, cover.high);
        a.CloudTurbulence[i] = ClampToRange(a.CloudTurbulence[i], turbulence.low, turbulence.high);
        GetCloudLayerLimits(a.CloudType[i], i, limits[i], true, kWeatherModelFs98);
    }
    for (int i = 0; i < kCloudLayers; ++i) {
        if (!Present(a, i)) continue;
        // i % 2 picks the kind: 0 and 3 for the outer layers, 1 and 4 for the middle. The base
        // goes first, and the top is read afterwards because limiting the base may have moved it.
        SetWeatherLayerValue(a, i % 2, a.CloudBase[i], i, limits);
        SetWeatherLayerValue(a, i % 2 + 3, a.CloudTop[i], i, limits);
    }
}

void WeatherToModelOne(AreaWeather& a) {
    // Spreads storm cover over the 1..8 scale: 9, 10 and 11 become 1, 4 and 7, which
    // WeatherToModelZero turns back into 9, 10 and 11.
    if (a.CloudCover[1] > 8) a.CloudCover[1] = static_cast<int16_t>(a.CloudCover[1] * 3 - 26);
    a.CloudCover[0] = std::max<int16_t>(a.CloudCover[0], 1);
    a.CloudCover[2] = std::max<int16_t>(a.CloudCover[2], 1);
    for (auto& type : a.CloudType)
        if (ValidType(type)) type = kCloudTypes[type].modelOneType;

    // Model 0 lets the thunderstorm overlap the lower layer; model 1 stacks the layers, so an
    // overlapping pair meets at the middle of the overlap.
    int32_t thickness = 0;
    if (Present(a, 1) && Present(a, 2) && a.CloudBase[1] < a.CloudTop[2]) {
        // Taken before the base moves, since the last step may need it to rebuild the storm's top.
        thickness = a.CloudTop[1] - a.CloudBase[1];
        // A storm from 1000 to 5000 over a layer from 500 to 2000 meets it at 1500.
        int16_t meet = RoundedAverage(a.CloudBase[1], a.CloudTop[2]);
        a.CloudBase[1] = meet;
        a.CloudTop[2] = meet;
        // A lower layer left with its top below its base has no room under the storm.
        if (a.CloudTop[2] < a.CloudBase[2]) a.CloudType[2] = 0;
    }

    if (Present(a, 1) && Present(a, 0) && a.CloudBase[0] < a.CloudTop[1]) {
        int16_t meet = RoundedAverage(a.CloudBase[0], a.CloudTop[1]);
        a.CloudBase[0] = meet;
        a.CloudTop[1] = meet;
    }
    // Raising the base to the meeting point can carry it past a thin layer's top; the layer then
    // has zero thickness.
    a.CloudTop[0] = std::max(a.CloudTop[0], a.CloudBase[0]);

    // Happens when the meeting point lies above the storm's top: 1000 to 2500 against a lower top
    // of 5000 meets at 3000. Under an upper layer the storm is dropped; otherwise it regains its
    // 1500 m and ends at 4500.
    if (a.CloudTop[1] < a.CloudBase[1]) {
        if (Present(a, 0))
            a.CloudType[1] = 0;
        else
            a.CloudTop[1] = ToInteger(std::min<int32_t>(a.CloudBase[1] + thickness, kHighestTop));
    }
}

}  // namespace vp
