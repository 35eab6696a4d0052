// SPDX-License-Identifier: GPL-3.0-or-later
// The layer presets of the chart design modes: which View layers a design window switches on
// or off when it becomes the active one.
#pragma once

#include <cstdint>

#include "mainwindow/menus/menu_states.h"
#include "mainwindow/toolbar/toolbar_buttons.h"

namespace vp {

// SetDesignModeLayers: ActiveDesignKind := kind, then the kind's presets set both the View
// item's check and its button. Kinds without presets (1, 6, ...) only set the active kind.
// Returns the name of the active design window ("" for none). The map is not redrawn.
const char* SetDesignModeLayers(int kind, int16_t& activeDesignKind, MenuStates& menus,
                                ToolbarStates& buttons);

}  // namespace vp
