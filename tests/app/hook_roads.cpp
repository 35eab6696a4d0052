// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {};
    return roads;
}

}  // namespace vp::testing
