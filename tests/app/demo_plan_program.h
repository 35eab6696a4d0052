// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on the demo world with the demo simulator's weather, wired as the program
// wires it, the map over Switzerland and Bavaria; the steps of a pilot who opens a new plan
// and takes the en-route chart LSZH - EDDM.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_view.h"
#include "tests/app/demo_program_test.h"
#include "tools/demo/demo_install.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demoweather/demo_weather.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

inline const std::filesystem::path kDemoPlanRepo =
    std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

class DemoPlanProgram : public DemoProgramTest {
  protected:
    // Charts a suite stores besides the demo's (set in its constructor), before the start.
    std::vector<Chart> extraCharts;

    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(InstallAndStart(home.path()));
    }
    // The demo installation with its charts and weather written with the program's home in
    // homeFolder, and the program started on it.
    void InstallAndStart(const std::filesystem::path& homeFolder) {
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation(homeFolder));
        std::string error;
        ASSERT_TRUE(demo::AddDemoCharts(homeFolder, &error)) << error;
        if (!extraCharts.empty())
            ASSERT_TRUE(demo::AddChartsToHome(homeFolder, extraCharts, &error)) << error;
        std::ostringstream report;
        ASSERT_TRUE(
            fixtures::WriteDemoWeather(kDemoPlanRepo, homeFolder, sim.path(), report, &error))
            << error;
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea(homeFolder));
    }

    // File > New Flightplan: the plan window shows.
    FAdventure& NewPlan() {
        main->RunMenuItem("MnuFileNewAdv");
        QApplication::processEvents();
        return *wiring->PlanWindow;
    }
    // A tab of the plan window clicked on its strip, as a pilot does.
    static void ClickTab(FAdventure& plan, int tab) {
        QTabBar* bar = plan.TAB_Main->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QApplication::processEvents();
    }
    // The plan window's Save: "Save Flightplan as" opens, the pilot types name over the box's
    // text and clicks Save.
    static void SaveThePlanAs(FAdventure& plan, const char* name) {
        ModalWindowScript save;
        save.onWindow = [name](QWidget& w) {
            auto* dialog = dynamic_cast<FileAdv*>(&w);
            if (!dialog) return;
            dialog->T_AdvName->selectAll();
            QTest::keyClicks(dialog->T_AdvName, name);
            dialog->C_Save->click();
        };
        save.Start();
        plan.C_Save->click();
        save.Stop();
    }
    // The plan window's Generate clicked: the texts of the boxes it showed, in their order.
    std::vector<std::string> GenerateByMouse(FAdventure& plan) {
        const size_t before = messages.shown().size();
        QTest::mouseClick(plan.C_Generate, Qt::LeftButton);
        QApplication::processEvents();
        std::vector<std::string> boxes;
        for (size_t i = before; i < messages.shown().size(); ++i)
            boxes.push_back(messages.shown()[i].text);
        return boxes;
    }
    // New Flightplan and the en-route chart LSZH - EDDM taken from the route tree.
    bool NewPlanWithChart() {
        FAdventure& plan = NewPlan();
        if (!plan.isVisible()) return false;
        QTreeWidgetItem* item = nullptr;
        for (const char* part : {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}) {
            item = plansteps::RouteTreeItem(plan, item, part);
            if (!item) return false;
        }
        return plansteps::SelectRouteChart(plan, item);
    }
    // The windows the menus make anew each time they open: the plan file dialog as the plan
    // window's Save As opens it (a new plan with the chart first), the chart dump, the
    // forecasts, the exclusion editor and the area editor. look sees each while it shows; then
    // it is closed.
    bool OpenTheWindowsTheMenusMake(const std::function<void(QWidget&)>& look) {
        if (!NewPlanWithChart()) return false;
        ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            look(w);
            if (auto* dialog = dynamic_cast<QDialog*>(&w)) dialog->reject();
        };
        script.Start();
        wiring->PlanWindow->C_SaveAs->click();
        script.Stop();
        wiring->PlanWindow->hide();
        for (const char* item : {"MnuDevWriteChart", "MnuExtrasWeather", "MnuSceneryEditExclusions",
                                 "MnuSceneryCreateArea"}) {
            script.Start();
            main->RunMenuItem(item);
            script.Stop();
            QApplication::processEvents();
            for (const QPointer<QWidget>& w : testing::GuardedTopLevelWidgets())
                if (w && w != main.get() && w->isVisible()) {
                    look(*w);
                    w->close();
                }
            QApplication::processEvents();
        }
        return true;
    }
};

}  // namespace vp::testing
