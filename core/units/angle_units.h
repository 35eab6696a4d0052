// SPDX-License-Identifier: GPL-3.0-or-later
// Angle conversions. kPi and the conversions built on it keep the program's rounded value of pi,
// which stored courses and positions depend on; drawing code that has always used the full
// double value of pi uses kDegToRadExact.
#pragma once

namespace vp {

inline constexpr double kPi = 3.14159265359;  // the program's value of pi
inline constexpr double kDegToRad = 0.017453292519944444;
inline constexpr double kRadToDeg = 57.29577951307855;
inline constexpr double kDegToRadExact = 0.017453292519943295;  // std::numbers::pi / 180

}  // namespace vp
