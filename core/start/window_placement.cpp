// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/window_placement.h"

#include <algorithm>
#include <string>

#include "platform/registry_store.h"

namespace vp {

namespace {

// Reads the main window's position and size from the registry, fits them to the screen one axis at
// a time, and writes them back as decimal text.
constexpr int32_t kMinimumExtent = 2000;

// One axis: position and extent against the screen's extent.
void ClampAxis(int32_t& pos, int32_t& extent, int32_t screen) {
    if (pos < 0) pos = 0;
    // On a screen 15360 wide, a stored position of 20000 becomes 13360.
    if (pos > screen) pos = screen - kMinimumExtent;
    // The sum is taken in 64 bits because stored numbers can be large enough to overflow int32_t.
    // Position 5000 with extent 11385 on 15360 gives 16385, so the extent shrinks to 10360.
    if (static_cast<int64_t>(pos) + extent > screen)
        extent = std::max(screen - pos, kMinimumExtent);
}

}  // namespace

WindowPlacement ClampWindowPlacement(WindowPlacement p, int32_t screenWidth, int32_t screenHeight) {
    ClampAxis(p.Left, p.Width, screenWidth);
    ClampAxis(p.Top, p.Height, screenHeight);
    return p;
}

WindowPlacement ReadWindowPlacement() {
    WindowPlacement defaults;
    WindowPlacement p;
    p.Left = RegReadNumber("Left", defaults.Left);
    p.Top = RegReadNumber("Top", defaults.Top);
    p.Width = RegReadNumber("Width", defaults.Width);
    p.Height = RegReadNumber("Height", defaults.Height);
    return p;
}

WindowPlacement RestoreWindowPlacement(int32_t screenWidth, int32_t screenHeight) {
    return ClampWindowPlacement(ReadWindowPlacement(), screenWidth, screenHeight);
}

void SaveWindowPlacement(const WindowPlacement& p, bool minimisedOrMaximised) {
    // The placement stored earlier stays in the registry for the next start.
    if (minimisedOrMaximised) return;
    const std::pair<const char*, int32_t> values[] = {
        {"Top", p.Top}, {"Left", p.Left}, {"Width", p.Width}, {"Height", p.Height}};
    std::string error;
    for (const auto& [name, value] : values) {
        RegWriteString(RegRoot::LocalMachine, kProgramRegistryKey, name, std::to_string(value),
                       error);
    }
}

}  // namespace vp
