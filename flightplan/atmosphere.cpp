// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/atmosphere.h"

#include <cmath>

namespace vp {

namespace {

// qc / p at which the flow at the pitot reaches Mach 1: (1 + 0.2)^3.5 - 1.
const double kSonicImpactRatio = std::pow(1.2, 3.5) - 1.0;
// The constant of the Rayleigh pitot formula for air (ratio of specific heats 1.4).
constexpr double kRayleigh = 166.921585;
// Where the supersonic search gives up.
constexpr double kLargestSpeedRatio = 1e6;

// Impact pressure over static pressure for a speed ratio u (Mach, or speed over a0).
double ImpactRatio(double u) {
    if (u <= 1.0) return std::pow(1.0 + 0.2 * u * u, 3.5) - 1.0;
    return kRayleigh * std::pow(u, 7.0) / std::pow(7.0 * u * u - 1.0, 2.5) - 1.0;
}

// The speed ratio whose impact ratio is r: closed form below Mach 1, else the monotonic
// supersonic branch solved by bisection to far below a knot. Not a number when the ratio lies
// beyond a million times the speed of sound: the search would stop at its bound and give that
// bound as if it were the answer.
double SpeedRatioOfImpact(double r) {
    if (!(r >= 0)) return std::nan("");
    if (r <= kSonicImpactRatio) return std::sqrt(5.0 * (std::pow(r + 1.0, 2.0 / 7.0) - 1.0));
    double lo = 1.0;
    double hi = 2.0;
    while (ImpactRatio(hi) < r) {
        if (!(hi < kLargestSpeedRatio)) return std::nan("");
        hi *= 2.0;
    }
    for (int i = 0; i < 100 && hi - lo > 1e-12; ++i) {
        const double mid = 0.5 * (lo + hi);
        (ImpactRatio(mid) < r ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Static pressure over sea-level pressure in the standard atmosphere.
double PressureRatio(double ft) {
    return PressureAtAltitude(1.0, ft);
}

}  // namespace

float SpeedOfSound(double celsius) {
    return static_cast<float>(38.967854 * std::sqrt(celsius + 273.15));
}

float PressureAtAltitude(double seaLevelPressure, double ft) {
    if (ft < kTropopauseFt)
        return static_cast<float>(seaLevelPressure * std::pow(1.0 - 6.8755856e-6 * ft, 5.2558798));
    return static_cast<float>(seaLevelPressure * 0.2233609 *
                              std::exp(-4.806346e-5 * (ft - kTropopauseFt)));
}

float MachToIas(double mach, double ft, double /*seaLevelCelsius*/) {
    // Indicated speed depends on the impact pressure alone: the day's temperature plays no part.
    const double impactOverSeaLevel = ImpactRatio(mach) * PressureRatio(ft);
    return static_cast<float>(kSeaLevelSpeedOfSoundKt * SpeedRatioOfImpact(impactOverSeaLevel));
}

float TasToIas(double tasKt, double ft, double seaLevelCelsius) {
    const double a = SpeedOfSound(TemperatureAtAltitude(seaLevelCelsius, ft));
    return MachToIas(tasKt / a, ft, seaLevelCelsius);
}

float IasToMach(double iasKt, double ft, double /*seaLevelCelsius*/, double /*seaLevelPressure*/) {
    const double impactOverSeaLevel = ImpactRatio(iasKt / kSeaLevelSpeedOfSoundKt);
    return static_cast<float>(SpeedRatioOfImpact(impactOverSeaLevel / PressureRatio(ft)));
}

float IasToTas(double iasKt, double ft, double seaLevelCelsius, double seaLevelPressure) {
    const double mach = IasToMach(iasKt, ft, seaLevelCelsius, seaLevelPressure);
    return static_cast<float>(mach * SpeedOfSound(TemperatureAtAltitude(seaLevelCelsius, ft)));
}

}  // namespace vp
