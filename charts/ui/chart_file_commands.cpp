// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/chart_file_commands.h"

#include "charts/ui/file_chart_dialog.h"
#include "core/store/chart_files.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"

namespace vp {

namespace {

// Until the chart model's airport label is wired: name and ICAO code.
std::string PlainAirportLabel(const std::string& name, const std::string& icao) {
    // "Bergen" with "ENBR" gives "Bergen (ENBR)"; an empty code gives the name alone, without
    // brackets.
    return icao.empty() ? name : name + " (" + icao + ")";
}

}  // namespace

// The loader holds main by reference and must not outlive it. The store is looked up at each call,
// inside the busy run, and the caller gets LoadChart's own success or failure back.
std::function<bool(int32_t, Chart&)> MakeBusyChartLoader(Main& main) {
    return [&main](int32_t n, Chart& chart) {
        return main.RunBusy([&] { return LoadChart(main.State().Store, n, chart); });
    };
}

ChartFileDialogOpener MakeChartFileDialogOpener(Main& main, const ChartFileWiring& wiring) {
    // The wiring is captured by copy, so the opener stays usable after the caller's object is
    // gone, but hooks changed there later are not seen.
    return [&main, wiring](ChartDesignState& design) {
        DataStore& store = main.State().Store;
        FileChartHooks hooks;
        hooks.Services.Label = wiring.AirportLabel ? wiring.AirportLabel : PlainAirportLabel;
        hooks.Services.LoadChart = MakeBusyChartLoader(main);
        hooks.Services.PlanWindowVisible = wiring.PlanWindowVisible;
        hooks.MapViewRect = [&main] {
            // Without a map the dialog gets a default rectangle, so Canvas() is not called on
            // null.
            return main.Map() ? GetMapViewRect(main.Map()->Canvas()) : ViewRect{};
        };
        hooks.ShowLoadedChart = wiring.ShowLoadedChart;
        return RunFileChartDialog(&main, store, design, hooks);
    };
}

void InstallChartFileCommands(Main& main, ChartFileWiring wiring) {
    // One opener serves all three commands, and each lambda holds its own copy of it. Main is held
    // by reference, and its design state and store are fetched when a command runs, not at
    // installation.
    const ChartFileDialogOpener opener = MakeChartFileDialogOpener(main, wiring);
    const FillChartHeaderFn fill = wiring.FillChartHeader;
    main.SetMenuTarget("MnuFileOpenChart",
                       [&main, opener] { ShowOpenChartDialog(main.State().Design, opener); });
    main.SetSaveChartAsDialog([&main, opener, fill](Chart& chart) {
        return ShowSaveChartAsDialog(chart, main.State().Design, fill, opener);
    });
    main.SetSaveChartCommand([&main, opener, fill](Chart& chart) {
        MainState& s = main.State();
        return SaveChartCommand(chart, s.Store, s.Design, fill, opener);
    });
}

}  // namespace vp
