// SPDX-License-Identifier: GPL-3.0-or-later
// Texts about chart navaids shown by the design windows and the map.
#pragma once

#include <string>

#include "core/charts/chart_record.h"

namespace vp {

// before + the range in whole NM + after; empty for intersections, airports and runways,
// whose ranges are only search limits.
std::string NavaidRangeLabel(const ChartNavaid& navaid, const std::string& before,
                             const std::string& after);

}  // namespace vp
