// Temperatures of the standard atmosphere: the lapse rate of 1.982 degrees per 1000 ft up to
// the tropopause at 36089.24 ft, constant -56.5 degrees above it. Shared by the weather
// conversions and the plan's atmosphere calculator.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

inline constexpr double kTropopauseFt = 36089.24;

// The temperature at an altitude (ft) for a sea-level temperature.
double TemperatureAtAltitude(double seaLevelTemp, double altitudeFt);
// The sea-level temperature for a temperature measured at an altitude (ft).
double SeaLevelTemperature(double tempAtAltitude, double altitudeFt);

}  // namespace vp
