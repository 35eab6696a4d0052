// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's load: the program's start sequence in its fixed order. Window steps
// (pointer, placement, toolbar, caption, drawing) run through hooks the window sets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/start/start_up.h"
#include "mainwindow/shell/main_state.h"

namespace vp {

struct StartSequenceHooks {
    StartUpHooks Core;  // the core start's own hooks
    std::function<void(bool busy)> SetBusyPointer;
    std::function<void()> RestorePlacement;
    // The simulator's weather (stations and file); true when it was loaded.
    std::function<bool()> LoadSimulatorWeather;
    std::function<void()> AlignToolbar;  // lays out the strip and shows the window
    std::function<void(const std::string&)> SetCaption;
    std::function<void()> DrawMap;  // the first full drawing
    std::function<void()> ShowMapPane;
};

template <HooksOf<StartSequenceHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    ForEachHook(h.Core, visit);
    visit("SetBusyPointer", h.SetBusyPointer);
    visit("RestorePlacement", h.RestorePlacement);
    visit("LoadSimulatorWeather", h.LoadSimulatorWeather);
    visit("AlignToolbar", h.AlignToolbar);
    visit("SetCaption", h.SetCaption);
    visit("DrawMap", h.DrawMap);
    visit("ShowMapPane", h.ShowMapPane);
}
VP_HOOKS_LISTED(StartSequenceHooks, 12);

// The core start's hooks that act on the state alone: the Map and Grid checks, the empty
// catalogues and the plan chart. The window adds its own (scale list, map background, plan
// window).
StartUpHooks EngineStartUpHooks(MainState& state);

// Form_Load: false when the program is ending (a fatal start condition or a declined
// catalogue re-creation); the steps after it have not run.
bool RunStartSequence(MainState& state, std::string_view commandLine,
                      const StartSequenceHooks& hooks);

// The data store's steps of the start: the extras read first (call signs), areas.cfg,
// charts.cfg, FltPlans.cfg, then the extras read last (template upgrade and FlpTpl.dat). False
// when the user chose to end the program.
bool ReadDataStore(MainState& state);

}  // namespace vp
