// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ui/plan_file_wiring.h"

#include <memory>

#include "charts/main_chart_env.h"
#include "core/start/settings_file.h"
#include "flightplan/atc_page_rules.h"
#include "flightplan/main_plan_state.h"
#include "mainwindow/ui/main_window.h"
#include "output/plan_file_hooks.h"

namespace vp {

// Collects what the plan file writers need from the export page's boxes, the settings and the map
// view, and hooks this into generation. The hook calls PlanFileTargetsOf at each generation, so
// later edits of the boxes or settings count, and the ATC defaults are read again through the
// settings file's path.
PlanFileTargets PlanFileTargetsOf(const MainState& state, const ExportPageBoxes& boxes) {
    PlanFileTargets t;
    t.OwnFileName = boxes.OwnFileName;
    t.Fs2000Folder = boxes.Fs2000Folder;
    t.EfisFolder = boxes.EfisFolder;
    t.ProFlightFolder = boxes.ProFlightFolder;
    t.NotFound = boxes.NotFound;
    t.HomeFolder = state.Core.HomeFolder;
    t.EarlyTurn = state.Core.Settings.FlightPlanner.PROFLTEarlyTurn;
    t.AtcLeadSeconds = static_cast<float>(state.Core.Settings.FlightPlanner.PROFLTATCTime);
    t.IcaoFirst = state.Core.Settings.Various.ShowAptNamesType != 0;
    t.WorldBounds = state.View.WorldBounds;
    t.AtcDefaults = ReadAtcComDefaults(SettingsFilePath(state.Core));
    return t;
}

// The hook captures main and page by reference, so both must outlive it. The environment is
// refreshed in place, which keeps the pointer given to the writers valid.
void InstallExportTargetFiles(Main& main, const ExportPage& page) {
    // The writers keep a pointer to the environment: it lives with the hooks and follows the
    // settings at every generation.
    auto env = std::make_shared<ChartEnv>(MakeChartEnv(main.State()));
    InstallPlanFileHooks(
        PlanOf(main.State()).Hooks,
        [&main, &page, env] {
            *env = MakeChartEnv(main.State());
            return PlanFileTargetsOf(main.State(), page.Boxes());
        },
        env.get());
}

}  // namespace vp
