// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/standard_atmosphere.h"

namespace vp {

namespace {
// Relates sea-level temperature to temperature aloft by a linear lapse that ends at the
// tropopause.
constexpr double kTroposphereLapse = 71.52887368;  // kLapseRatePerFt x kTropopauseFt
}  // namespace

double TemperatureAtAltitude(double seaLevelCelsius, double ft) {
    if (ft < kTropopauseFt) return seaLevelCelsius - kLapseRatePerFt * ft;
    return kTropopauseTemperature;
}

double SeaLevelTemperature(double celsius, double ft) {
    if (ft < kTropopauseFt) return celsius + kLapseRatePerFt * ft;
    // Higher altitudes add no more lapse: -56.5 degrees gives about 15.03.
    return celsius + kTroposphereLapse;
}

}  // namespace vp
