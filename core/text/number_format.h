// SPDX-License-Identifier: GPL-3.0-or-later
// Locale-independent decimal formatting in the style of the display patterns ("00.0#####",
// "#####0"): the decimal point is always ".", whatever the user's locale.
#pragma once

#include <string>

namespace vp {

// The magnitude of value with at least minIntDigits integer digits (zero-padded) and between
// minDecimals and maxDecimals decimals (trailing zeros beyond minDecimals dropped), rounded
// half away from zero at maxDecimals. No sign is written.
std::string FormatDecimal(double value, int minIntDigits, int minDecimals, int maxDecimals);

// A whole number with at least minDigits digits, with "-" for negatives.
std::string FormatWhole(long long value, int minDigits = 1);

// Thousands grouped with "," and a fixed number of decimals ("###,##0.00", "##,##0"), rounded
// half away from zero, with "-" for negatives that do not round to 0.
std::string FormatGrouped(double value, int decimals);

}  // namespace vp
