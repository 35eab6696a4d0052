// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/options/weather_scales.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/text/number_format.h"
#include "core/units/weather_units.h"

namespace vp {

namespace {

// Builds the full set of ranges, values and captions for one switch of the weather controls,
// without touching a window. SwitchWeatherScales takes the old values to be in the opposite units,
// so metric values passed with metric true would be converted a second time. Gauge values are
// converted directly, while the two text boxes go through ConvertBox, which parses them with
// NumberIn and hands back text that is not a number as it was.
constexpr float kMinInHg = 29;
constexpr float kMaxInHg = 31;
constexpr float kMinCelsius = -40;
constexpr float kMaxCelsius = 50;
constexpr float kCelsiusStep = 10;
constexpr float kFahrenheitStep = 20;
constexpr GaugeScale kImperialPressure{2900, 3100, 25};  // hundredths of an inch
// Captions 2 to 6 of the pressure gauge, in inches.
constexpr std::array<double, 5> kQnhMarks{29, 29.5, 30, 30.5, 31};
// The visibility gauge's ends: 1/8 and 150 statute miles.
constexpr double kVisibilityMinMetres = 91.4399970739201;
constexpr double kVisibilityMaxMetres = 241401.6;

// The literal is split because a hex escape takes in every hex digit that follows, and both C and
// F are hex digits: unsplit, the letter would become part of the escape.
const char* const kCelsius =
    "\xB0"
    "C";
const char* const kFahrenheit =
    "\xB0"
    "F";

// Patterns "###0" and "#000": whole numbers, halves away from zero.
std::string Whole(double value, int minDigits) {
    return FormatWhole(std::llround(value), minDigits);
}
// Pattern "00.00".
std::string Inches(double value) {
    return (value < 0 ? "-" : "") + FormatDecimal(value, 2, 2, 2);
}

// The number in a text box, when the whole text (blanks aside) is one.
std::optional<double> NumberIn(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ') ++end;
    // strtod stops at the first character it cannot use, so "29.92 in" leaves the "i" and is
    // refused. isfinite refuses "inf" and "nan", which strtod accepts.
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

template <typename Convert>
std::string ConvertBox(const std::string& text, Convert convert) {
    const std::optional<double> v = NumberIn(text);
    return v ? convert(*v) : text;
}

}  // namespace

WeatherScaleSwitch SwitchWeatherScales(bool metric, const PlanWeatherValues& old) {
    WeatherScaleSwitch s;
    if (metric) {
        // Rounded to whole numbers, the ends read "91 m" and "241 km".
        s.VisibilityCaptions = {Whole(kVisibilityMinMetres, 1) + " m",
                                Whole(kVisibilityMaxMetres / 1000, 1) + " km"};
        s.Temperature = {kMinCelsius, kMaxCelsius, kCelsiusStep};
        s.TemperatureCaption = kCelsius;
        s.TemperatureValue = FahrenheitToCelsius(old.Temperature);
        // The ends mark the same pressures as the imperial gauge, about 982 to 1050 mb, which
        // makes the step about 6.8.
        const float low = InHgToMb(kMinInHg);
        const float high = InHgToMb(kMaxInHg);
        s.Pressure = {low, high, (high - low) / 10};
        s.PressureCaptions[0] = "Mb";
        // The imperial gauge holds hundredths of an inch: 2992 becomes 29.92 and then about 1013
        // mb. The text box already holds inches, so its conversion does not divide.
        s.PressureValue = InHgToMb(old.Pressure / 100.0);
        s.PressureCaptions[1] = Whole(s.PressureValue, 3);
        for (size_t i = 0; i < kQnhMarks.size(); ++i)
            s.PressureCaptions[i + 2] = Whole(InHgToMb(kQnhMarks[i]), 3);
        s.TempAtMsl =
            ConvertBox(old.TempAtMsl, [](double f) { return Whole(FahrenheitToCelsius(f), 1); });
        s.PressAtMsl = ConvertBox(old.PressAtMsl, [](double in) { return Whole(InHgToMb(in), 3); });
        s.TempUnit = kCelsius;
        s.PressUnit = "Mb";
    } else {
        s.VisibilityCaptions = {"1/8 SM", "150 SM"};
        // -40 is the same in both scales, and 50 becomes 122.
        s.Temperature = {CelsiusToFahrenheit(kMinCelsius), CelsiusToFahrenheit(kMaxCelsius),
                         kFahrenheitStep};
        s.TemperatureCaption = kFahrenheit;
        s.TemperatureValue = CelsiusToFahrenheit(old.Temperature);
        s.Pressure = kImperialPressure;
        s.PressureCaptions[0] = "Hg";
        // The caption shows inches but the gauge takes hundredths: 1013.25 mb gives "29.92" and a
        // value of about 2992.
        const float inches = MbToInHg(old.Pressure);
        s.PressureCaptions[1] = Inches(inches);
        s.PressureValue = inches * 100;
        for (size_t i = 0; i < kQnhMarks.size(); ++i)
            s.PressureCaptions[i + 2] = Inches(kQnhMarks[i]);
        s.TempAtMsl =
            ConvertBox(old.TempAtMsl, [](double c) { return Whole(CelsiusToFahrenheit(c), 1); });
        s.PressAtMsl = ConvertBox(old.PressAtMsl, [](double mb) { return Inches(MbToInHg(mb)); });
        s.TempUnit = kFahrenheit;
        s.PressUnit = "Hg";
    }
    return s;
}

}  // namespace vp
