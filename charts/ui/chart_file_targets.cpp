// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/chart_file_targets.h"

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"
#include "charts/ui/file_chart_dialog.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/ui/stays_on_top.h"

namespace vp {

namespace {

// The airport label as the settings ask for it (ICAO code first or name first).
AirportLabelFn SettingsAirportLabel(Main& main) {
    // The setting is read at each call, so a change in the settings shows in the next label made,
    // without a new opener.
    return [&main](const std::string& name, const std::string& icao) {
        return FormatAirportName(name, icao, main.Core().Settings.Various.ShowAptNamesType != 0);
    };
}

}  // namespace

// The outcome does not travel in the return value, which is true even when the dialog closes at
// once: callers find it in the design state.
bool RunFileChartDialog(QWidget* owner, DataStore& store, ChartDesignState& design,
                        const FileChartHooks& hooks) {
    int loadedKind = 0;
    {
        // The dialog lives only in this inner block, so it is destroyed before ShowLoadedChart
        // brings up a design window.
        FileChart dialog(store, design, hooks.Services, owner);
        const ViewRect view = hooks.MapViewRect ? hooks.MapViewRect() : ViewRect{};
        // FormLoad must run before the dialog is shown; when it refuses, exec() is skipped and the
        // result is set to cancelled here, since no button will do it.
        if (!dialog.FormLoad(view)) {
            design.ChartFileDialogResult = kDialogCancelled;
            return true;
        }
        if (design.ChartFileDialogMode == kChartDialogSaveAs) SetStaysOnTop(&dialog, true);
        PlaceDialog(owner, &dialog, -1, kNoDesignCascade);
        dialog.exec();
        // Taken over before the block ends, because the dialog and its kind are gone afterwards.
        loadedKind = dialog.LoadedKind();
    }
    // Kind 0 means that Load put no chart into a design window, as after Cancel, so there is
    // nothing to show.
    if (loadedKind != 0 && hooks.ShowLoadedChart) hooks.ShowLoadedChart(loadedKind);
    return true;
}

std::function<bool(int32_t, Chart&)> MakeBusyChartLoader(Main& main) {
    return [&main](int32_t n, Chart& chart) {
        return main.RunBusy([&] { return LoadChart(main.State().Store, n, chart); });
    };
}

ChartFileDialogOpener MakeChartFileDialogOpener(Main& main, const ChartFileWiring& wiring) {
    // The wiring is captured by reference and its hook copied at each opening. A ShowLoadedChart
    // set after installation is therefore still used, and one replaced while a dialog is open
    // takes effect at the next opening.
    return [&main, &wiring](ChartDesignState& design) {
        DataStore& store = main.State().Store;
        FileChartHooks hooks;
        hooks.Services.Label = SettingsAirportLabel(main);
        hooks.Services.LoadChart = MakeBusyChartLoader(main);
        // Delete stays off while the flight-plan window, which the main window knows, is shown.
        hooks.Services.PlanWindowVisible = [&main] { return main.PlanWindowVisible(); };
        hooks.MapViewRect = [&main] {
            // The map can be null; the dialog then starts from a default rectangle.
            return main.Map() ? GetMapViewRect(main.Map()->Canvas()) : ViewRect{};
        };
        hooks.ShowLoadedChart = wiring.ShowLoadedChart;
        return RunFileChartDialog(&main, store, design, hooks);
    };
}

void InstallChartFileCommands(Main& main, const ChartFileWiring& wiring) {
    // The opener keeps a reference to the caller's wiring, and the copies of it in the three
    // commands below share that same reference. Passing a temporary wiring here would leave them
    // all dangling.
    const ChartFileDialogOpener opener = MakeChartFileDialogOpener(main, wiring);
    const FillChartHeaderFn fill(vp::FillChartHeader);
    main.SetMenuTarget(MainTarget::MnuFileOpenChart,
                       [&main, opener] { ShowOpenChartDialog(main.State().Design, opener); });
    main.SetSaveChartAsDialog([&main, opener, fill](Chart& chart) {
        return ShowSaveChartAsDialog(chart, main.State().Design, fill, opener);
    });
    // Store and design state are fetched from main when the command runs, so it works on the state
    // of that moment.
    main.SetSaveChartCommand([&main, opener, fill](Chart& chart) {
        MainState& s = main.State();
        return SaveChartCommand(chart, s.Store, s.Design, fill, opener);
    });
}

}  // namespace vp
