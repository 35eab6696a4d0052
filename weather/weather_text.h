// SPDX-License-Identifier: GPL-3.0-or-later
// A station report as the pilot reads it: a METAR-like text of wind, visibility, weather,
// clouds, temperature, pressure and winds aloft, and an AIRMET-like text of its hazards.
#pragma once

#include <cstdint>
#include <string>

#include "weather/station_records.h"

namespace vp {

// Metres as a flight level (metres x 3.28084 / 100, not rounded).
double MetresAsFlightLevel(double metres);

// "BTW FL050 AND FL100", "BLW FL100", "ABV FL050" or empty (band in metres).
std::string FlightLevelBandText(float lowerM, float upperM);
// 1 "LGT", 2..3 "MOD", 4 "SVR", else "ERR".
std::string IntensityWord(int32_t level);
// Eighths of a statute mile, reduced: 0.5 gives "1/2" + suffix + "SM".
std::string VisibilityFractionText(double statuteMiles, const std::string& suffix);
// Rates 0..1 "-", 4..5 "+", others empty.
std::string PrecipitationSign(int32_t rate);
// 0 "SKC", 1..2 "FEW", 3..4 "SCT", 5..7 "BKN", 8 "OVC", else "ERR".
std::string CloudCoverCode(int32_t eighths);

// A running hazard: the strongest level met so far and the band it covers (metres).
struct Hazard {
    int32_t Level = 0;
    float Lower = 0, Upper = 0;
};
// Keeps the strongest level and widens its band by layers of that level or one weaker.
// A layer without the hazard (level 0 or below) changes nothing.
void AccumulateHazard(Hazard& running, int32_t level, float lower, float upper);

// metric: visibility in metres and pressure in hectopascals.
std::string StationReportText(const WxStation& report, bool metric);
// Empty when the report has no hazard.
std::string AirmetText(const WxStation& report);
// Both texts as the tips and windows show them: the report, then CR LF and the AIRMET text
// when there is one.
std::string FullReportText(const WxStation& report, bool metric);

}  // namespace vp
