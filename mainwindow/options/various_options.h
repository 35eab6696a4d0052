// SPDX-License-Identifier: GPL-3.0-or-later
// The engine of the general options dialog "Other Options": the simulator list, the values the
// dialog starts with, and its Exit, which applies everything at once (simulator folders and
// variation grid, weather, weather scales of the plan window, the selected fix of open design
// windows), writes the Various settings and draws the map.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/options/weather_scales.h"
#include "mainwindow/shell/main_state.h"
#include "platform/hook_list.h"

namespace vp {

// One entry of the simulator list.
struct SimulatorChoice {
    int32_t Index = 0;
    std::string Name;
    std::string Folder;
};

// Installed simulators, index 4 down to 1.
std::vector<SimulatorChoice> SimulatorChoices(const CoreState& core);

// What the dialog holds when Exit is pressed.
struct VariousChoices {
    int32_t Simulator = 0;
    int32_t LatLonMinDegree = 0;
    int32_t ShowAptNamesType = 0;
    int32_t UseMetricWeatherScales = 0;
    int32_t ShowISCsOnNavaids = 0;
    int32_t ShowISCsOffAirways = 0;
    int32_t UseVORMagVar = 0;
};

// The dialog's start: the settings as they stand.
VariousChoices CurrentVariousChoices(const CoreState& core);

// The flight-plan window's weather controls; empty until that window registers them.
struct PlanWeatherControls {
    std::function<PlanWeatherValues()> Read;
    std::function<void(const WeatherScaleSwitch&)> Apply;
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<PlanWeatherControls> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("PlanWeather.Read", h.Read);
    visit("PlanWeather.Apply", h.Apply);
}
VP_HOOKS_LISTED(PlanWeatherControls, 2);

// What a design window shows for its selected waypoint-grid row.
struct DesignFixView {
    int32_t Row = 0;          // selected row of G_Fix; 0 none
    int32_t Segment = 0;      // segment shown in that row; 0 none
    int32_t SegmentType = 0;  // of that segment
    int32_t ShownTab = 0;     // TAB_Main
};

// The design windows' side of the refresh; empty until those windows register it.
struct DesignFixHooks {
    // An open window computes with the settings as they now stand, whether or not it shows a
    // fix yet (a window still waiting for its airport designs with them later).
    std::function<void(int kind)> TakeSettings;
    std::function<std::optional<DesignFixView>(int kind)> SelectedFix;
    // Shows the selected fix anew where it is (radials with the new variation setting), the
    // chart left as it is; refreshTab when the window shows tab 1.
    std::function<void(int kind, bool refreshTab)> ShowFixAnew;
    // Shows the intercept radial of the row again with the new setting.
    std::function<void(int kind, int32_t row)> RefreshInterceptRadial;
};

template <HooksOf<DesignFixHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("DesignFixes.TakeSettings", h.TakeSettings);
    visit("DesignFixes.SelectedFix", h.SelectedFix);
    visit("DesignFixes.ShowFixAnew", h.ShowFixAnew);
    visit("DesignFixes.RefreshInterceptRadial", h.RefreshInterceptRadial);
}
VP_HOOKS_LISTED(DesignFixHooks, 4);

struct VariousOptionsHooks {
    // The variation file of the simulator folder (its own messages on failure).
    std::function<bool(MagVarGrid& grid, const std::string& simulatorFolder)> LoadMagVarGrid;
    std::function<bool()> LoadSimulatorWeather;
    std::function<void()> DrawMap;
    PlanWeatherControls PlanWeather;
    DesignFixHooks DesignFixes;
};

template <HooksOf<VariousOptionsHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("LoadMagVarGrid", h.LoadMagVarGrid);
    visit("LoadSimulatorWeather", h.LoadSimulatorWeather);
    visit("DrawMap", h.DrawMap);
    ForEachHook(h.PlanWeather, visit);
    ForEachHook(h.DesignFixes, visit);
}
VP_HOOKS_LISTED(VariousOptionsHooks, 3 + 2 + 4);

// Every design window takes the settings (one waiting for its airport too); the kinds whose
// selected fix the Exit refreshes:
// open, with an airport, and with a selected row that shows a segment.
void RefreshSelectedFixes(const ChartDesignState& design, const DesignFixHooks& hooks);

// Exit: applies the choices, writes the Various settings and draws the map.
void ApplyVariousOptions(MainState& state, const VariousChoices& choices,
                         const VariousOptionsHooks& hooks);

}  // namespace vp
