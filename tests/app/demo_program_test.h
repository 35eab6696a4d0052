// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of a test that runs the whole program: a home and a simulator folder, a registry in
// memory, scripted messages and the current folder kept; each test writes its installation and
// makes the main window and its wiring (or starts on the demo area, below). Every window the test
// left open is hidden at the end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tests/app/program_hook_trace.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::testing {

class DemoProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApplication();
        ClearProgramEndRequest();
    }
    void TearDown() override {
        hookTrace.Check();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible()) w->hide();
        wiring.reset();
        main.reset();
        ClearProgramEndRequest();
    }

    // The test installation of the main-window fixtures (a small world, an empty data store and
    // a simulator whose variation file gives no variation) written into the test's folders.
    void WriteTheTestInstallation() {
        std::string error;
        ASSERT_TRUE(WriteTestInstallation(home.path(), sim.path(), registry, &error)) << error;
    }
    // The demo installation of the repository's data (home, simulator, registry) written into
    // the test's folders.
    void WriteTheDemoInstallation() { WriteTheDemoInstallation(home.path()); }
    // The same with the program's home in another folder (one below the test's home).
    void WriteTheDemoInstallation(const std::filesystem::path& homeFolder) {
        std::string error;
        ASSERT_TRUE(
            demo::WriteDemoInstallation(std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..",
                                        homeFolder, sim.path(), registry, &error))
            << error;
    }
    // The demo simulator's weather (its station files and two weather files of different days)
    // written into the test's simulator folder, for a program whose home is the test's.
    void WriteTheDemoWeather() {
        std::string error;
        std::ostringstream report;
        ASSERT_TRUE(
            fixtures::WriteDemoWeather(std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..",
                                       home.path(), sim.path(), report, &error))
            << error;
    }
    // The program started on the installation written so far: the main window and its wiring
    // made and loaded, the demo area loaded from the menu and the map on Switzerland and
    // Bavaria, where a new plan's tree lists the demo airports.
    void StartOnTheDemoArea() { StartOnTheDemoArea(home.path()); }
    void StartOnTheDemoArea(const std::filesystem::path& homeFolder) {
        ASSERT_NO_FATAL_FAILURE(StartTheProgram(homeFolder));
        ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
        ViewRect box{7.5f, 46.5f, 12.5f, 49.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    // The program started on the installation written so far, no area loaded: the main window
    // and its wiring made and loaded.
    void StartTheProgram() { StartTheProgram(home.path()); }
    void StartTheProgram(const std::filesystem::path& homeFolder) {
        main = std::make_unique<Main>(homeFolder.string());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
    }
    // Runs a menu item; each modal window it opens is handed to act.
    void RunMenuWithWindows(const char* item, const std::function<void(QWidget&)>& act) {
        ModalWindowScript script;
        script.onWindow = act;
        script.Start();
        main->RunMenuItem(item);
        script.Stop();
    }
    // The main window's load, every hook of the program counted from its start on.
    bool LoadTheProgram() { return hookTrace.Load(*main, *wiring); }
    // New Flightplan, the demo chart LSZH - EDDM taken, the plan window on its Weather tab.
    void NewPlanOnTheWeatherTab() {
        main->RunMenuItem("MnuFileNewAdv");
        FAdventure* plan = wiring->PlanWindow;
        ASSERT_TRUE(plan->isVisible());
        QTreeWidgetItem* item = nullptr;
        for (const char* part : {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}) {
            item = plansteps::RouteTreeItem(*plan, item, part);
            ASSERT_NE(item, nullptr) << part;
        }
        ASSERT_TRUE(plansteps::SelectRouteChart(*plan, item));
        plan->TAB_Main->setCurrentIndex(FAdventure::kWeather);
        QApplication::processEvents();
    }

    TempFolder home, sim;
    ScopedMemoryRegistry registry;
    CurrentFolderGuard folderGuard;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    std::unique_ptr<ProgramWiring> wiring;
    ProgramHookTrace hookTrace;
};

}  // namespace vp::testing
