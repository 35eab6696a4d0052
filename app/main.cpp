// Vantorplanner - flight planning for home flight-simulator pilots.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <string>

#include "chartdesign/map_pick_hook.h"
#include "chartdesign/ui/design_windows.h"
#include "charts/chart_map_hooks.h"
#include "core/ui/splash_window.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/chart_drawing.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_options_dialog.h"
#include "flightplan/ui/plan_weather_page.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/main_window.h"
#include "output/ui/plan_file_wiring.h"
#include "output/ui/printing.h"
#include "packages/ui/package_menu_targets.h"
#include "platform/program_end.h"
#include "platform/system_beep.h"
#include "platform/ui/qt_beep.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_service.h"
#include "simlink/ui/simulator_link_window.h"
#include "weather/ui/forecasts_window.h"
#include "weather/ui/simulator_weather.h"
#include "weather/ui/weather_map.h"

namespace {

// The command line as one text, as the program receives it on Windows.
std::string CommandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vp::QtMessageService messages;
    vp::SetMessageService(&messages);
    vp::InstallQtBeep();
    constexpr int kFatalExitCode = 1;
    vp::SetProgramEndHandler([] { QCoreApplication::exit(kFatalExitCode); });

    vp::Main mainWindow(CommandLineText(argc, argv));
    // The plan's templates and call signs are read and written with the data store.
    vp::InstallPlanState(mainWindow.State());
    // The map borrows the chart drawing of fix symbols and great circles.
    vp::SetChartMapHooks(mainWindow.Renderer().Hooks(), mainWindow.State().View,
                         mainWindow.State().Style);
    // Charts on the map, their feedback flags and the developer's chart dump.
    vp::ChartDrawing& chartDrawing = vp::InstallChartDrawing(mainWindow);
    // File > Print: the print dialog, the printed map chart and the printer.
    vp::Printing& printing = vp::InstallPrinting(mainWindow);
    // The simulator's weather for the run: the start's weather step and the Weather menu.
    vp::SimulatorWeather weather(mainWindow);
    vp::WeatherMap weatherMap(mainWindow, weather);
    vp::RegisterForecastsWindow(mainWindow, weather);
    vp::InstallSimulatorLink(mainWindow);
    vp::FStartup splash;
    // The about box and the scan progress window show the start picture.
    mainWindow.SetStartPicture(splash.StartupPicture());
    // The map's pop-up finds objects through the chart design's pick; the list and detail
    // windows open from the Extras menu, the toolbar and the pop-up.
    const vp::MapPickHook pick =
        vp::MakeMapPickHook(mainWindow.State(), mainWindow.Map()->Canvas());
    mainWindow.Mouse().SetObjectPicker(pick.Picker);
    // The chart design windows open from the New-chart items and join the map's pop-up.
    const auto designWindows = vp::InstallDesignWindows(mainWindow, pick.Picked);
    vp::InstallAeroInfoWindows(mainWindow);
    // Extras and Scenery > Export and Import open the package windows.
    vp::QtFileChooser fileChooser(&mainWindow);
    vp::SetFileChooser(&fileChooser);
    vp::InstallPackageWindows(mainWindow);
    // The flight-plan window loads hidden with the start and opens from New Flightplan.
    vp::FAdventure& planWindow = vp::InstallFlightPlanWindow(mainWindow);
    planWindow.SetChartCacheClearer([&chartDrawing] { chartDrawing.Cache().Clear(); });
    // Its weather tab edits the plan's weather areas against the simulator's weather.
    vp::InstallPlanWeatherPage(planWindow, mainWindow, weather);
    // Open Flightplan and Save As use the plan file dialog; Extras has the plan options.
    vp::InstallPlanFileDialog(mainWindow, planWindow);
    vp::InstallPlanOptionsDialog(mainWindow);
    // Generation writes the external plan files the export page names.
    vp::InstallExportTargetFiles(mainWindow, *planWindow.Export);
    // "Preview Flightplan" and the print dialog's "Flightplan" choice follow the plan window.
    vp::ConnectPlanWindow(printing, planWindow);
    splash.Load([&] { mainWindow.FormLoad(); });
    // A fatal start ends before the event loop runs.
    if (vp::ProgramEndRequested()) return kFatalExitCode;
    int code = app.exec();
    vp::SetSystemBeepHandler(nullptr);
    vp::SetMessageService(nullptr);
    vp::SetFileChooser(nullptr);
    return code;
}
