// SPDX-License-Identifier: GPL-3.0-or-later
// Every hook list of the running program that lives as long as its window: the wiring check
// reads them for a hook left empty, the road check wraps them to see which ones a test reaches.
// A list is given with where it lives and a walk that visits its hooks by name.
#pragma once

#include <QObject>
#include <string>

#include "app/program_wiring.h"
#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "charts/ui/chart_dump_window.h"
#include "charts/ui/file_chart_dialog.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/atc_page.h"
#include "flightplan/ui/calculator_tab.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "output/ui/print_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/scan_progress_window.h"
#include "simlink/ui/simulator_link_window.h"
#include "weather/ui/forecasts_window.h"
#include "weather/ui/weather_page.h"

namespace vp::testing {

// The first child of a class; by its type, as not every window declares its own meta object.
template <typename Window>
Window* ChildOfType(const QObject& parent) {
    for (QObject* child : parent.findChildren<QObject*>())
        if (auto* window = dynamic_cast<Window*>(child)) return window;
    return nullptr;
}

// list(where, walk) per hook list; walk(visit) runs visit(name, hook) for each of its hooks.
template <typename List>
void ForEachProgramHookList(Main& main, ProgramWiring& wiring, List&& list) {
    MainState& s = main.State();
    list("Main", [&](auto& v) { main.ForEachSeam(v); });
    list("MapDrawHooks", [&](auto& v) { ForEachHook(main.Renderer().Hooks(), v); });
    list("MapMouse", [&](auto& v) { main.Mouse().ForEachSeam(v); });
    list("ToolbarStrip", [&](auto& v) { ForEachHook(main.Toolbar().hooks, v); });
    list("MapPane", [&](auto& v) { ForEachHook(main.Map()->Handlers(), v); });
    list("VariousOptionsHooks", [&](auto& v) { ForEachHook(main.OptionsHooks(), v); });
    list("PlanGenerationHooks", [&](auto& v) { ForEachHook(PlanOf(s).Hooks, v); });
    list("PlanPrintLink", [&](auto& v) { ForEachHook(PlanOf(s).PrintLink, v); });
    list("FAdventure", [&](auto& v) { wiring.PlanWindow->ForEachSeam(v); });
    list("SimulatorWeather", [&](auto& v) { wiring.Weather.ForEachSeam(v); });
    list("StartEndHooks", [&](auto& v) { ForEachHook(s.Extras, v); });
    list("TrackingWindow", [&](auto& v) { ForEachHook(wiring.Link->Tracking().Window(), v); });
    list("PlacingHold", [&](auto& v) { ForEachHook(wiring.Link->Tracking().Hold(), v); });
    list("PlacingWindow", [&](auto& v) { ForEachHook(wiring.Link->Placing().Window(), v); });
    list("MainWindowHooks", [&](auto& v) { ForEachHook(main.SceneryLoadHooks(), v); });
    list("DesignWindows", [&](auto& v) { wiring.Designs->ForEachSeam(v); });
    RoutesPage& routes = *wiring.PlanWindow->Routes;
    list("RoutesPage", [&](auto& v) { ForEachHook(routes.PageHooks(), v); });
    list("ChartSelectionServices", [&](auto& v) { ForEachHook(routes.Selection().Services(), v); });
    list("ChartTreeServices", [&](auto& v) { ForEachHook(routes.Selection().TreeServices(), v); });
    list("AtcPage", [&](auto& v) { wiring.PlanWindow->Atc->ForEachSeam(v); });
    list("CalculatorTab", [&](auto& v) { wiring.PlanWindow->Calculator->ForEachSeam(v); });
    if (auto* aeroInfo = ChildOfType<AeroInfoWindow>(main))
        list("AeroInfoFillHooks", [&](auto& v) { ForEachHook(aeroInfo->FillHooks(), v); });
    if (auto* weatherPage = ChildOfType<WeatherPage>(*wiring.PlanWindow))
        list("WeatherPageHooks", [&](auto& v) { ForEachHook(weatherPage->Hooks(), v); });
}

// The hook lists of a window the program makes each time it opens it: list(where, walk) for
// the window's own list, nothing for a window without one.
template <typename List>
void ForEachWindowHookList(QWidget& window, List&& list) {
    if (auto* w = dynamic_cast<FileChart*>(&window))
        list("FileChartServices", [w](auto& v) { ForEachHook(w->Model().Services(), v); });
    if (auto* w = dynamic_cast<FPrint*>(&window))
        list("PrintDialogLinks", [w](auto& v) { ForEachHook(w->Links(), v); });
    if (auto* w = dynamic_cast<FExport*>(&window))
        list("PackageWindowHooks", [w](auto& v) { ForEachHook(w->Hooks(), v); });
    if (auto* w = dynamic_cast<FImport*>(&window))
        list("PackageWindowHooks", [w](auto& v) { ForEachHook(w->Hooks(), v); });
    if (auto* w = dynamic_cast<FOptionsColor*>(&window))
        list("ColorOptionsHooks", [w](auto& v) { ForEachHook(w->Hooks(), v); });
    if (auto* w = dynamic_cast<FShowBGLCoverage*>(&window))
        list("FShowBGLCoverage", [w](auto& v) { w->ForEachSeam(v); });
    if (auto* w = dynamic_cast<DesignWindowBase*>(&window))
        list("DesignMapServices", [w](auto& v) { ForEachHook(w->MapServices(), v); });
    if (auto* w = dynamic_cast<EnRouteDesignWindow*>(&window))
        list("EnRouteDesignWindow", [w](auto& v) { w->ForEachSeam(v); });
    if (auto* w = dynamic_cast<FileAdv*>(&window))
        list("FileAdvServices", [w](auto& v) { ForEachHook(w->Model().Services(), v); });
    if (auto* w = dynamic_cast<FDebugDumpChart*>(&window))
        list("ChartDumpSources", [w](auto& v) { ForEachHook(w->Sources(), v); });
    if (auto* w = dynamic_cast<FWeatherCast*>(&window))
        list("FWeatherCast", [w](auto& v) { w->ForEachSeam(v); });
    if (auto* w = dynamic_cast<FExclEdit*>(&window))
        list("FExclEdit", [w](auto& v) { w->ForEachSeam(v); });
    if (auto* w = dynamic_cast<SelBglForm*>(&window))
        list("SelBglForm", [w](auto& v) { w->ForEachSeam(v); });
    if (auto* w = dynamic_cast<ScanProgressWindow*>(&window))
        list("ScanProgressWindow", [w](auto& v) { w->ForEachSeam(v); });
}

}  // namespace vp::testing
