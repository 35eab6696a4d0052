// SPDX-License-Identifier: GPL-3.0-or-later
// Number patterns of the detail lines ("000.00", "#####0", "&H" + two hex digits) and the
// radio-aid detail builders shared by the detail texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/text/number_format.h"
#include "mainwindow/map/object_details.h"

namespace vp {

// The variation "given" that makes MagVarAt read the grid.
inline constexpr float kGivenFromGrid = 5000;

// A number rounded to decimals places, at least minInt integer digits, "-" when negative.
inline std::string Fixed(double value, int minInt, int decimals) {
    const std::string digits = FormatDecimal(value, minInt, decimals, decimals);
    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + digits;
}

inline void AddDetailLine(std::vector<DetailLine>& lines, std::string text, int32_t segment = 0) {
    lines.push_back({std::move(text), segment});
}

// The last two hex digits of a value written with a leading "0" (upper case).
std::string HexTail(int32_t value);

void IlsDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out);
void VorDetails(const ObjectDetailSources& src, int32_t index, ObjectDetailText& out);

}  // namespace vp
