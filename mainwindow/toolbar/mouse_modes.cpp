// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/toolbar/mouse_modes.h"

#include <array>

namespace vp {

namespace {

// Keeps the map's mouse mode without a variable of its own: the pressed toolbar button is the
// state, and this table ties it to a menu caption and a pointer. NextMouseMode works from the
// caption and only proposes a mode; SetMouseMode then makes button and caption agree.
constexpr std::array kModes = {
    MouseModeEntry{MouseMode::SelectRegion, "MMSelRegion", "Cursor &Select Region",
                   MapPointer::Arrow},
    MouseModeEntry{MouseMode::Measure, "MMMeasure", "Cursor &Measure", MapPointer::CrossHair},
    MouseModeEntry{MouseMode::SelectFix, "MMSelFix", "Cursor Select Fi&x", MapPointer::FixIcon},
};

}  // namespace

std::span<const MouseModeEntry> MouseModes() {
    return kModes;
}

const MouseModeEntry& MouseModeOf(MouseMode mode) {
    for (const MouseModeEntry& m : kModes)
        if (m.Mode == mode) return m;
    // A mode missing from the table falls back to the first row, so Select Region must stay there.
    return kModes[0];
}

MouseMode CurrentMouseMode(const ToolbarStates& buttons) {
    for (const MouseModeEntry& m : kModes)
        if (buttons.Pressed(m.ButtonKey)) return m.Mode;
    return MouseMode::SelectRegion;
}

std::optional<MouseMode> NextMouseMode(std::string_view cursorCaption, bool selectFixEnabled) {
    if (cursorCaption == MouseModeOf(MouseMode::SelectRegion).CursorCaption)
        return MouseMode::Measure;
    // With Select Fix disabled the cycle has just two modes, Measure going straight back to Select
    // Region.
    if (cursorCaption == MouseModeOf(MouseMode::Measure).CursorCaption)
        return selectFixEnabled ? MouseMode::SelectFix : MouseMode::SelectRegion;
    if (cursorCaption == MouseModeOf(MouseMode::SelectFix).CursorCaption)
        return MouseMode::SelectRegion;
    return std::nullopt;
}

void SetMouseMode(MouseMode mode, MenuStates& menus, ToolbarStates& buttons) {
    const MouseModeEntry& m = MouseModeOf(mode);
    // SetPressed releases the other mode buttons itself.
    buttons.SetPressed(m.ButtonKey, true);
    menus.SetCaption("MnuViewCursor", m.CursorCaption);
}

}  // namespace vp
