// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/text_formats.h"

#include <array>
#include <cmath>

#include "core/text/number_format.h"

namespace vp {

namespace {

// Degrees, minutes and the last field (tenths of a minute, or tenths of a second) of a
// positive value, each rounded field carried into the one above it.
struct DegMin {
    long long degrees = 0;
    long long minutes = 0;
    long long tenths = 0;  // of a minute, or of a second with seconds
};

// Cuts off whole degrees and whole minutes and rounds only the last field, so a carry can start
// only there. The value must not be negative, because floor would move it away from zero.
DegMin SplitDegrees(double value, bool withSeconds) {
    DegMin r;
    const double whole = std::floor(value);
    r.degrees = static_cast<long long>(whole);
    const double m = (value - whole) * 60.0;
    const double wholeMin = std::floor(m);
    r.minutes = static_cast<long long>(wholeMin);
    if (withSeconds) {
        r.tenths = std::llround((m - wholeMin) * 60.0 * 10.0);
        // 59.97 seconds round to 600 tenths, which become 0 and one more minute.
        if (r.tenths >= 600) {
            r.tenths -= 600;
            ++r.minutes;
        }
    } else {
        r.tenths = std::llround((m - wholeMin) * 10.0);
        if (r.tenths >= 10) {
            r.tenths -= 10;
            ++r.minutes;
        }
    }
    // Comes after both branches, since either carry can bring the minutes to 60: 1.9999 degrees
    // without seconds is 59.994 minutes, then 60 minutes and 0 tenths, and ends as 2 degrees 00.0.
    if (r.minutes >= 60) {
        r.minutes -= 60;
        ++r.degrees;
    }
    return r;
}

// With seconds, 450 tenths split into "45" and "0". Without, the carry has left 0 to 9, a single
// digit.
std::string MinutesText(const DegMin& d, bool withSeconds) {
    std::string s = FormatWhole(d.minutes, 2);
    if (withSeconds)
        return s + "'" + FormatWhole(d.tenths / 10, 2) + "." + FormatWhole(d.tenths % 10);
    return s + "." + FormatWhole(d.tenths);
}

// The sign turns into the letter and the value goes on as a magnitude, which SplitDegrees needs.
// Zero takes the positive letter.
std::string FormatCoordinate(double value, int16_t withSeconds, bool degreesAndMinutes,
                             int degreeDigits, const char* positive, const char* negative) {
    const char* letter = positive;
    if (value < 0) {
        letter = negative;
        value = -value;
    }
    if (!degreesAndMinutes) return letter + FormatDecimal(value, degreeDigits, 1, 6) + kDegreeSign;
    // Only the degrees of d are used. FormatMinutes splits the same value with the same flag, so
    // the degrees go up exactly when its minutes wrap to 00.
    const DegMin d = SplitDegrees(value, withSeconds != 0);
    return letter + FormatWhole(d.degrees, degreeDigits) + kDegreeSign +
           FormatMinutes(value, withSeconds);
}

}  // namespace

std::string FormatLat(double latitude, int16_t withSeconds, bool degreesAndMinutes) {
    return FormatCoordinate(latitude, withSeconds, degreesAndMinutes, 2, "N", "S");
}

std::string FormatLon(double longitude, int16_t withSeconds, bool degreesAndMinutes) {
    // 200 becomes -160 and reads as west; exactly 180 stays east.
    if (longitude > 180) longitude -= 360;
    return FormatCoordinate(longitude, withSeconds, degreesAndMinutes, 3, "E", "W");
}

std::string FormatMinutes(double degrees, int16_t withSeconds) {
    return MinutesText(SplitDegrees(degrees, withSeconds != 0), withSeconds != 0);
}

std::string FormatAltitude(float feet, int32_t kind, int16_t noFlightLevel) {
    double alt = feet;
    double step = 0;
    if (kind == 1 || kind == 9 || kind == 10)
        step = 100;
    else if (kind == 11)
        step = 10;
    else if (kind >= 2 && kind <= 8)
        step = 500;
    // In the default rounding mode kind 1 turns 250 into 200 and 350 into 400. Kinds outside 1 to
    // 11 leave step at 0 and are not rounded here.
    if (step > 0) alt = std::nearbyint(alt / step) * step;

    std::string text;
    if (noFlightLevel == 0 && alt >= 18000) {
        // The limit was tested on the rounded altitude, so 17950 ft of kind 1 is already FL180.
        // Adding 50 makes the integer division round to the nearest hundred: 18049 gives FL180,
        // 18050 gives FL181.
        text = "FL" + FormatWhole(static_cast<long long>(std::nearbyint(alt + 50)) / 100);
    } else {
        text = FormatWhole(std::llround(alt));
    }
    // Longer texts stay whole: cutting would drop a sign or leading digits.
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text;
}

std::string CloudCoverText(int16_t cover) {
    static const std::array<const char*, 12> kWords = {
        "clear",  "scattered", "scattered", "scattered", "scattered", "broken",
        "broken", "broken",    "overcast",  "wide",      "scattered", "dense"};
    if (cover < 0 || cover >= static_cast<int16_t>(kWords.size())) return "";
    std::string text = kWords[static_cast<size_t>(cover)];
    // The number tells equal words apart: 2 gives "scattered2", while 10 gives plain "scattered".
    if (cover >= 1 && cover <= 7) text += FormatWhole(cover);
    return text;
}

std::string RightChars(const std::string& text, int n) {
    if (n <= 0) return "";
    // Also keeps the subtraction below from wrapping around when n exceeds the length.
    if (static_cast<size_t>(n) >= text.size()) return text;
    return text.substr(text.size() - static_cast<size_t>(n));
}

std::string LeftChars(const std::string& text, int n) {
    if (n <= 0) return "";
    if (static_cast<size_t>(n) >= text.size()) return text;
    return text.substr(0, static_cast<size_t>(n));
}

std::string PadToWidth(const std::string& text, int n) {
    if (n <= 0) return "";
    // LeftChars shortens a long text, and the resize then fills up a short one with blanks.
    std::string s = LeftChars(text, n);
    s.resize(static_cast<size_t>(n), ' ');
    return s;
}

std::string CutAtNul(const std::string& text) {
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace vp
