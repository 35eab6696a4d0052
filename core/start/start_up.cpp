// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/start_up.h"

#include "core/start/home_folder.h"
#include "core/start/name_tables.h"
#include "core/start/settings_file.h"
#include "core/start/simulators.h"

namespace vp {

namespace {

// Runs the core start in a fixed order: home folder, simulators and planners, then the settings
// sections, with hooks passing results on to the windows. StartUpInit wraps InitSettings and skips
// its own two hooks when that returns false.
template <typename Hook, typename... Args>
void Run(const Hook& hook, Args... args) {
    if (hook) hook(args...);
}

}  // namespace

bool InitSettings(CoreState& state, std::string_view commandLine, const StartUpHooks& hooks) {
    state.NewLine = "\r\n";
    state.PopUpPosition = {-1000, -1000};
    if (!InitHomeFolder(state, commandLine)) return false;

    DetectSimulators(state);
    // Takes the install paths from SimulatorTable, so it must follow DetectSimulators.
    FindExternalPlanners(state);

    FillChartKindNames(state.ChartKindNames);
    state.EditedAreaIndex = 0;
    state.FmsFolderName = "FMS";
    state.DeveloperChartFolder = "adv";

    LoadOptionsSettings(state);  // BGL-FilePattern and the stay-on-top flags
    LoadViewsSettings(state);
    Run(hooks.SetViewMenuChecks, state.Settings.Views.Map != 0, state.Settings.Views.MapGrid != 0);
    LoadFlightPlannerSettings(state);
    LoadVariousSettings(state);

    state.MapView = MapViewStart{};
    state.Colors = FixedColors{};
    LoadColorSettings(state);
    // Called after LoadColorSettings so that the pane gets the colour from the settings.
    Run(hooks.SetMapBackground, state.Settings.Colors.MapBackGround);
    state.Chart = ChartStartConstants{};

    LoadScanDefaults(state);
    state.SkipNextMapDraw = 0;
    // Comes last, so the settings sections above are already loaded when the window's own load
    // code runs.
    Run(hooks.LoadFlightPlanWindow);
    return true;
}

bool StartUpInit(CoreState& state, std::string_view commandLine, const StartUpHooks& hooks) {
    InitComTypeNames(state.ComTypeName);
    if (!InitSettings(state, commandLine, hooks)) return false;
    Run(hooks.FillScaleCombo);
    Run(hooks.BuildPlaneSymbol);
    return true;
}

}  // namespace vp
