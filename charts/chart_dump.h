// SPDX-License-Identifier: GPL-3.0-or-later
// The developer's plain-text dump of a chart: legs with their links and segment positions, the
// segment, waypoint and navaid pools. Lines end with CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"

namespace vp {

// At most this many navaids after the empty one are listed.
inline constexpr int32_t kDumpNavaidLimit = 200;

// The whole dump; "No Chart Defined" for a chart of kind 0.
std::string ChartDumpText(const Chart& chart);
// One line per segment position of the leg.
void ChartDumpLegSegments(std::string& text, const Chart& chart, int32_t leg);
// "NULL" below 1, else the fix's Ident with its index in brackets.
void ChartDumpFixRef(std::string& text, const Chart& chart, int32_t fixIndex);

}  // namespace vp
