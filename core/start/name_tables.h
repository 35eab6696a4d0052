// Fixed name tables set up at start: chart kinds, COM frequency kinds, save-scan categories.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace vp {

// "None", "Airport", "SID", "En Route", "STAR", "Approach".
void FillChartKindNames(std::array<std::string, 6>& names);
// The 13 COM frequency kinds, "null" to "AWOS".
void InitComTypeNames(std::array<std::string, 13>& names);
// Category 0..10 of the scan ("NDB" .. "Rivers"); any other index gives an empty text.
// Also the keep-flag keys of section "ScanDefaults".
std::string ScanCategoryName(int index);

}  // namespace vp
