// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the program's length units (metres, feet, nautical and statute miles)
// and degrees of arc on the program's sphere. Each value is the one the stored files and
// displays have always been computed with. Code that has always worked in single precision uses
// the Single twin, so its products round exactly as before.
#pragma once

namespace vp {

inline constexpr double kMetresToFeet = 3.28084;
inline constexpr double kFeetToMetres = 0.3048;
// The program's nautical mile: 1 / kNmToMetres is close to, but not exactly, kMetresToNm.
inline constexpr double kNmToMetres = 1851.851852;
inline constexpr double kMetresToNm = 0.00054;
inline constexpr double kStatuteMileToMetres = 1609.344;
inline constexpr double kMetresToStatuteMiles = 0.0006213711922373339;

inline constexpr float kMetresToFeetSingle = 3.28084f;
inline constexpr float kFeetToMetresSingle = 0.3048f;
inline constexpr float kNmToMetresSingle = 1851.851852f;
inline constexpr float kStatuteMileToMetresSingle = 1609.344f;

// Degrees of arc along any great circle.
inline constexpr double kMetresPerDegree = 111130.55555555556;
inline constexpr double kDegreesPerMetre = 8.998425275576774e-6;  // 90 / 10001750
inline constexpr double kNmPerDegree = 60.01049355356026;
inline constexpr double kDegreesPerNm = 0.016663752300378684;
// The same to four decimals, as the scenery and weather files store latitudes in metres.
inline constexpr double kMetresPerDegreeRounded = 111130.5556;

}  // namespace vp
