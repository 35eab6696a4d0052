// SPDX-License-Identifier: GPL-3.0-or-later
// The demo charts the plan roads take by name: Zurich's SID and Munich's ILS approach.
#pragma once

namespace vp::testing {

inline constexpr const char* kDemoSidName = "ZUE 1A";
inline constexpr const char* kDemoApproachName = "ILS Rwy 26R";

}  // namespace vp::testing
