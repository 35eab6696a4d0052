// SPDX-License-Identifier: GPL-3.0-or-later
// The switch of the flight-plan window's weather controls between imperial scales (Fahrenheit,
// hundredths of an inch of mercury, statute miles) and metric ones (Celsius, hectopascal,
// metres and kilometres). The engine computes every new range, value and caption; the plan
// window only sets them. Texts are 8-bit (the degree sign is 0xB0).
#pragma once

#include <array>
#include <string>

namespace vp {

// The plan window's weather values read before the switch.
struct PlanWeatherValues {
    float Temperature = 0;   // LG_Tempr value
    float Pressure = 0;      // LG_QNH value (hundredths of an inch or hectopascal)
    std::string TempAtMsl;   // T_TempAtMSL
    std::string PressAtMsl;  // T_PressAtMSL
};

struct GaugeScale {
    float Minimum = 0;
    float Maximum = 0;
    float Step = 0;
};

inline constexpr int kQnhCaptionCount = 7;

// Everything the plan window sets after the switch.
struct WeatherScaleSwitch {
    std::array<std::string, 2> VisibilityCaptions;  // LG_VbValue captions 0 and 1
    GaugeScale Temperature;                         // LG_Tempr
    std::string TemperatureCaption;
    float TemperatureValue = 0;
    GaugeScale Pressure;                                         // LG_QNH
    std::array<std::string, kQnhCaptionCount> PressureCaptions;  // by caption number
    float PressureValue = 0;
    std::string TempAtMsl;   // unchanged when it was not a number
    std::string PressAtMsl;  // unchanged when it was not a number
    std::string TempUnit;    // L_CalcTempUnit
    std::string PressUnit;   // L_CalcPressUnit
};

// The controls for the new scales (metric true: Celsius, hectopascal, metres) from the
// values shown in the old ones.
WeatherScaleSwitch SwitchWeatherScales(bool metric, const PlanWeatherValues& old);

}  // namespace vp
