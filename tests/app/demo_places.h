// SPDX-License-Identifier: GPL-3.0-or-later
// Places the whole-program tests share: the source tree, and points on the demo world's map.
#pragma once

#include "tools/testsupport/source_tree.h"

namespace vp {

// Zurich airport's reference point on the demo world.
inline constexpr float kZurichLon = 8.549f, kZurichLat = 47.458f;

}  // namespace vp
