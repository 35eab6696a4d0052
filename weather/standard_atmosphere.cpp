// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/standard_atmosphere.h"

namespace vp {

namespace {
constexpr double kLapsePerFt = 0.001982;
constexpr double kTropopauseOffset = 71.52887368;  // 15 - (-56.5) at the tropopause
}  // namespace

double TemperatureAtAltitude(double seaLevelTemp, double altitudeFt) {
    if (altitudeFt < kTropopauseFt) return seaLevelTemp - kLapsePerFt * altitudeFt;
    return -56.5;
}

double SeaLevelTemperature(double tempAtAltitude, double altitudeFt) {
    if (altitudeFt < kTropopauseFt) return tempAtAltitude + kLapsePerFt * altitudeFt;
    return tempAtAltitude + kTropopauseOffset;
}

}  // namespace vp
