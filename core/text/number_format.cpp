// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vp {

namespace {

// Writes numbers through integer digits, so no locale takes part. FormatDecimal scales the
// magnitude to one whole number and has Digits write its integer and decimal parts; FormatGrouped
// adds commas and the sign to that text, while FormatWhole goes straight to Digits. The buffer has
// room for the 20 digits a uint64_t can need, and minDigits pads but never cuts.
std::string Digits(uint64_t n, int minDigits) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    std::string s(buf, res.ptr);
    if (static_cast<int>(s.size()) < minDigits)
        s.insert(0, static_cast<size_t>(minDigits) - s.size(), '0');
    return s;
}

}  // namespace

std::string FormatDecimal(double value, int minIntDigits, int minDecimals, int maxDecimals) {
    if (!std::isfinite(value)) value = 0;
    if (maxDecimals < 0) maxDecimals = 0;
    if (maxDecimals > 9) maxDecimals = 9;
    if (minDecimals > maxDecimals) minDecimals = maxDecimals;
    uint64_t scale = 1;
    for (int i = 0; i < maxDecimals; ++i) scale *= 10;
    // Rounding once, before the split, lets a carry reach the integer part: 9.996 with two
    // decimals becomes 1000 and reads "10.00".
    double scaled = std::round(std::fabs(value) * static_cast<double>(scale));
    // Beyond 2^63 a display value has lost every decimal anyway.
    if (scaled > 9.2e18) scaled = 9.2e18;
    const uint64_t n = static_cast<uint64_t>(scaled);
    std::string text = Digits(n / scale, minIntDigits);
    if (maxDecimals > 0) {
        // Padded to full width: 1.05 with two decimals leaves the remainder 5, which must read
        // "05".
        std::string frac = Digits(n % scale, maxDecimals);
        size_t keep = frac.size();
        while (keep > static_cast<size_t>(minDecimals) && frac[keep - 1] == '0') --keep;
        frac.resize(keep);
        if (!frac.empty()) text += "." + frac;
    }
    return text;
}

std::string FormatWhole(long long value, int minDigits) {
    // Negating as unsigned also covers the lowest long long, whose magnitude no long long can
    // hold.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return (value < 0 ? "-" : "") + Digits(magnitude, minDigits);
}

std::string FormatGrouped(double value, int decimals) {
    const std::string plain = FormatDecimal(value, 1, decimals, decimals);
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets one before the 2
        // and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    if (point != std::string::npos) grouped += plain.substr(point);
    // Judged on the rounded text: -0.004 with two decimals is "0.00" and gets no sign.
    const bool zero = plain.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + grouped;
}

}  // namespace vp
