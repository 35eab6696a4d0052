// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/cloud_options.h"

#include "weather/area_weather.h"

namespace vp {

namespace {

// Serves the cloud type choices of each layer from constant tables and tells whether a choice can
// be picked in a weather model. An entry's index is the layer times 20 plus its type, so type 10
// in layer 1 has index 30. The spans handed out view static arrays, so they stay valid for the
// whole run.
constexpr CloudOption kUpper[] = {
    {0, 0, "none"},         {11, 11, "userdefined"}, {1, 1, "Cirrus"},     {3, 3, "CirroCumulus"},
    {2, 2, "CirroStratus"}, {4, 4, "AltoStratus"},   {5, 5, "AltoCumulus"}};
// Model 0 knows only a thunderstorm layer in the middle.
constexpr CloudOption kMiddle[] = {{30, 10, "CumuloNimbus"},
                                   {20, 0, "none"},
                                   {21, 1, "Cirrus", true},
                                   {28, 8, "Stratus", true},
                                   {29, 9, "Cumulus", true}};
constexpr CloudOption kLower[] = {{40, 0, "none"},          {51, 11, "userdefined"},
                                  {44, 4, "AltoStratus"},   {45, 5, "AltoCumulus"},
                                  {46, 6, "StratoCumulus"}, {47, 7, "NimboStratus"},
                                  {48, 8, "Stratus"},       {49, 9, "Cumulus"}};

}  // namespace

std::span<const CloudOption> CloudOptionsOf(int layer) {
    switch (layer) {
        case 0:
            return kUpper;
        case 1:
            return kMiddle;
        case 2:
            return kLower;
        default:
            // Any other layer number gives an empty span, so a loop over it simply runs zero
            // times.
            return {};
    }
}

bool CloudOptionEnabled(const CloudOption& option, int32_t model) {
    // An option without the mark passes in every model.
    return !option.ModelOneOnly || model == kWeatherModelFs2000;
}

}  // namespace vp
