// SPDX-License-Identifier: GPL-3.0-or-later
// The "Calculator" tab of the flight-plan window as a window-free model: the texts of its boxes,
// which of them show invalid input, and the handlers that recompute the rows. The tab binds its
// line edits to the texts; every conversion comes from the atmosphere operations.
#pragma once

#include <set>
#include <string>

namespace vp {

enum class CalcBox {
    AltFt,
    TempAtMSL,
    TempAtAlt,
    SoundSpdMSL,
    SoundSpdAtAlt,
    PressAtMSL,
    PressAtAlt,
    Tas,
    Tas2Ias,
    Mach,
    Mach2Ias,
    IasAtAlt,
    TasAtAlt,
    MachAtAlt,
};
inline constexpr int kCalcBoxCount = 14;

class Calculator {
  public:
    // Units follow the setting UseMetricWeatherScales: degrees Celsius and hPa when metric,
    // else Fahrenheit and inches of mercury.
    explicit Calculator(bool metric = false);

    // What the window's load does: the starting texts in the current units, then one altitude
    // change that fills every result.
    void Load();
    // The same in the units of the setting as it is at the load.
    void Load(bool metric) {
        metric_ = metric;
        Load();
    }
    // Switches the units of the two sea-level boxes (their values converted) and recomputes.
    void SetMetric(bool metric);
    bool Metric() const { return metric_; }
    // The general options' weather-scale switch: the two sea-level boxes already converted by
    // the options dialog, the units, then the boxes' handlers recompute.
    void ApplyWeatherScales(bool metric, const std::string& tempAtMsl,
                            const std::string& pressAtMsl);

    // The altitude spins: step feet up (positive) or down, held at 0 and 99000 ft with a beep.
    void SpinAltitude(int stepFt);

    // Typing into an input box: sets its text and runs its change handler.
    void SetText(CalcBox box, const std::string& text);
    const std::string& Text(CalcBox box) const { return texts_[static_cast<int>(box)]; }
    bool Invalid(CalcBox box) const { return invalid_.count(box) != 0; }
    const char* TemperatureUnit() const {
        return metric_ ? "\xB0"
                         "C"
                       : "\xB0"
                         "F";
    }
    const char* PressureUnit() const { return metric_ ? "Mb" : "Hg"; }

    double AltitudeFt() const { return altitudeFt_; }
    float SeaLevelTemperature() const { return seaLevelTemp_; }   // degrees Celsius
    float SeaLevelPressure() const { return seaLevelPressure_; }  // inches of mercury

    // Set while the owning window fills its controls: the altitude, temperature and pressure
    // handlers do nothing then.
    bool Filling = false;

  private:
    void AltitudeChanged();
    void TemperatureChanged();
    void PressureChanged();
    void TasChanged();
    void MachChanged();
    void IasChanged();
    void RunSpeedRows();
    void Mark(bool valid, std::initializer_list<CalcBox> boxes);
    std::string& Box(CalcBox box) { return texts_[static_cast<int>(box)]; }

    bool metric_;
    double altitudeFt_ = 0;
    float seaLevelTemp_ = 15;
    float seaLevelPressure_ = 29.92f;
    std::string texts_[kCalcBoxCount];
    std::set<CalcBox> invalid_;
};

// " 00\.000": thousands of feet, a literal point and three digits (35000 ft: " 35.000").
std::string CalcAltitudeText(double ft);

}  // namespace vp
