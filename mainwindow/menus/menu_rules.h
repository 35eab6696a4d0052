// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that enable and disable menu items and tool buttons, as one table over the states
// of the program that they depend on. Windows that open or close change their flag in
// MenuConditions and ask the main window to apply the rules again.
#pragma once

#include <array>
#include <span>

#include "mainwindow/menus/menu_states.h"
#include "mainwindow/toolbar/toolbar_buttons.h"

namespace vp {

struct MenuConditions {
    bool AreaLoaded = false;        // LoadedAreas is not empty
    bool SurfacesEditable = false;  // the loaded area came from its area file, or was saved
    std::array<bool, 6> DesignWindowOpen{};       // by chart kind 0..5
    std::array<bool, 6> DesignAwaitingAirport{};  // by chart kind 0..5
    int ActiveDesignKind = 0;
    bool PlanShown = false;  // the flight-plan window shows a plan
    bool InfoListOpen = false;
    bool DetailWindowOpen = false;
    bool SurfaceEditorOpen = false;
    bool ExclusionEditorOpen = false;
    bool PackageWindowOpen = false;  // package export or import
    bool WeatherLoaded = false;      // the simulator's weather
    double ZoomFactor = 1;
    bool SelectionRectShown = false;
    double SelectionZoom = 0;  // the zoom a fit to the drawn rectangle would give
};

using MenuRule = bool (*)(const MenuConditions&);

// One row: a menu item and the tool button that follows it (nullptr when none).
struct MenuRuleRow {
    const char* Item;
    const char* Button;
    MenuRule Enabled;
};

std::span<const MenuRuleRow> MenuEnableRules();

// Sets the enabled state of every item and button the rules govern; nothing else changes.
void ApplyMenuRules(const MenuConditions& c, MenuStates& menus, ToolbarStates& buttons);

}  // namespace vp
