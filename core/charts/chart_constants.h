// The colour every new leg gets. The other chart start-up constants live in CoreState::Chart
// and CoreState::Colors (core/start/program_settings.h).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/start/program_settings.h"

namespace vp {

inline constexpr int32_t kDefaultLegColor = FixedColors{}.DefaultLegColor;

}  // namespace vp
