// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/hook_roads.h"

namespace vp::testing {

const std::vector<HookRoad>& HookRoads() {
    static const std::vector<HookRoad> roads = {
        // The start.

        // The map, its drawing and the main window.

        // Chart design on the map.

        // The simulator link.

        // Flight plans, printing, weather, packages, the quick finder and the options.

        // The windows' and engines' services.

    };
    return roads;
}

}  // namespace vp::testing
