// The core start: StartUpInit runs first in the main window's load and reads every setting.
// Steps that belong to other parts of the program run through hooks that those parts set;
// a hook left empty is skipped.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/start/program_settings.h"
#include "platform/hook_list.h"

namespace vp {

// The start runs once per main window, on the state that window made: what is empty or off in
// a new state needs no step. That is the quick finder's open flag, the design grids' row index,
// the track route, the scenery tables with the loaded areas, no design mode with the runway, ILS
// and marker layers off as the View menu and the toolbar start, the plan chart cleared, and the
// three catalogues with element 0 only (the data store's reads fill them). The BGL opcode
// lengths are built where they are first read.
struct StartUpHooks {
    std::function<void()> FillScaleCombo;  // the main window's scale list
    std::function<void()> BuildPlaneSymbol;
    // View > Map and View > Grid checks from the Views settings.
    std::function<void(bool mapChecked, bool gridChecked)> SetViewMenuChecks;
    // The map pane's background colour (colour number), applied at once.
    std::function<void(int32_t colour)> SetMapBackground;
    // The drawing's work tables (polygon, point and clip buffers) have no step here: the map
    // renderer holds them at their sizes from its construction on.
    std::function<void()> LoadFlightPlanWindow;  // FAdventure, loaded hidden
};

template <HooksOf<StartUpHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("FillScaleCombo", h.FillScaleCombo);
    visit("BuildPlaneSymbol", h.BuildPlaneSymbol);
    visit("SetViewMenuChecks", h.SetViewMenuChecks);
    visit("SetMapBackground", h.SetMapBackground);
    visit("LoadFlightPlanWindow", h.LoadFlightPlanWindow);
}
VP_HOOKS_LISTED(StartUpHooks, 5);

// Reads the settings and fills the start values. Returns false when the program is ending
// (a fatal home-folder condition); nothing else has run then.
bool InitSettings(CoreState& state, std::string_view commandLine, const StartUpHooks& hooks);

// The whole core start, InitSettings included. Returns false when the program is ending.
bool StartUpInit(CoreState& state, std::string_view commandLine, const StartUpHooks& hooks);

}  // namespace vp
