// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan options dialog's rules: its four limit sliders, the ProFlight message time and
// the weather type, read from the settings clamped to the controls' ranges and stored back.
#pragma once

#include <array>
#include <cstdint>

#include "core/start/program_settings.h"

namespace vp {

struct PlanOptionSlider {
    float FlightPlannerSettings::*Field;
    const char* Caption;
    const char* Unit;
    int Min, Max, SmallStep, LargeStep;
};
inline constexpr int kPlanOptionSliders = 4;
extern const std::array<PlanOptionSlider, kPlanOptionSliders> kPlanOptionSliderTable;

inline constexpr int kAtcTimeMin = 0;
inline constexpr int kAtcTimeMax = 30;
inline constexpr int kWeatherFs98 = 0;
inline constexpr int kWeatherFs2000 = 1;

// What the dialog's controls hold.
struct PlanOptionValues {
    std::array<int, kPlanOptionSliders> Limits{};
    int32_t EarlyTurn = 0;
    int32_t AtcTime = 0;
    int32_t WeatherType = 0;
};

// The settings as the controls show them: whole numbers within each control's range (a value
// edited by hand beyond it shows at the limit).
PlanOptionValues PlanOptionsOf(const FlightPlannerSettings& settings);
// Exit: the controls' values into the settings.
void StorePlanOptions(FlightPlannerSettings& settings, const PlanOptionValues& values);

}  // namespace vp
