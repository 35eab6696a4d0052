// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/window_placement.h"

#include <gtest/gtest.h>

#include "platform/registry_store.h"

namespace vp {
namespace {

// Checks how a window placement is fitted to the screen and how it is kept in the registry.
// ClampWindowPlacement is tested alone with a table of these cases, each holding an input, a
// screen size and the expected result. The store tests then save and restore through a registry in
// memory, where restoring also takes the screen size.
struct ClampCase {
    WindowPlacement in;
    int32_t screenW, screenH;
    WindowPlacement out;
};

TEST(WindowPlacementClamp, KeepsTheWindowOnTheScreen) {
    // Width and height follow the same rule. With left 10000 on a screen 15360 wide, 5360 is left
    // and the width 8000 shrinks to that. With left 14000 only 1360 is left, so the minimum of
    // 2000 applies and the window reaches past the edge.
    const ClampCase cases[] = {
        // On screen: unchanged.
        {{285, 465, 11385, 7980}, 15360, 11520, {285, 465, 11385, 7980}},
        // Left beyond the screen: 2000 before the edge, width the larger of room and 2000.
        {{30000, 465, 11385, 7980}, 15360, 11520, {13360, 465, 2000, 7980}},
        // Negative corner becomes 0.
        {{-500, -10, 8000, 6000}, 15360, 11520, {0, 0, 8000, 6000}},
        // Reaching past the edge shrinks to the room left.
        {{10000, 5000, 8000, 8000}, 15360, 11520, {10000, 5000, 5360, 6520}},
        // Room below 2000 still gives 2000.
        {{14000, 11000, 8000, 8000}, 15360, 11520, {14000, 11000, 2000, 2000}},
        // Top beyond the screen height.
        {{0, 20000, 8000, 7980}, 15360, 11520, {0, 9520, 8000, 2000}},
    };
    for (const auto& c : cases) {
        auto got = ClampWindowPlacement(c.in, c.screenW, c.screenH);
        EXPECT_EQ(got.Left, c.out.Left) << c.in.Left << "," << c.in.Top;
        EXPECT_EQ(got.Top, c.out.Top) << c.in.Left << "," << c.in.Top;
        EXPECT_EQ(got.Width, c.out.Width) << c.in.Left << "," << c.in.Top;
        EXPECT_EQ(got.Height, c.out.Height) << c.in.Left << "," << c.in.Top;
    }
}

TEST(WindowPlacementStore, MissingKeyGivesDefaultsAndIsNeverCreated) {
    ScopedMemoryRegistry reg;
    // The screen is large enough for the default placement, so these are the defaults themselves
    // and not clamped values.
    auto p = RestoreWindowPlacement(30000, 30000);
    EXPECT_EQ(p.Left, 285);
    EXPECT_EQ(p.Top, 465);
    EXPECT_EQ(p.Width, 11385);
    EXPECT_EQ(p.Height, 7980);
    SaveWindowPlacement({1, 2, 3000, 4000}, false);
    std::string value;
    EXPECT_EQ(reg.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Top", value),
              kRegNotFound);
}

TEST(WindowPlacementStore, StoredValuesComeBackAndBadOnesAreIgnored) {
    ScopedMemoryRegistry reg;
    // Saving does not create the program's key, so another value is stored first to make it exist.
    reg.CreateAndSetValue(RegRoot::LocalMachine, kProgramRegistryKey, "F9Character", "120");
    SaveWindowPlacement({100, 200, 9000, 6000}, false);
    std::string value;
    ASSERT_EQ(reg.QueryValue(RegRoot::LocalMachine, kProgramRegistryKey, "Left", value), kRegOk);
    EXPECT_EQ(value, "100");
    auto p = RestoreWindowPlacement(15360, 11520);
    EXPECT_EQ(p.Left, 100);
    EXPECT_EQ(p.Top, 200);
    EXPECT_EQ(p.Width, 9000);
    EXPECT_EQ(p.Height, 6000);

    reg.CreateAndSetValue(RegRoot::LocalMachine, kProgramRegistryKey, "Width", "abc");
    // The text is not a number, so the default width is used. It fits the 15260 left beside a
    // window at 100 and is not clamped.
    EXPECT_EQ(RestoreWindowPlacement(15360, 11520).Width, 11385);

    // Minimised or maximised: nothing stored.
    SaveWindowPlacement({7, 7, 7000, 7000}, true);
    // Left is still 100 from the earlier save and not 7, so the true flag held back the write.
    EXPECT_EQ(RestoreWindowPlacement(15360, 11520).Left, 100);
}

}  // namespace
}  // namespace vp
