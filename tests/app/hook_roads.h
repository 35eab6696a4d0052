// SPDX-License-Identifier: GPL-3.0-or-later
// The road through the whole program that reaches each hook of the program's wiring: a test of
// tests/app that starts the real program, goes where a pilot goes and checks what the hook
// brings about. The frame of those tests counts the hooks' calls and fails a test that no longer
// reaches a hook it is named for here; the wiring check fails a hook without a road. Each road
// names what its test sees of the hook's work: with the hook muted (scripts/mute_each_road.sh)
// the test fails.
#pragma once

#include <vector>

namespace vp::testing {

struct HookRoad {
    const char* hook;   // "where: name", as the program's hook lists name it
    const char* test;   // "Suite.Test"
    const char* shows;  // what the test asserts that the hook brings about
};

const std::vector<HookRoad>& HookRoads();

// The hooks no test can reach on a pilot's road, each with the reason.
struct HookWithoutRoad {
    const char* hook;
    const char* why;
};

const std::vector<HookWithoutRoad>& HooksWithoutRoad();

}  // namespace vp::testing
