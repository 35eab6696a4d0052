// A few stored charts for the demo home (around Zurich and Geneva), so File > Open Chart has
// something to list from the start, each of the demo world's own airport records (runways,
// elevation, frequencies, surfaces).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/charts/chart_record.h"

namespace vp::demo {

struct DemoChartWorld;

// SID "ZUE 1A" (runway legs from 28, 32, 34 and 16 into its main leg to ZUE), STAR "ZUE 2B"
// from ZUE, approach "ILS/DME Rwy 16" on IZH at Zurich, the "Company Route" Zurich -
// Geneva over WIL, FRI and SPR and STAR "GVA 1C" from SPR to GVA.
std::vector<Chart> BuildDemoSwissCharts(const DemoChartWorld& world);

// Stores the demo charts when the home's chart catalogue is still empty; a catalogue with
// charts is kept. False with the reason in *error.
bool WriteDemoCharts(const std::filesystem::path& home, std::string* error);

}  // namespace vp::demo
