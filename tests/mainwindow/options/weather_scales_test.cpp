// SPDX-License-Identifier: GPL-3.0-or-later
// The switch of the plan window's weather controls between imperial and metric scales.
#include "mainwindow/options/weather_scales.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(WeatherScales, ImperialToMetricPressureAt2992) {
    PlanWeatherValues old;
    old.Pressure = 2992;  // 29.92 inHg
    const WeatherScaleSwitch s = SwitchWeatherScales(true, old);
    EXPECT_NEAR(s.PressureValue, 1013.0, 0.05);
    // Caption 1 repeats the gauge value as text, rounded to whole millibars: 29.92 inHg gives
    // about 1013.
    EXPECT_EQ(s.PressureCaptions[1], "1013");
}

// 15 * 9 / 5 + 32 = 59 degrees F. The pressure goes back from 1013 to about 2992, since the
// imperial gauge counts hundredths of an inch while its caption reads 29.92.
TEST(WeatherScales, MetricToImperialTemperatureAt15) {
    PlanWeatherValues old;
    old.Temperature = 15;
    old.Pressure = 1013;
    const WeatherScaleSwitch s = SwitchWeatherScales(false, old);
    EXPECT_FLOAT_EQ(s.TemperatureValue, 59);
    EXPECT_EQ(s.PressureCaptions[1], "29.92");
    EXPECT_NEAR(s.PressureValue, 2992.0, 0.05);
}

// The expected scales after a switch in one direction; metric is the scale switched to, not the
// one left.
struct ScaleCase {
    const char* name;
    bool metric;
    std::array<const char*, 2> visibility;
    GaugeScale temperature;
    const char* temperatureCaption;
    GaugeScale pressure;
    std::array<const char*, 7> pressureCaptions;  // caption 1 for a gauge at 2992 / 1013
    const char* tempUnit;
    const char* pressUnit;
};

TEST(WeatherScales, RangesStepsAndCaptionsOfBothDirections) {
    const ScaleCase cases[] = {
        {"metric",
         true,
         {"91 m", "241 km"},
         {-40, 50, 10},
         "\xB0"
         "C",
         {981.8516f, 1049.5655f, 6.7714f},
         {"Mb", "1013", "982", "999", "1016", "1033", "1050"},
         "\xB0"
         "C",
         "Mb"},
        {"imperial",
         false,
         {"1/8 SM", "150 SM"},
         {-40, 122, 20},
         "\xB0"
         "F",
         {2900, 3100, 25},
         {"Hg", "29.92", "29.00", "29.50", "30.00", "30.50", "31.00"},
         "\xB0"
         "F",
         "Hg"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlanWeatherValues old;
        // The input is in the scale being left, so the metric case starts from 2992 and the
        // imperial one from 1013.
        old.Pressure = c.metric ? 2992 : 1013;
        const WeatherScaleSwitch s = SwitchWeatherScales(c.metric, old);
        EXPECT_EQ(s.VisibilityCaptions[0], c.visibility[0]);
        EXPECT_EQ(s.VisibilityCaptions[1], c.visibility[1]);
        EXPECT_NEAR(s.Temperature.Minimum, c.temperature.Minimum, 1e-3);
        EXPECT_NEAR(s.Temperature.Maximum, c.temperature.Maximum, 1e-3);
        EXPECT_NEAR(s.Temperature.Step, c.temperature.Step, 1e-3);
        EXPECT_EQ(s.TemperatureCaption, c.temperatureCaption);
        // The metric ends are 2900 and 3100 converted. The range of 67.714 is divided into ten
        // steps of 6.7714, the imperial 200 into eight of 25.
        EXPECT_NEAR(s.Pressure.Minimum, c.pressure.Minimum, 1e-2);
        EXPECT_NEAR(s.Pressure.Maximum, c.pressure.Maximum, 1e-2);
        EXPECT_NEAR(s.Pressure.Step, c.pressure.Step, 1e-2);
        // Caption 0 is the unit, 1 the gauge value, and 2 to 6 mark the scale at quarters: 981.85
        // + 16.93 = 998.78, shown as 999.
        for (size_t i = 0; i < c.pressureCaptions.size(); ++i)
            EXPECT_EQ(s.PressureCaptions[i], c.pressureCaptions[i]) << "caption " << i;
        EXPECT_EQ(s.TempUnit, c.tempUnit);
        EXPECT_EQ(s.PressUnit, c.pressUnit);
    }
}

// Texts of the two boxes before and after a switch; the gauges keep their default values here.
struct BoxCase {
    const char* name;
    bool metric;
    const char* temp;
    const char* press;
    const char* newTemp;
    const char* newPress;
};

// A text is converted only if all of it is a number: -4 becomes (-4 - 32) / 1.8 = -20, and 30
// becomes 1015.7, shown as 1016. A text such as 15C stays as typed, even though it begins with a
// number.
TEST(WeatherScales, TextBoxesConvertOnlyNumbers) {
    const BoxCase cases[] = {
        {"to metric", true, "59", "29.92", "15", "1013"},
        {"to imperial", false, "15", "1013", "59", "29.92"},
        {"negative to metric", true, "-4", "30", "-20", "1016"},
        {"not numbers", true, "warm", "", "warm", ""},
        {"half a number", false, "15C", "1013 mb", "15C", "1013 mb"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlanWeatherValues old;
        old.TempAtMsl = c.temp;
        old.PressAtMsl = c.press;
        const WeatherScaleSwitch s = SwitchWeatherScales(c.metric, old);
        EXPECT_EQ(s.TempAtMsl, c.newTemp);
        EXPECT_EQ(s.PressAtMsl, c.newPress);
    }
}

}  // namespace
}  // namespace vp
