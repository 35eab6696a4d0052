// SPDX-License-Identifier: GPL-3.0-or-later
// Every hook of the program has a road: a whole-program test named for it in
// tests/app/hook_roads.cpp (whose frame checks that the road reaches the hook). A hook added to
// a list later without a road fails here, as does a road naming a hook or a test that is gone.
#include "tests/app/hook_roads.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <map>
#include <set>
#include <string>

#include "chartdesign/ui/design_window_base.h"
#include "charts/ui/file_chart_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "output/ui/print_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "scenery/ui/quick_finder_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

using testing::ChildOfType;

class HookRoads : public testing::DemoPlanProgram {
  protected:
    // Opens every window that gets its hooks as it opens, so the trace lists them too.
    void OpenEveryWindowWithHooks() {
        testing::ModalWindowScript script;
        script.onWindow = [](QWidget& w) {
            if (auto* chart = dynamic_cast<FileChart*>(&w)) chart->C_Cancel->click();
            if (auto* print = dynamic_cast<FPrint*>(&w)) print->C_Cancel_Click();
        };
        script.Start();
        main->RunMenuItem("MnuFileOpenChart");
        main->RunMenuItem("MnuFilePrint");
        script.Stop();
        main->RunMenuItem("MnuExtrasExport");
        QApplication::processEvents();
        if (auto* window = ChildOfType<FExport>(*main)) window->close();
        main->RunMenuItem("MnuExtrasOptionsColor");
        if (auto* dialog = ChildOfType<FOptionsColor>(*main)) dialog->C_Cancel_Click();
        main->RunMenuItem("MnuSceneryBGLCoverage");
        if (auto* finder = ChildOfType<FShowBGLCoverage>(*main)) finder->close();
        for (const char* item :
             {"MnuFileNewSID", "MnuFileNewEnRoute", "MnuFileNewSTAR", "MnuFileNewApp"})
            main->RunMenuItem(item);
        QApplication::processEvents();
        // The trace lists each as it shows.
        ASSERT_TRUE(OpenTheWindowsTheMenusMake([](QWidget&) {}));
    }
};

// The whole-program tests of this binary, as "Suite.Test".
std::set<std::string> TestsOfThisProgram() {
    std::set<std::string> tests;
    const auto& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const auto& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            tests.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
    }
    return tests;
}

TEST_F(HookRoads, EveryHookOfTheProgramHasARoadAndEveryRoadAHookAndATest) {
    OpenEveryWindowWithHooks();
    std::map<std::string, int> lists;
    for (const auto& [hook, calls] : hookTrace.Tracer().Calls())
        ++lists[hook.substr(0, hook.find(':'))];
    // The start's, the program's and the windows' lists were all seen.
    for (const char* where :
         {"StartSequenceHooks", "Main", "MapDrawHooks", "MapMouse", "FAdventure",
          "FileChartServices", "PrintDialogLinks", "PackageWindowHooks", "ColorOptionsHooks",
          "FShowBGLCoverage", "DesignMapServices", "FileAdvServices", "ChartDumpSources",
          "FWeatherCast", "FExclEdit", "SelBglForm", "MainWindowHooks", "RoutesPage"})
        EXPECT_GT(lists[where], 0) << where;

    std::set<std::string> roads, without;
    for (const testing::HookRoad& road : testing::HookRoads()) roads.insert(road.hook);
    for (const testing::HookWithoutRoad& hook : testing::HooksWithoutRoad()) {
        without.insert(hook.hook);
        EXPECT_FALSE(roads.count(hook.hook)) << hook.hook << " has a road after all";
        EXPECT_TRUE(hookTrace.Tracer().Calls().count(hook.hook))
            << "no list of the program names " << hook.hook;
    }
    for (const auto& [hook, calls] : hookTrace.Tracer().Calls())
        EXPECT_TRUE(roads.count(hook) || without.count(hook))
            << "no whole-program test is named for " << hook;

    const std::set<std::string> tests = TestsOfThisProgram();
    for (const testing::HookRoad& road : testing::HookRoads()) {
        EXPECT_TRUE(hookTrace.Tracer().Calls().count(road.hook))
            << "no list of the program names " << road.hook;
        EXPECT_TRUE(tests.count(road.test)) << "no test " << road.test << " for " << road.hook;
        EXPECT_TRUE(road.shows && *road.shows)
            << road.hook << ": the road names nothing its test sees of the hook's work";
    }
}

}  // namespace
}  // namespace vp
