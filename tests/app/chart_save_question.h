// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the question a design window asks before it closes with changes, as the suites
// that close charts look for it (one definition, as the suites share compile batches).
#pragma once

namespace vp::testing {

inline constexpr const char* kChartSaveQuestion = "Do you want to save the changes to chart '";

}  // namespace vp::testing
