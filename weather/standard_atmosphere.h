// Temperatures of the standard atmosphere: the lapse rate of 1.982 degrees per 1000 ft up to
// the tropopause at 36089.24 ft, constant -56.5 degrees above it. Shared by the weather
// conversions and the plan's atmosphere calculator.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vp {

inline constexpr double kTropopauseFt = 36089.24;
inline constexpr double kLapseRatePerFt = 0.001982;
inline constexpr double kTropopauseTemperature = -56.5;

// T0 - 0.001982 per foot below the tropopause, -56.5 at and above it (ft, degrees Celsius).
double TemperatureAtAltitude(double seaLevelCelsius, double ft);
// The inverse of TemperatureAtAltitude below the tropopause; above it T + 71.52887368 (the
// lapse over the whole troposphere).
double SeaLevelTemperature(double celsius, double ft);

}  // namespace vp
