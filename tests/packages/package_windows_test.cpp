// The package windows offscreen: what they offer, how the lists behave, where the files go.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "charts/chart_files.h"
#include "core/charts/chart_codes.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "package_test_store.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "packages/ui/package_menu_targets.h"
#include "packages/ui/scenery_package_windows.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "scenery_test_areas.h"
#include "tools/chartstore_fixtures/chart_store_fixtures.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Drives the export and import windows for flight packages and scenery areas through their
// widgets, with file dialogs and messages answered by scripts. The flight package windows get a
// test store and a set of hooks, which fix the map view and note whether a window is open; the
// scenery windows get a home folder and an area state. A path must be queued before the step that
// opens a dialog. One test runs the real main window instead, to see its menu items follow the
// open window. Widgets are found by object name, and a missing one is reported as a test failure.
template <typename T>
T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Gives the first match in the order of Descendants, or 0 if no node has the tag, so callers pass
// a tag they know to be in the tree.
TreeNodeId NodeWithTag(const TreeModel& tree, const std::string& tag) {
    for (TreeNodeId id : tree.Descendants())
        if (tree.Node(id).Tag == tag) return id;
    return 0;
}

// Each test gets a new fixture, and so an empty store and empty lists of shown messages and
// dialogs. The windows are locals of the test bodies and are destroyed before these members, which
// their hooks still use.
class PackageWindows : public ::testing::Test {
  protected:
    // Widgets need a running QApplication; the tests create theirs in the body, after SetUp.
    void SetUp() override { testing::EnsureQtApplication(); }
    ScopedScriptedMessages messages;
    ScopedScriptedFileChooser files;
    testing::PackageTestStore s;
    bool packageWindowOpen = false;

    // The hooks capture the fixture itself, so a window made with them must not outlive it.
    PackageWindowHooks Hooks() {
        PackageWindowHooks h;
        // Longitude 8 to 9 and latitude 47 to 48 hold Zurich at 8.55, 47.46 but not Frankfurt at
        // latitude 50.03, nor Geneva at longitude 6.11.
        h.MapViewRect = [] { return ViewRect{8.0f, 47.0f, 9.0f, 48.0f}; };  // around Zurich
        h.Label = [](const std::string& name, const std::string&) { return name; };
        h.LoadChart = [this](int32_t n, Chart& c) { return LoadChart(s.store, n, c); };
        h.PackageWindowOpen = [this](bool open) { packageWindowOpen = open; };
        return h;
    }
};

TEST_F(PackageWindows, ExportOffersOnlyItemsInTheMapViewAndAnAirportAddsAllItsItems) {
    s.AddChart(kChartSid, "WILL2D");
    s.AddChart(kChartStar, "GIPOL1A");
    s.AddFrankfurtChart(kChartSid, "FAR1A");
    FExport w(s.store, Hooks());
    // The constructor alone reports the window as open, before anything is loaded.
    EXPECT_TRUE(packageWindowOpen);
    ASSERT_TRUE(w.LoadFpsAndCharts(true));
    const TreeModel& charts = w.ChartTree().Tree;
    ASSERT_EQ(charts.Children(kTreeTop).size(), 1u);
    EXPECT_EQ(charts.Node(charts.Children(kTreeTop)[0]).Text, "Zurich");
    // No plans in the view: one report for the empty plan tree, and the charts tab is shown.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Flighplans found for this Area.\r\nPlease select a larger Map Area.");
    auto* exportButton = Child<QPushButton>(w, "C_Export");
    EXPECT_FALSE(exportButton->isEnabled());

    // Selecting the airport's node stands for all its charts: one call adds both the SID and the
    // STAR.
    w.ChartTree().Tree.Select(charts.Children(kTreeTop)[0]);
    w.AddSelectedTreeNode();
    ASSERT_EQ(w.List().Rows.size(), 2u);
    EXPECT_EQ(w.List().Rows[0].Type, "SID");
    EXPECT_EQ(w.List().Rows[0].DestName, "WILL2D");
    EXPECT_EQ(w.List().Rows[1].Type, "STAR");
    EXPECT_TRUE(exportButton->isEnabled());
    EXPECT_EQ(Child<QTreeWidget>(w, "LV_Sel")->topLevelItemCount(), 2);

    // A listed item is only selected again.
    w.ChartTree().Tree.Select(NodeWithTag(w.ChartTree().Tree, "2"));
    w.AddSelectedTreeNode();
    ASSERT_EQ(w.List().Rows.size(), 2u);
    // The row count stays at 2 and only the selection moves, with the detail field following it.
    EXPECT_FALSE(w.List().Rows[0].Selected);
    EXPECT_TRUE(w.List().Rows[1].Selected);
    EXPECT_EQ(Child<QLineEdit>(w, "T_Dest")->text(), "GIPOL1A");
    w.close();
    EXPECT_FALSE(packageWindowOpen);
}

TEST_F(PackageWindows, ExportWithNothingInViewClosesAndThePackageLandsAtTheScriptedPath) {
    s.AddFrankfurtChart(kChartSid, "FAR1A");
    {
        FExport empty(s.store, Hooks());
        EXPECT_FALSE(empty.LoadFpsAndCharts(true));
        // Checked while the window object still exists, so the failed load itself must have
        // reported the closing, not the destructor.
        EXPECT_FALSE(packageWindowOpen);
    }
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    // The plan flies from Zurich to Geneva, which lies outside the view, and is still offered
    // below.
    const int32_t plan = s.AddPlan("Hop", sid, 0, 0, 0);
    FExport w(s.store, Hooks());
    w.show();
    ASSERT_TRUE(w.LoadFpsAndCharts(true));
    ASSERT_FALSE(w.PlanTree().Tree.Children(kTreeTop).empty());
    w.PlanTree().Tree.Select(w.PlanTree().Tree.Children(kTreeTop)[0]);
    w.AddSelectedTreeNode();
    ASSERT_EQ(w.List().Rows.size(), 1u);
    // A plan's tag is its slot with a minus sign, which keeps plan 1 apart from chart 1 in the
    // same list.
    EXPECT_EQ(w.List().Rows[0].Tag, "-" + std::to_string(plan));
    EXPECT_EQ(w.List().Rows[0].Type, "FP");
    // The test does not create the folder "out", so the package can be read back only if the
    // folder is made on the way.
    const auto path = s.home.path() / "out" / "mine.fpk";
    files.QueuePath(path);
    QTest::mouseClick(Child<QPushButton>(w, "C_Export"), Qt::LeftButton);
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].Title, "Select FileName for Flight Package");
    EXPECT_EQ(files.shown()[0].FileName, "Flight Package.fpk");
    EXPECT_EQ(files.shown()[0].InitialFolder, s.home.path() / "ExportImport");
    // An export names a new file, so the dialog must accept one that does not exist; the import
    // test expects the opposite.
    EXPECT_FALSE(files.shown()[0].MustExist);
    FlightPackage p;
    ASSERT_TRUE(ReadFlightPackage(path, p));
    EXPECT_EQ(p.Plans.UpperBound(), 1);
    // Only the plan was listed, yet its SID travels with it, as a used chart and not as a row of
    // its own.
    EXPECT_EQ(p.UsedCharts.UpperBound(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PackageWindows, ImportListsPlansAndChosenChartsRemovesRefreshesAndImports) {
    const int32_t sid = s.AddChart(kChartSid, "WILL2D");
    const int32_t app = s.AddChart(kChartApproach, "ILS14");
    const int32_t plan = s.AddPlan("Hop", sid, 0, 0, 0);
    const auto path = s.home.path() / "p.fpk";
    // The approach is chosen by its own tag, while the SID comes in only through the plan.
    testing::WriteBytes(path, s.PackageOf({"-" + std::to_string(plan), std::to_string(app)}));
    files.QueuePath(path);
    FImport w(s.store, Hooks());
    EXPECT_TRUE(packageWindowOpen);
    ASSERT_TRUE(w.Load());
    EXPECT_TRUE(files.shown()[0].MustExist);
    ASSERT_EQ(w.List().Rows.size(), 2u);
    EXPECT_EQ(w.List().Rows[0].Icon, 11);
    EXPECT_EQ(w.List().Rows[0].Tag, "-1");
    EXPECT_EQ(w.List().Rows[1].Type, "APP");
    // Tags number the items within the package, not the store: the approach has slot 2 in the
    // store but tag 1 here.
    EXPECT_EQ(w.List().Rows[1].Tag, "1");
    EXPECT_TRUE(w.List().Rows[0].Selected);
    EXPECT_EQ(Child<QLineEdit>(w, "T_Dest")->text(), "Hop");
    // The plan's row is already selected after loading, so the click needs no selection first. The
    // refresh then brings back the full list of two.
    QTest::mouseClick(Child<QPushButton>(w, "C_DontImport"), Qt::LeftButton);
    ASSERT_EQ(w.List().Rows.size(), 1u);
    QTest::mouseClick(Child<QPushButton>(w, "C_RefreshExpList"), Qt::LeftButton);
    ASSERT_EQ(w.List().Rows.size(), 2u);
    QTest::mouseClick(Child<QPushButton>(w, "C_Import"), Qt::LeftButton);
    // The store held one plan and two charts. The import adds the plan, the chosen approach and
    // the plan's SID, giving 2 plans and 4 charts.
    EXPECT_EQ(s.store.FlightPlanCatalog.UpperBound(), 2);
    EXPECT_EQ(s.store.ChartCatalog.UpperBound(), 4);
    // Slot 3 is the first new one, so the chosen chart is stored ahead of the chart the plan uses.
    EXPECT_EQ(s.store.ChartCatalog[3].Name, "{I}ILS14");
    EXPECT_FALSE(packageWindowOpen);
}

TEST_F(PackageWindows, ImportWithACancelledDialogClosesAtOnce) {
    // No path is queued, which the scripted chooser treats as a cancelled dialog.
    FImport w(s.store, Hooks());
    EXPECT_FALSE(w.Load());
    EXPECT_FALSE(packageWindowOpen);
}

TEST_F(PackageWindows, AWindowDestroyedWithoutClosingGivesTheMenusBack) {
    {
        // The window goes out of scope without close(), so its destructor must call the hook;
        // otherwise the flag would stay true and the menu items disabled.
        FExport w(s.store, Hooks());
        EXPECT_TRUE(packageWindowOpen);
    }
    EXPECT_FALSE(packageWindowOpen);
}

TEST_F(PackageWindows, SceneryExportListsOnlyAreasWithAnAreaFileAndImportShowsThePrefixedName) {
    testing::SceneryTestAreas a;
    FExportScn e(a.home.path(), a.state);
    auto* list = Child<QListWidget>(e, "L_Exp");
    // The state holds two areas, but "Not scanned" has no area file and is left out.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Demo World");
    EXPECT_FALSE(Child<QPushButton>(e, "C_Export")->isEnabled());
    list->item(0)->setSelected(true);
    EXPECT_TRUE(Child<QPushButton>(e, "C_Export")->isEnabled());
    EXPECT_EQ(Child<QPlainTextEdit>(e, "T_Exp")->toPlainText(), "Around Frankfurt");
    const auto path = a.home.path() / "Demo.sca";
    files.QueuePath(path);
    ASSERT_TRUE(e.Export());
    EXPECT_EQ(files.shown().back().Title, "Select FileName for Scenery Area");

    // Queued a second time because the export's dialog used up the first entry.
    files.QueuePath(path);
    FImportScn i(a.home.path(), a.state);
    ASSERT_TRUE(i.Load());
    EXPECT_EQ(Child<QLineEdit>(i, "T_AreaNam")->text(), "{I} Demo World");
    EXPECT_EQ(Child<QLineEdit>(i, "T_FileName")->text(), QString::fromStdString(path.string()));
    // The prefixed name is only a proposal: the area gets whatever the field holds when the import
    // is clicked, while the untouched description comes from the package.
    Child<QLineEdit>(i, "T_AreaNam")->setText("My copy");
    QTest::mouseClick(Child<QPushButton>(i, "C_Import"), Qt::LeftButton);
    ASSERT_EQ(a.state.AreaList.UpperBound(), 3);
    EXPECT_EQ(a.state.AreaList[3].Name, "My copy");
    EXPECT_EQ(a.state.AreaList[3].Description, "Around Frankfurt");
}

// The window shows and stores the package's 8-bit texts in the code page of the stored files.
TEST_F(PackageWindows, SceneryImportShowsAndStoresTheStoredFilesCodePage) {
    testing::SceneryTestAreas a;
    SceneryPackage p = a.Package("Jos\xe9");
    // In Windows-1252 0x80 is the euro sign and 0x93 and 0x94 are curly quotes, where Latin-1 has
    // control codes. This name therefore tells the two code pages apart, which the 0xE9 of the
    // source cannot, being the same letter in both.
    p.Area.Name = "Caf\x80 \x93Zone\x94";
    const auto path = a.home.path() / "Euro.sca";
    testing::WriteBytes(path, EncodeSceneryPackage(p));
    files.QueuePath(path);
    FImportScn i(a.home.path(), a.state);
    ASSERT_TRUE(i.Load());
    EXPECT_EQ(Child<QLineEdit>(i, "T_AreaNam")->text(),
              QString::fromUtf8("{I} Caf\u20ac \u201cZone\u201d"));
    EXPECT_EQ(Child<QLineEdit>(i, "T_AreaAuthor")->text(), QString::fromUtf8("Jos\u00e9"));
    // The way back: U+20AC must be stored as the byte 0x80 and U+0160 as 0x8A.
    Child<QLineEdit>(i, "T_AreaNam")->setText(QString::fromUtf8("\u20ac \u0160"));
    QTest::mouseClick(Child<QPushButton>(i, "C_Import"), Qt::LeftButton);
    ASSERT_EQ(a.state.AreaList.UpperBound(), 3);
    EXPECT_EQ(a.state.AreaList[3].Name, "\x80 \x8a");
}

// The File menu and both Extras package items.
std::vector<bool> PackageItemStates(Main& main) {
    // The order is File, export, import, and the expected lists below rely on it.
    std::vector<bool> states;
    for (const char* item : {"MnuFile", "MnuExtrasExport", "MnuExtrasImport"})
        states.push_back(main.Menus().Action(item)->isEnabled());
    return states;
}

TEST_F(PackageWindows, FileMenuExportAndImportAreDisabledWhileAFlightPackageWindowIsOpen) {
    testing::TempFolder installation, sim;
    ScopedMemoryRegistry registry;
    testing::CurrentFolderGuard folderGuard;
    // The request is kept outside the fixture, so it is cleared here and again at the end to keep
    // one test from affecting another.
    ClearProgramEndRequest();
    std::string error;
    ASSERT_TRUE(testing::WriteTestInstallation(installation.path(), sim.path(), registry, &error))
        << error;
    Main main(installation.str());
    ASSERT_TRUE(main.FormLoad());
    InstallPackageWindows(main);
    const ViewRect v = GetMapViewRect(main.Map()->Canvas());
    // The real window uses its own map view and not the fixed one of the hooks, so the airport is
    // put in the middle of whatever the canvas shows. The chart goes into the main window's store;
    // the fixture's store plays no part.
    const fixtures::FixtureAirport centre{"Centre", "CNTR", (v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2};
    std::vector<Chart> charts{fixtures::SimpleProcedure(kChartSid, "CEN 1A", centre)};
    fixtures::StoreCharts(main.State().Store, charts);
    EXPECT_EQ(PackageItemStates(main), (std::vector<bool>{true, true, true}));

    main.RunMenuItem("MnuExtrasExport");
    auto* exportWindow = main.findChild<FExport*>();
    ASSERT_NE(exportWindow, nullptr);
    EXPECT_TRUE(exportWindow->isVisible());
    EXPECT_EQ(exportWindow->ChartTree().Tree.Children(kTreeTop).size(), 1u);
    EXPECT_EQ(PackageItemStates(main), (std::vector<bool>{false, false, false}));
    exportWindow->close();
    // Lets events still pending from the closing run before the menu states are read.
    QApplication::processEvents();
    EXPECT_EQ(PackageItemStates(main), (std::vector<bool>{true, true, true}));

    // A cancelled file dialog closes the import window at once; nothing stays disabled.
    main.RunMenuItem("MnuExtrasImport");
    QApplication::processEvents();
    EXPECT_EQ(PackageItemStates(main), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(files.shown().back().Title, "Select FileName for Flight Package");
    EXPECT_TRUE(files.shown().back().MustExist);
    ClearProgramEndRequest();
}

}  // namespace
}  // namespace vp
