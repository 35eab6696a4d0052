// SPDX-License-Identifier: GPL-3.0-or-later
// The three mouse modes of the map: the pressed mode button, the caption of View > Cursor and
// the map pane's pointer always agree.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "mainwindow/menus/menu_states.h"
#include "mainwindow/toolbar/toolbar_buttons.h"

namespace vp {

enum class MouseMode { SelectRegion, Measure, SelectFix };
enum class MapPointer { Arrow, CrossHair, FixIcon };

struct MouseModeEntry {
    MouseMode Mode;
    const char* ButtonKey;
    const char* CursorCaption;  // caption of View > Cursor
    MapPointer Pointer;
};

std::span<const MouseModeEntry> MouseModes();
const MouseModeEntry& MouseModeOf(MouseMode mode);
// The mode whose button is pressed (Select Region when none is).
MouseMode CurrentMouseMode(const ToolbarStates& buttons);

// The next mode of View > Cursor from its current caption: Select Region -> Measure -> Select
// Fix (only while "MMSelFix" is enabled) -> Select Region. Any other caption: none.
std::optional<MouseMode> NextMouseMode(std::string_view cursorCaption, bool selectFixEnabled);

// Presses the mode's button and sets the caption of View > Cursor; the pointer is the window's.
void SetMouseMode(MouseMode mode, MenuStates& menus, ToolbarStates& buttons);

}  // namespace vp
