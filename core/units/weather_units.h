// SPDX-License-Identifier: GPL-3.0-or-later
// Unit conversions of the weather values (pressure and temperature), each result a Single as
// the weather gauges and files hold it.
#pragma once

namespace vp {

inline constexpr double kMbPerInHg = 33.85695187165775;
inline constexpr double kInHgPerMb = 0.0295360315893386;

inline float InHgToMb(double inHg) {
    return static_cast<float>(inHg * kMbPerInHg);
}
inline float MbToInHg(double mb) {
    return static_cast<float>(mb * kInHgPerMb);
}
inline float CelsiusToFahrenheit(double celsius) {
    return static_cast<float>(9.0 / 5.0 * celsius + 32.0);
}
inline float FahrenheitToCelsius(double fahrenheit) {
    return static_cast<float>(5.0 / 9.0 * (fahrenheit - 32.0));
}

}  // namespace vp
