// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/options/various_options.h"

#include "core/start/settings_file.h"
#include "platform/paths.h"

namespace vp {

namespace {

// Carries the choices of the options dialog into the program state and the open windows.
// ApplyVariousOptions handles the simulator first, then stores the settings, has the chart windows
// refreshed, saves, and draws the map last, so the later steps work with the new values. Windows,
// loading and drawing are reached through hooks, and an unset hook is skipped.
constexpr int kFirstDesignKind = 2;
constexpr int kLastDesignKind = 5;
// Segments whose intercept radial the waypoint tab shows.
constexpr int32_t kInterceptSegmentTypes[] = {2, 6};

// An empty hook gives a default value of its return type; R() is valid for void too.
template <typename F, typename... Args>
auto Call(const F& f, Args&&... args) {
    using R = decltype(f(std::forward<Args>(args)...));
    if (!f) return R();
    return f(std::forward<Args>(args)...);
}

void ApplySimulator(MainState& state, int32_t chosen, const VariousOptionsHooks& hooks) {
    CoreState& core = state.Core;
    // An unchanged choice reloads neither grid nor weather.
    if (chosen == core.PreferredSimulator) return;
    core.PreferredSimulator = chosen;
    // A number outside the table is still stored as the preference, but the folders keep their old
    // values.
    if (chosen <= 0 || chosen > kSimulatorCount) return;
    core.SimulatorFolder = core.SimulatorTable[static_cast<size_t>(chosen)].InstallPath;
    core.SceneryFolder = JoinProgramPath(core.SimulatorFolder, "Scenery");
    Call(hooks.LoadMagVarGrid, state.MagVar, core.SimulatorFolder);
    Call(hooks.LoadSimulatorWeather);  // the Exit's drawing of the map shows it
}

void SwitchPlanWeather(bool metric, const PlanWeatherControls& plan) {
    const PlanWeatherValues old = plan.Read ? plan.Read() : PlanWeatherValues{};
    if (plan.Apply) plan.Apply(SwitchWeatherScales(metric, old));
}

}  // namespace

std::vector<SimulatorChoice> SimulatorChoices(const CoreState& core) {
    std::vector<SimulatorChoice> list;
    // Counts down, so the highest number comes first; entries without an install path are left
    // out.
    for (int i = kSimulatorCount; i >= 1; --i) {
        const SimulatorEntry& e = core.SimulatorTable[static_cast<size_t>(i)];
        if (!e.InstallPath.empty()) list.push_back({i, e.Name, e.InstallPath});
    }
    return list;
}

VariousChoices CurrentVariousChoices(const CoreState& core) {
    const VariousSettings& v = core.Settings.Various;
    const ViewsSettings& views = core.Settings.Views;
    // The values are positional: their order must follow VariousChoices.
    return {core.PreferredSimulator, v.LatLonMinDegree,
            v.ShowAptNamesType,      v.UseMetricWeatherScales,
            views.ShowISCsOnNavaids, views.ShowISCsOffAirways,
            v.UseVORMagVar};
}

void RefreshSelectedFixes(const ChartDesignState& design, const DesignFixHooks& hooks) {
    for (int kind = kFirstDesignKind; kind <= kLastDesignKind; ++kind) {
        const size_t k = static_cast<size_t>(kind);
        // Also a window still waiting for its airport (not yet counted open).
        Call(hooks.TakeSettings, kind);
        if (design.DesignWindowOpen[k] == 0) continue;
        // A window still waiting for its airport, or without a selected segment, has no fix
        // to move: moving segment 0 would put a fix at 0/0.
        if (design.DesignAwaitingAirport[k] != 0 || !hooks.SelectedFix) continue;
        const std::optional<DesignFixView> view = hooks.SelectedFix(kind);
        // Rows and segments count from 1; anything lower means none is selected.
        if (!view || view->Row < 1 || view->Segment < 1) continue;
        Call(hooks.ShowFixAnew, kind, view->ShownTab == 1);
        // The radial is refreshed on tab 0 alone, and just for segment types 2 and 6.
        if (view->ShownTab != 0) continue;
        for (int32_t type : kInterceptSegmentTypes)
            if (view->SegmentType == type) Call(hooks.RefreshInterceptRadial, kind, view->Row);
    }
}

void ApplyVariousOptions(MainState& state, const VariousChoices& c,
                         const VariousOptionsHooks& hooks) {
    ApplySimulator(state, c.Simulator, hooks);
    VariousSettings& v = state.Core.Settings.Various;
    v.LatLonMinDegree = c.LatLonMinDegree;
    // Compared before the new value is stored; otherwise the change would go unnoticed and the
    // plan's weather would keep its old scales.
    if (c.UseMetricWeatherScales != v.UseMetricWeatherScales) {
        v.UseMetricWeatherScales = c.UseMetricWeatherScales;
        SwitchPlanWeather(c.UseMetricWeatherScales != 0, hooks.PlanWeather);
    }
    v.UseMetricWeatherScales = c.UseMetricWeatherScales;
    v.ShowAptNamesType = c.ShowAptNamesType;
    state.Core.Settings.Views.ShowISCsOnNavaids = c.ShowISCsOnNavaids;
    state.Core.Settings.Views.ShowISCsOffAirways = c.ShowISCsOffAirways;
    v.UseVORMagVar = c.UseVORMagVar;
    RefreshSelectedFixes(state.Design, hooks.DesignFixes);
    SaveVariousSettings(state.Core);
    Call(hooks.DrawMap);
}

}  // namespace vp
