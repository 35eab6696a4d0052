// SPDX-License-Identifier: GPL-3.0-or-later
// Shared texts of coordinates, altitudes and cloud cover, and the small string helpers. Texts
// are 8-bit (Windows-1252): the degree sign is the byte B0.
#pragma once

#include <cstdint>
#include <string>

namespace vp {

inline constexpr const char* kDegreeSign = "\xB0";

// From this map zoom factor on, positions are shown with seconds.
inline constexpr double kSecondsFromZoom = 512;

// Latitude "N"/"S" and longitude "E"/"W". degreesAndMinutes is the coordinate display setting
// (LatLonMinDegree not 0); otherwise decimal degrees "00.0#####" / "000.0#####". It has no
// default: every caller passes the pilot's setting. A longitude above 180 first loses 360.
// Minutes, tenths and seconds that round up carry into the next unit.
std::string FormatLat(double latitude, int16_t withSeconds, bool degreesAndMinutes);
std::string FormatLon(double longitude, int16_t withSeconds, bool degreesAndMinutes);
// The minutes of positive degrees: "30'45.0" with seconds, "30.8" without.
std::string FormatMinutes(double degrees, int16_t withSeconds);

// Altitude in feet as a 5-character right-aligned text ("FL180", " 1000"). Kinds 1, 9, 10 round
// to 100 ft, 11 to 10 ft, 2 to 8 to 500 ft (halves to even). Unless noFlightLevel is set,
// 18000 ft and above are flight levels. A text longer than 5 characters is kept whole.
std::string FormatAltitude(float feet, int32_t kind, int16_t noFlightLevel);

// "clear", "scattered3", "broken6", "overcast", "wide", "scattered", "dense"; "" otherwise.
std::string CloudCoverText(int16_t cover);

std::string RightChars(const std::string& text, int n);  // "" when n <= 0
std::string LeftChars(const std::string& text, int n);   // "" when n <= 0
std::string PadToWidth(const std::string& text, int n);  // exactly n characters
std::string CutAtNul(const std::string& text);           // the whole text when it has no NUL

}  // namespace vp
