// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/ui/package_menu_targets.h"

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "packages/ui/scenery_package_windows.h"

namespace vp {

namespace {

// Hangs the package windows on four menu targets of the main window. The flight package windows
// get hooks that read the map view, the name setting and the chart store from Main at each call,
// and that switch the menus as a window reports itself open or closed. Three windows load first
// and show modeless only if that succeeds; scenery export runs modal. Hooks and menu handlers hold
// Main by reference, so Main must outlive them.
PackageWindowHooks MainHooks(Main& main) {
    PackageWindowHooks h;
    h.MapViewRect = [&main] {
        return main.Map() ? GetMapViewRect(main.Map()->Canvas()) : ViewRect{};
    };
    h.Label = [&main](const std::string& name, const std::string& icao) {
        return FormatAirportName(name, icao, main.Core().Settings.Various.ShowAptNamesType != 0);
    };
    h.LoadChart = [&main](int32_t n, Chart& chart) {
        return LoadChart(main.State().Store, n, chart);
    };
    h.PackageWindowOpen = [&main](bool open) {
        main.State().Conditions.PackageWindowOpen = open;
        main.ApplyMenuStates();
    };
    return h;
}

// Opens a modeless window that deletes itself when closed.
template <typename Window>
void ShowModeless(Main& main, Window* w) {
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    PlaceDialog(&main, w, -1, kNoDesignCascade);
    w->show();
}

}  // namespace

void InstallPackageWindows(Main& main) {
    main.SetMenuTarget("MnuExtrasExport", [&main] {
        auto* w = new FExport(main.State().Store, MainHooks(main), &main);
        if (!w->LoadFpsAndCharts(true)) {
            // Delete-on-close is set only in ShowModeless, so a window that failed to load would
            // otherwise stay alive as a child of Main until Main goes.
            w->deleteLater();
            return;
        }
        ShowModeless(main, w);
    });
    main.SetMenuTarget("MnuExtrasImport", [&main] {
        auto* w = new FImport(main.State().Store, MainHooks(main), &main);
        if (!w->Load()) {
            w->deleteLater();
            return;
        }
        ShowModeless(main, w);
    });
    main.SetMenuTarget(MainTarget::MnuSceneryExport, [&main] {
        // Lives on the stack because exec() returns only after the dialog is done; it must not get
        // delete-on-close.
        FExportScn w(main.State().Store.HomeFolder, main.State().Areas, &main);
        PlaceDialog(&main, &w, -1, kNoDesignCascade);
        w.exec();
    });
    main.SetMenuTarget("MnuSceneryImport", [&main] {
        auto* w = new FImportScn(main.State().Store.HomeFolder, main.State().Areas, &main);
        if (!w->Load()) {
            w->deleteLater();
            return;
        }
        ShowModeless(main, w);
    });
}

}  // namespace vp
