// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the rows of tests/app/hook_roads.cpp, one a line: hook, test and what the test shows,
// separated by tabs. For scripts/mute_each_road.sh, which runs each road with its hook muted.
#include <iostream>

#include "tests/app/hook_roads.h"

int main() {
    for (const vp::testing::HookRoad& road : vp::testing::HookRoads())
        std::cout << road.hook << '\t' << road.test << '\t' << (road.shows ? road.shows : "")
                  << '\n';
    return 0;
}
