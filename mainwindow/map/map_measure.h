// SPDX-License-Identifier: GPL-3.0-or-later
// The status text of the measuring line: distance and course, and from 120 NM on the great
// circle between its ends.
#pragma once

#include <string>

#include "core/magvar/mag_var.h"
#include "core/records/scenery_records.h"

namespace vp {

// Shift state bits of a mouse event.
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;

// Lines from this length on are drawn along, and measured on, the great circle.
inline constexpr double kGreatCircleFromNm = 120;

// Text for status panel 4 for the line from (X1, Y1) to (X2, Y2). Shift: metres or kilometres
// instead of feet or nautical miles; Ctrl: true courses followed by the variations.
std::string ShowMeasureText(const ViewRect& line, int shift, const MagVarGrid& grid);

}  // namespace vp
