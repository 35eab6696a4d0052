// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_wiring.h"

#include "charts/chart_map_hooks.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/chart_drawing.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_options_dialog.h"
#include "flightplan/ui/plan_weather_page.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "output/ui/plan_file_wiring.h"
#include "output/ui/printing.h"
#include "packages/ui/package_menu_targets.h"
#include "simlink/ui/simulator_link_window.h"
#include "weather/ui/forecasts_window.h"

namespace vp {

namespace {

// The plan's templates and call signs are read and written with the data store; the map
// borrows the chart drawing of fix symbols and great circles. Then charts on the map, their
// feedback flags and the developer's chart dump.
ChartDrawing& InstallChartsOnTheMap(Main& main) {
    InstallPlanState(main.State());
    SetChartMapHooks(main.Renderer().Hooks(), main.State().View, main.State().Style);
    return InstallChartDrawing(main);
}

}  // namespace

ProgramWiring::ProgramWiring(Main& main)
    : Charts(InstallChartsOnTheMap(main)),
      // File > Print: the print dialog, the printed map chart and the printer.
      Print(InstallPrinting(main)),
      // The simulator's weather for the run: the start's weather step and the Weather menu.
      Weather(main),
      WeatherOverlay(main, Weather),
      // The map's pop-up finds objects through the chart design's pick.
      Pick(MakeMapPickHook(main.State(), main.Map()->Canvas())),
      Designs(nullptr) {
    // A weather file chosen in Weather Forcasts shows on the plan window's weather tab.
    RegisterForecastsWindow(main, Weather,
                            [this] { return PlanWindow && PlanWindow->RefreshWeatherTab(); });
    Link = &InstallSimulatorLink(main);
    // The list and detail windows open from the Extras menu, the toolbar and the pop-up.
    main.Mouse().SetObjectPicker(Pick.Picker);
    // The chart design windows open from the New-chart items and join the map's pop-up.
    Designs = InstallDesignWindows(main, Pick.Picked);
    InstallAeroInfoWindows(main);
    // Extras and Scenery > Export and Import open the package windows.
    InstallPackageWindows(main);
    // The flight-plan window loads hidden with the start and opens from New Flightplan.
    PlanWindow = &InstallFlightPlanWindow(main);
    PlanWindow->SetChartCacheClearer([this] { Charts.Cache().Clear(); });
    // Its weather tab edits the plan's weather areas against the simulator's weather.
    InstallPlanWeatherPage(*PlanWindow, main, Weather);
    // Open Flightplan and Save As use the plan file dialog; Extras has the plan options.
    InstallPlanFileDialog(main, *PlanWindow);
    InstallPlanOptionsDialog(main);
    // Generation writes the external plan files the export page names.
    InstallExportTargetFiles(main, *PlanWindow->Export);
    // "Preview Flightplan" and the print dialog's "Flightplan" choice follow the plan window.
    ConnectPlanWindow(Print, *PlanWindow);
}

}  // namespace vp
