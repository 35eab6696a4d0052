// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/calculator.h"

#include <algorithm>
#include <cmath>

#include "core/store/number_text.h"
#include "core/text/number_format.h"
#include "flightplan/atmosphere.h"
#include "platform/system_beep.h"

namespace vp {

namespace {

// The physical range of the calculator's inputs; beyond it the atmosphere and the flow
// relations give no meaningful numbers (1e6 thousand feet gave Mach 1,048,576, 3e9 kt true an
// indicated speed of 693,610,816 kt) and the input is invalid like letters.
// The altitudes are those the spins reach.
constexpr double kMaxAltitudeFt = 99000;
// Sea-level temperatures beyond any weather the standard lapse is meant for.
constexpr double kMinSeaLevelCelsius = -100, kMaxSeaLevelCelsius = 100;
// Sea-level pressures up to about twice the standard one; 0 is taken (stored as 1).
constexpr double kMaxSeaLevelHpa = 2000;
// The compressible-flow relations are those of a perfect gas, which air stops being near
// Mach 5: every speed row (its Mach at the altitude) stays within it.
constexpr double kMaxMach = 5;

bool InRange(double v, double low, double high) {
    return v >= low && v <= high;
}

// "###0": a whole number, halves away from zero, no "-0".
std::string Whole(double v) {
    const std::string digits = FormatDecimal(std::fabs(v), 1, 0, 0);
    return (v < 0 && digits != "0" ? "-" : "") + digits;
}

// "00.00" and "#0.000".
std::string Hundredths(double v) {
    return (v < 0 ? "-" : "") + FormatDecimal(std::fabs(v), 2, 2, 2);
}
std::string Thousandths(double v) {
    return (v < 0 ? "-" : "") + FormatDecimal(std::fabs(v), 1, 3, 3);
}

bool Number(const std::string& text, double& value) {
    return ParseNumberText(text, &value) && std::isfinite(value);
}

}  // namespace

std::string CalcAltitudeText(double ft) {
    const long long whole = std::llround(ft);
    return " " + FormatWhole(whole / 1000, 2) + "." + FormatWhole(whole % 1000, 3);
}

Calculator::Calculator(bool metric) : metric_(metric) {
    Box(CalcBox::Tas) = "420";
    Box(CalcBox::Mach) = "0.74";
    Box(CalcBox::IasAtAlt) = "250";
}

void Calculator::Load() {
    Filling = true;
    Box(CalcBox::AltFt) = "00.000";
    if (metric_) {
        Box(CalcBox::TempAtMSL) = "15";
        Box(CalcBox::PressAtMSL) = "1013";
    } else {
        Box(CalcBox::TempAtMSL) = Whole(CelsiusToFahrenheit(15));
        Box(CalcBox::PressAtMSL) = Hundredths(MbToInHg(1013));
    }
    Filling = false;
    seaLevelPressure_ = 29.92f;
    AltitudeChanged();
}

void Calculator::SetMetric(bool metric) {
    if (metric == metric_) return;
    double temp = 0;
    double press = 0;
    const bool tempValid = Number(Text(CalcBox::TempAtMSL), temp);
    const bool pressValid = Number(Text(CalcBox::PressAtMSL), press);
    metric_ = metric;
    // A box holding no number keeps its text, as the weather-scale switch leaves such boxes.
    if (tempValid)
        Box(CalcBox::TempAtMSL) =
            Whole(metric ? FahrenheitToCelsius(temp) : CelsiusToFahrenheit(temp));
    if (pressValid)
        Box(CalcBox::PressAtMSL) = metric ? Whole(InHgToMb(press)) : Hundredths(MbToInHg(press));
    TemperatureChanged();
    PressureChanged();
}

void Calculator::ApplyWeatherScales(bool metric, const std::string& tempAtMsl,
                                    const std::string& pressAtMsl) {
    metric_ = metric;
    Box(CalcBox::TempAtMSL) = tempAtMsl;
    Box(CalcBox::PressAtMSL) = pressAtMsl;
    TemperatureChanged();
    PressureChanged();
}

void Calculator::SpinAltitude(int stepFt) {
    double ft = altitudeFt_ + stepFt;
    if (ft > kMaxAltitudeFt || ft < 0) {
        ft = std::clamp(ft, 0.0, kMaxAltitudeFt);
        SystemBeep();
    }
    SetText(CalcBox::AltFt, CalcAltitudeText(ft));
}

void Calculator::SetText(CalcBox box, const std::string& text) {
    Box(box) = text;
    switch (box) {
        case CalcBox::AltFt:
            AltitudeChanged();
            break;
        case CalcBox::TempAtMSL:
            TemperatureChanged();
            break;
        case CalcBox::PressAtMSL:
            PressureChanged();
            break;
        case CalcBox::Tas:
            TasChanged();
            break;
        case CalcBox::Mach:
            MachChanged();
            break;
        case CalcBox::IasAtAlt:
            IasChanged();
            break;
        default:
            break;  // result boxes are read-only
    }
}

void Calculator::Mark(bool valid, std::initializer_list<CalcBox> boxes) {
    for (CalcBox b : boxes) {
        if (valid)
            invalid_.erase(b);
        else
            invalid_.insert(b);
    }
}

void Calculator::AltitudeChanged() {
    if (Filling) return;
    double thousands = 0;
    // An altitude outside the calculator's range is invalid input, like letters.
    if (!Number(Text(CalcBox::AltFt), thousands) || !(thousands * 1000 >= 0) ||
        thousands * 1000 > kMaxAltitudeFt) {
        Mark(false, {CalcBox::AltFt});
        altitudeFt_ = 0;
        SystemBeep();
        return;
    }
    Mark(true, {CalcBox::AltFt});
    altitudeFt_ = thousands * 1000;
    TemperatureChanged();
    PressureChanged();
    RunSpeedRows();
}

void Calculator::TemperatureChanged() {
    if (Filling) return;
    double input = 0;
    const bool number = Number(Text(CalcBox::TempAtMSL), input);
    const double celsius = metric_ ? input : FahrenheitToCelsius(input);
    const double atAltitude = TemperatureAtAltitude(celsius, altitudeFt_);
    const float soundMsl = SpeedOfSound(celsius);
    const float soundAlt = SpeedOfSound(atAltitude);
    // Below absolute zero there is no speed of sound: invalid input like letters.
    if (!number || !InRange(celsius, kMinSeaLevelCelsius, kMaxSeaLevelCelsius) ||
        !std::isfinite(soundMsl) || !std::isfinite(soundAlt)) {
        Mark(false, {CalcBox::TempAtMSL, CalcBox::TempAtAlt});
        SystemBeep();
        return;
    }
    seaLevelTemp_ = static_cast<float>(celsius);
    Box(CalcBox::SoundSpdMSL) = Whole(soundMsl);
    Box(CalcBox::SoundSpdAtAlt) = Whole(soundAlt);
    Box(CalcBox::TempAtAlt) = Whole(metric_ ? atAltitude : CelsiusToFahrenheit(atAltitude));
    Mark(true, {CalcBox::TempAtMSL, CalcBox::TempAtAlt});
    RunSpeedRows();
}

void Calculator::PressureChanged() {
    if (Filling) return;
    double input = 0;
    const double maximum = metric_ ? kMaxSeaLevelHpa : MbToInHg(kMaxSeaLevelHpa);
    if (!Number(Text(CalcBox::PressAtMSL), input) || !InRange(input, 0, maximum)) {
        Mark(false, {CalcBox::PressAtMSL, CalcBox::PressAtAlt});
        SystemBeep();
        return;
    }
    const double atAltitude = PressureAtAltitude(input, altitudeFt_);
    Box(CalcBox::PressAtAlt) = metric_ ? Whole(atAltitude) : Hundredths(atAltitude);
    seaLevelPressure_ = metric_ ? MbToInHg(input) : static_cast<float>(input);
    if (seaLevelPressure_ == 0) seaLevelPressure_ = 1;  // keeps the pressure ratio defined
    RunSpeedRows();
    Mark(true, {CalcBox::PressAtMSL, CalcBox::PressAtAlt});
}

void Calculator::RunSpeedRows() {
    TasChanged();
    MachChanged();
    IasChanged();
}

void Calculator::TasChanged() {
    double tas = 0;
    const bool number = Number(Text(CalcBox::Tas), tas) && tas >= 0;
    const double mach = tas / SpeedOfSound(TemperatureAtAltitude(seaLevelTemp_, altitudeFt_));
    const double ias = number && mach <= kMaxMach ? TasToIas(tas, altitudeFt_, seaLevelTemp_) : NAN;
    if (!std::isfinite(ias)) {
        Mark(false, {CalcBox::Tas, CalcBox::Tas2Ias});
        return;
    }
    Box(CalcBox::Tas2Ias) = Whole(ias);
    Mark(true, {CalcBox::Tas, CalcBox::Tas2Ias});
}

void Calculator::MachChanged() {
    double mach = 0;
    const bool number = Number(Text(CalcBox::Mach), mach) && InRange(mach, 0, kMaxMach);
    const double ias = number ? MachToIas(mach, altitudeFt_, seaLevelTemp_) : NAN;
    if (!std::isfinite(ias)) {
        Mark(false, {CalcBox::Mach, CalcBox::Mach2Ias});
        return;
    }
    Box(CalcBox::Mach2Ias) = Whole(ias);
    Mark(true, {CalcBox::Mach, CalcBox::Mach2Ias});
}

void Calculator::IasChanged() {
    double ias = 0;
    const bool number = Number(Text(CalcBox::IasAtAlt), ias) && ias >= 0;
    const double tas = number ? IasToTas(ias, altitudeFt_, seaLevelTemp_, seaLevelPressure_) : NAN;
    const double mach =
        number ? IasToMach(ias, altitudeFt_, seaLevelTemp_, seaLevelPressure_) : NAN;
    if (!std::isfinite(tas) || !std::isfinite(mach) || mach > kMaxMach) {
        Mark(false, {CalcBox::IasAtAlt, CalcBox::TasAtAlt, CalcBox::MachAtAlt});
        SystemBeep();
        return;
    }
    Box(CalcBox::TasAtAlt) = Whole(tas);
    Box(CalcBox::MachAtAlt) = Thousandths(mach);
    Mark(true, {CalcBox::IasAtAlt, CalcBox::TasAtAlt, CalcBox::MachAtAlt});
}

}  // namespace vp
