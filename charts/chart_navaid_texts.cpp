// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_texts.h"

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"

namespace vp {

// Converts a navaid's range from metres to nautical miles and sets it between the caller's two
// texts; the excluded kinds drop those texts as well.
std::string NavaidRangeLabel(const ChartNavaid& navaid, const std::string& before,
                             const std::string& after) {
    if (navaid.Kind == kNavIntersection || navaid.Kind == kNavAirport ||
        navaid.Kind == kNavRunwayEnd)
        return "";
    return before + FormatDecimal(navaid.Range * kMetresToNm, 1, 0, 0) + after;
}

}  // namespace vp
