// SPDX-License-Identifier: GPL-3.0-or-later
// The program's wiring leaves no seam empty: every hook that the engine and the windows offer
// for the program to fill (listed beside each hook struct and in each window's ForEachSeam),
// every overlay of the map, every target the main window, its menus and its pop-up run. A hook
// added later and left empty fails here.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/charts/chart_codes.h"
#include "flightplan/main_plan_state.h"
#include "mainwindow/menus/menu_tree.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "output/ui/print_dialog.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "platform/file_chooser.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/scan_progress_window.h"
#include "simlink/ui/simulator_link_window.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/program_hook_lists.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

using testing::ChildOfType;

// Collects the names of the empty hooks a list visits.
class EmptyHooks {
  public:
    explicit EmptyHooks(std::string where) : where_(std::move(where)) {}
    template <typename Hook>
    void operator()(const char* name, const Hook& hook) {
        ++visited;
        if (!hook) empty.push_back(where_ + ": " + name);
    }
    // A list of listeners: none told, or one of them empty.
    template <typename Listener>
    void operator()(const char* name, const std::vector<Listener>& listeners) {
        ++visited;
        if (listeners.empty()) empty.push_back(where_ + ": " + name);
        for (const Listener& listener : listeners) (*this)(name, listener);
    }
    int visited = 0;
    std::vector<std::string> empty;

  private:
    std::string where_;
};

class ProgramWiring : public testing::DemoPlanProgram {
  protected:
    // The start loads the demo area from the Scenery menu: its scan's progress window is looked
    // at while it shows (the scan lets window events run after every file).
    void SetUp() override {
        testing::EnsureQtApplication();
        QTimer duringScan;
        duringScan.setInterval(0);
        QObject::connect(&duringScan, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<ScanProgressWindow*>(w);
                if (scanSeen || !progress || !progress->isVisible()) continue;
                scanSeen = true;
                progress->ForEachSeam(scanSeams);
            }
        });
        duringScan.start();
        DemoPlanProgram::SetUp();
    }
    // The empty hooks of every list, after the lists were seen to name hooks at all.
    template <typename Walk>
    void ExpectFilled(const std::string& where, Walk walk) {
        EmptyHooks check(where);
        walk(check);
        EXPECT_GT(check.visited, 0) << where;
        for (const std::string& e : check.empty) ADD_FAILURE() << "left empty: " << e;
    }

    bool scanSeen = false;
    EmptyHooks scanSeams{"ScanProgressWindow"};
};

TEST_F(ProgramWiring, EveryHookIsSet) {
    int lists = 0;
    testing::ForEachProgramHookList(*main, *wiring, [&](const std::string& where, auto walk) {
        ++lists;
        ExpectFilled(where, walk);
    });
    EXPECT_EQ(lists, 23);
}

// The services the dialogs get as they open from the menus.
TEST_F(ProgramWiring, TheOpenChartDialogsServicesAreSet) {
    testing::ModalWindowScript script;
    bool seen = false;
    script.onWindow = [&](QWidget& w) {
        auto* dialog = dynamic_cast<FileChart*>(&w);
        if (!dialog) return;
        seen = true;
        ExpectFilled("FileChartServices",
                     [&](EmptyHooks& v) { ForEachHook(dialog->Model().Services(), v); });
        dialog->C_Cancel->click();
    };
    script.Start();
    main->RunMenuItem("MnuFileOpenChart");
    script.Stop();
    EXPECT_TRUE(seen);
}

TEST_F(ProgramWiring, ThePrintDialogsLinksAreSet) {
    testing::ModalWindowScript script;
    bool seen = false;
    script.onWindow = [&](QWidget& w) {
        auto* dialog = dynamic_cast<FPrint*>(&w);
        if (!dialog) return;
        seen = true;
        ExpectFilled("PrintDialogLinks", [&](EmptyHooks& v) { ForEachHook(dialog->Links(), v); });
        dialog->C_Cancel_Click();
    };
    script.Start();
    main->RunMenuItem("MnuFilePrint");
    script.Stop();
    EXPECT_TRUE(seen);
}

// Extras > Export of the charts around the map into a flight package; Extras > Import of it.
TEST_F(ProgramWiring, ThePackageWindowsHooksAreSet) {
    ScopedScriptedFileChooser files;
    main->RunMenuItem("MnuExtrasExport");
    QApplication::processEvents();
    auto* exporting = ChildOfType<FExport>(*main);
    ASSERT_NE(exporting, nullptr);
    ASSERT_TRUE(exporting->isVisible());
    ExpectFilled("PackageWindowHooks", [&](EmptyHooks& v) { ForEachHook(exporting->Hooks(), v); });
    exporting->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    for (TreeNodeId airport : exporting->ChartTree().Tree.Children(kTreeTop)) {
        exporting->ChartTree().Tree.Select(airport);
        exporting->findChild<QPushButton*>("C_ExpCharts")->click();
    }
    const auto package = home.path() / "Charts.fpk";
    files.QueuePath(package);
    exporting->findChild<QPushButton*>("C_Export")->click();
    ASSERT_TRUE(std::filesystem::exists(package));
    QApplication::processEvents();

    files.QueuePath(package);
    main->RunMenuItem("MnuExtrasImport");
    QApplication::processEvents();
    auto* importing = ChildOfType<FImport>(*main);
    ASSERT_NE(importing, nullptr);
    ASSERT_TRUE(importing->isVisible());
    ExpectFilled("PackageWindowHooks", [&](EmptyHooks& v) { ForEachHook(importing->Hooks(), v); });
    importing->close();
}

// The windows the menus make each time they open: every one shows with its hooks set.
TEST_F(ProgramWiring, TheWindowsTheMenusOpenHaveTheirHooksSet) {
    std::set<std::string> checked;
    ASSERT_TRUE(OpenTheWindowsTheMenusMake([&](QWidget& w) {
        testing::ForEachWindowHookList(w, [&](const std::string& where, auto walk) {
            if (!w.isVisible()) return;
            checked.insert(where);
            ExpectFilled(where, walk);
        });
    }));
    EXPECT_EQ(checked, (std::set<std::string>{"FileAdvServices", "ChartDumpSources", "FWeatherCast",
                                              "FExclEdit", "SelBglForm"}));
}

TEST_F(ProgramWiring, TheDesignWindowsMapServicesAreSet) {
    const std::pair<const char*, int> items[] = {{"MnuFileNewSID", kChartSid},
                                                 {"MnuFileNewEnRoute", kChartEnRoute},
                                                 {"MnuFileNewSTAR", kChartStar},
                                                 {"MnuFileNewApp", kChartApproach}};
    for (const auto& [item, kind] : items) {
        main->RunMenuItem(item);
        const DesignWindowBase* window = wiring->Designs->Window(kind);
        ASSERT_NE(window, nullptr) << item;
        ExpectFilled(std::string("DesignMapServices ") + item,
                     [&](EmptyHooks& v) { ForEachHook(window->MapServices(), v); });
    }
    // The en-route window's own: the main window's status panel.
    auto* enRoute =
        dynamic_cast<const EnRouteDesignWindow*>(wiring->Designs->Window(kChartEnRoute));
    ASSERT_NE(enRoute, nullptr);
    ExpectFilled("EnRouteDesignWindow", [&](EmptyHooks& v) { enRoute->ForEachSeam(v); });
}

TEST_F(ProgramWiring, TheColourOptionsHooksAreSet) {
    main->RunMenuItem("MnuExtrasOptionsColor");
    auto* dialog = ChildOfType<FOptionsColor>(*main);
    ASSERT_NE(dialog, nullptr);
    ExpectFilled("ColorOptionsHooks", [&](EmptyHooks& v) { ForEachHook(dialog->Hooks(), v); });
    dialog->C_Cancel_Click();
}

TEST_F(ProgramWiring, TheQuickFindersSeamsAreSet) {
    main->RunMenuItem("MnuSceneryBGLCoverage");
    auto* finder = ChildOfType<FShowBGLCoverage>(*main);
    ASSERT_NE(finder, nullptr);
    ExpectFilled("FShowBGLCoverage", [&](EmptyHooks& v) { finder->ForEachSeam(v); });
    finder->close();
}

// Scenery > Load Area of the demo area, as the fixture starts: its scan's progress window has
// its seams set.
TEST_F(ProgramWiring, TheScanProgressWindowsSeamsAreSet) {
    ASSERT_TRUE(scanSeen) << "no progress window while the demo area was scanned";
    EXPECT_GT(scanSeams.visited, 0);
    for (const std::string& e : scanSeams.empty) ADD_FAILURE() << "left empty: " << e;
}

// The windows that hold an open chart or plan follow the store's deletes, and the chart cache
// its saves.
TEST_F(ProgramWiring, TheDataStoreHasItsListeners) {
    const DataStore& store = main->State().Store;
    EXPECT_FALSE(store.SlotChangeListeners.empty());
    EXPECT_FALSE(store.ChartSavedListeners.empty());
    for (const auto& listener : store.SlotChangeListeners)
        EXPECT_TRUE(listener) << "DataStore: SlotChangeListeners";
    for (const auto& listener : store.ChartSavedListeners)
        EXPECT_TRUE(listener) << "DataStore: ChartSavedListeners";
}

TEST_F(ProgramWiring, EveryMapOverlayHasItsPainter) {
    for (int slot = 0; slot < static_cast<int>(MapOverlay::Count); ++slot)
        EXPECT_TRUE(main->Renderer().Overlays().Has(static_cast<MapOverlay>(slot))) << slot;
}

TEST_F(ProgramWiring, EveryTargetTheMenusAndThePopUpRunIsRegistered) {
    const auto tree = MenuTree();
    std::set<std::string> parents;
    for (const MenuItemEntry& e : tree)
        if (e.Parent) parents.insert(e.Parent);
    int items = 0;
    for (const MenuItemEntry& e : tree) {
        if (IsMenuSeparator(e) || parents.count(e.Name) != 0) continue;
        ++items;
        EXPECT_TRUE(Main::RunsMenuItemItself(e.Name) || main->HasMenuTarget(e.Name))
            << "menu item without a handler or target: " << e.Name;
    }
    EXPECT_GT(items, 50);
    for (const std::string& target : Main::TargetsRun())
        EXPECT_TRUE(main->HasMenuTarget(target)) << "target not registered: " << target;
}

}  // namespace
}  // namespace vp
