// SPDX-License-Identifier: GPL-3.0-or-later
// The standard atmosphere and the airspeed conversions: pressure at an altitude (temperatures
// come from the weather's standard atmosphere), the speed of sound, and indicated
// (calibrated), true and Mach speeds. Altitudes in feet, temperatures in degrees Celsius,
// speeds in knots. Pressures enter only as ratios, so any unit serves when the sea-level value
// and PressureAtAltitude share it.
#pragma once

#include "core/units/weather_units.h"
#include "weather/standard_atmosphere.h"

namespace vp {

// The sea-level standard speed of sound (15 degrees), the reference of every indicated speed.
inline constexpr double kSeaLevelSpeedOfSoundKt = 661.4788;

// 38.967854 x sqrt(C + 273.15); not a number below absolute zero.
float SpeedOfSound(double celsius);
// The standard pressure branches: p0 (1 - 6.8755856e-6 ft)^5.2558798 below the tropopause,
// p0 x 0.2233609 x e^(-4.806346e-5 (ft - 36089.24)) at and above it.
float PressureAtAltitude(double seaLevelPressure, double ft);

// The compressible-flow relations (Rayleigh's pitot formula above Mach 1): indicated speed
// <-> impact pressure <-> Mach <-> true speed with the static temperature of the day at the
// altitude (sea-level temperature T0 and the standard lapse). TasToIas and IasToTas are each
// other's inverse. The sea-level pressure cancels out: the pressure ratio is the standard one.
// Not a number for a speed beyond a million times the speed of sound.
float MachToIas(double mach, double ft, double seaLevelCelsius);
float TasToIas(double tasKt, double ft, double seaLevelCelsius);
float IasToTas(double iasKt, double ft, double seaLevelCelsius, double seaLevelPressure);
float IasToMach(double iasKt, double ft, double seaLevelCelsius, double seaLevelPressure);

}  // namespace vp
