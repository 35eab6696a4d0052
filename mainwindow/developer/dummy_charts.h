// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: fills the chart catalogue with test entries.
#pragma once

#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"

namespace vp {

inline constexpr int32_t kDummyChartCount = 1000;

// Appends 1000 en-route entries behind the last entry u: entry i gets the names
// letter + "F" + u + "/" + i and letter + "T" + u + "/" + i, letter = "A" + (i mod 26).
// Existing entries are kept. Nothing is saved.
void AddDummyCharts(Table1<ChartHeader>& chartCatalog);

}  // namespace vp
