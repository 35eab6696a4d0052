// SPDX-License-Identifier: GPL-3.0-or-later
// A STAR into Munich whose vias lead on to the approaches: "MAH 1A" from MAH over fixes north
// of the field, with the via "ROTAX" that ends where the ILS 26R's initial approach starts and
// the via "DM522" that ends south-west of the field, for the runways 08.
#pragma once

#include "core/charts/chart_record.h"
#include "tools/demoroute/demo_route_charts.h"

namespace vp::demo {

inline constexpr const char* kDemoViaStarName = "MAH 1A";

// Main leg (leg 1) MAH, DM501 (12 NM north-west of EDDM), DM502 (14 NM north, the STAR exit),
// DM503 (10 NM east); via ROTAX (leg 2) from DM502 over DM511 and DM512 (12 and 5 NM before
// ROTAX on the line of the ILS 26R's initial approach from ROTAX to its IAF) to ROTAX; via
// DM522 (leg 3) from DM501 over DM521 to DM522.
Chart BuildDemoViaStar(const DemoChartWorld& world);

}  // namespace vp::demo
