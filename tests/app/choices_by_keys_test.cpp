// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot who chooses with the keyboard alone: in every tree, list and table whose choice
// enables buttons, fills a box or shows a folder, moving to an item with Home, End, the arrow
// keys, Right to open a level or a typed letter does what a click on it does. Each window is
// opened from the menus, its list focused, and every key goes to the focused widget; the mouse
// only draws the rectangles the exclusion list lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "charts/ui/file_chart_dialog.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/ui/aero_info_model.h"
#include "mainwindow/ui/aero_info_window.h"
#include "packages/ui/export_flight_package_window.h"
#include "packages/ui/import_flight_package_window.h"
#include "platform/file_chooser.h"
#include "scenery/areas/quick_finder.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "scenery/ui/folder_picker.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/scan_statistics_window.h"
#include "tests/app/area_editor_steps.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_drag.h"
#include "tests/app/program_hook_lists.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_keys.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The name the plan of the Open Flightplan row is saved under.
constexpr const char* kPlanName = "Keyed Plan";
// The cell of the opcode 0x44 in the scan statistics (row of the high digit, column of the low
// one, after the headings) and the name a click on it shows.
constexpr int kRunwayRow = 5, kRunwayColumn = 5;
constexpr const char* kRunwayOpcodeName = "RUNWAY[32]: Render Runway";
// The demo area's description, as its area editor keeps it.
constexpr const char* kAreaDescription = "Every airport and radio aid of the world";

class ChoicesByKeys : public testing::DemoPlanProgram {
  protected:
    // The tree's item down the path reached by keys; a failure names the part not reached.
    static QTreeWidgetItem* KeyTo(QTreeWidget* tree, std::initializer_list<std::string> parts) {
        std::string missing;
        QTreeWidgetItem* item = testing::ChooseTreePathByKeys(tree, parts, &missing);
        EXPECT_NE(item, nullptr) << "no key reaches " << missing;
        return item;
    }
    // Runs a menu item whose window is modal; inside it, act gets the window.
    void InModalWindow(const char* menuItem, const std::function<void(QWidget&)>& act) {
        testing::ModalWindowScript script;
        bool seen = false;
        script.onWindow = [&](QWidget& w) {
            seen = true;
            act(w);
            if (auto* dialog = qobject_cast<QDialog*>(&w); dialog && dialog->isVisible())
                dialog->reject();
        };
        main->activateWindow();
        script.Start();
        main->RunMenuItem(menuItem);
        script.Stop();
        EXPECT_TRUE(seen) << menuItem << " opened no window";
    }
    // A rectangle drawn on the map, Add in the exclusion list, the first loaded area taken by
    // Home in the dialog's list and OK: one exclusion more.
    void AddExclusion(FExclEdit& editor, QPointF corner, QPointF opposite) {
        const Canvas& c = main->Map()->Canvas();
        testing::DragOverMap(main->Map(), {c.PixelX(corner.x()), c.PixelY(corner.y())},
                             {c.PixelX(opposite.x()), c.PixelY(opposite.y())});
        testing::ModalWindowScript script;
        script.onWindow = [](QWidget& w) {
            auto* dialog = dynamic_cast<FExclAdd*>(&w);
            if (!dialog) return;
            QTest::keyClick(dialog->L_Area, Qt::Key_Home);
            dialog->C_OK->click();
        };
        script.Start();
        editor.C_Add->click();
        script.Stop();
    }
    // The list focused in its window, as Tab gives it the keyboard.
    static void Focus(QWidget* list) {
        list->window()->activateWindow();
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // The package the Export row writes and the Import row reads.
    fs::path Package() const { return home.path() / "Keyed.fpk"; }
    ScopedScriptedFileChooser files;
};

// The chart and plan file dialogs share one model and one tree binding; the plan window's
// Available Charts another use of it; the export window's trees and its list of items to
// export their own. The import list (of the package the export row writes), the exclusion
// list, the area editor's list of files and the scan statistics table each watch their own
// current item. The export list of scenery areas and the aeronautical information list choose
// what is selected, as does the quick finder's list of files; in a list of one, a move key that
// cannot move chooses the only item.
TEST_F(ChoicesByKeys, MovingToAnItemDoesWhatAClickOnItDoes) {
    const struct Row {
        const char* name;
        std::function<void()> run;
    } rows[] = {
        {"the plan window's Available Charts enable Select",
         [this] {
             FAdventure& plan = NewPlan();
             ASSERT_TRUE(plan.isVisible());
             ASSERT_FALSE(plan.Routes->C_ChartSel->isEnabled());
             ASSERT_NE(KeyTo(plan.Routes->TV_Charts,
                             {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}),
                       nullptr);
             EXPECT_TRUE(plan.Routes->C_ChartSel->isEnabled());
             // Back to the airport: Select goes grey again.
             testing::PressKey(Qt::Key_Home);
             EXPECT_FALSE(plan.Routes->C_ChartSel->isEnabled());
             plan.hide();
         }},
        {"File > Open Chart enables Load, Rename and Delete and names the chart",
         [this] {
             InModalWindow("MnuFileOpenChart", [](QWidget& w) {
                 auto* dialog = dynamic_cast<FileChart*>(&w);
                 ASSERT_NE(dialog, nullptr);
                 ASSERT_FALSE(dialog->C_Load->isEnabled());
                 ASSERT_NE(KeyTo(dialog->TV_Main,
                                 {"LSZH", "Departures to", "EDDM", demo::kDemoEnRouteName}),
                           nullptr);
                 EXPECT_TRUE(dialog->C_Load->isEnabled());
                 EXPECT_TRUE(dialog->C_Rename->isEnabled());
                 EXPECT_TRUE(dialog->C_Del->isEnabled());
                 EXPECT_EQ(dialog->T_ChartName->text().toStdString(), demo::kDemoEnRouteName);
             });
         }},
        {"File > Open Flightplan enables Load and Delete and names the plan",
         [this] {
             ASSERT_TRUE(NewPlanWithChart());
             FAdventure& plan = *wiring->PlanWindow;
             SaveThePlanAs(plan, kPlanName);
             messages.QueueAnswer(MsgAnswer::No);
             plan.C_Exit->click();
             ASSERT_FALSE(plan.isVisible());
             main->activateWindow();
             main->RunMenuItem("MnuFileOpenAdv");
             QApplication::processEvents();
             FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
             ASSERT_NE(dialog, nullptr);
             ASSERT_FALSE(dialog->C_Load->isEnabled());
             ASSERT_NE(KeyTo(dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kPlanName}),
                       nullptr);
             EXPECT_TRUE(dialog->C_Load->isEnabled());
             EXPECT_TRUE(dialog->C_Del->isEnabled());
             EXPECT_EQ(dialog->T_AdvName->text().toStdString(), kPlanName);
             dialog->close();
         }},
        {"Extras > Export: the plan and the chart chosen by keys are the ones exported, and "
         "the export list names the row reached by keys (the plan of the row before); both "
         "are written into a package",
         [this] {
             main->RunMenuItem("MnuExtrasExport");
             QApplication::processEvents();
             FExport* window = testing::ShownWindowOf<FExport>();
             ASSERT_NE(window, nullptr);
             auto* tabs = window->findChild<QTabWidget*>("SSTab1");
             const struct {
                 int tab;
                 const char *tree, *name, *button;
             } exports[] = {{0, "TV_FPs", kPlanName, "C_ExpFPs"},
                            {1, "TV_Charts", demo::kDemoEnRouteName, "C_ExpCharts"}};
             for (const auto& e : exports) {
                 tabs->setCurrentIndex(e.tab);
                 ASSERT_NE(KeyTo(window->findChild<QTreeWidget*>(e.tree),
                                 {"LSZH", "Departures to", "EDDM", e.name}),
                           nullptr);
                 window->findChild<QPushButton*>(e.button)->click();
                 QApplication::processEvents();
             }
             auto* list = window->findChild<QTreeWidget*>("LV_Sel");
             ASSERT_EQ(list->topLevelItemCount(), 2);
             auto* dest = window->findChild<QLineEdit*>("T_Dest");
             list->setFocus(Qt::TabFocusReason);
             std::set<std::string> named;
             for (Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
                 testing::PressKey(key);
                 named.insert(dest->text().toStdString());
             }
             EXPECT_EQ(named, (std::set<std::string>{kPlanName, demo::kDemoEnRouteName}));
             files.QueuePath(Package());
             window->findChild<QPushButton*>("C_Export")->click();
             QApplication::processEvents();
             ASSERT_TRUE(fs::exists(Package()));
         }},
        {"Extras > Import: the import list names the row reached by keys",
         [this] {
             files.QueuePath(Package());
             main->RunMenuItem("MnuExtrasImport");
             QApplication::processEvents();
             QPointer<FImport> window = testing::ShownWindowOf<FImport>();
             ASSERT_NE(window, nullptr);
             auto* list = window->findChild<QTreeWidget*>("LV_Sel");
             auto* dest = window->findChild<QLineEdit*>("T_Dest");
             // The package's plan first, its chart after it; the first row is shown.
             ASSERT_EQ(list->topLevelItemCount(), 2);
             ASSERT_EQ(dest->text().toStdString(), kPlanName);
             Focus(list);
             const struct {
                 Qt::Key key;
                 const char* name;
             } moves[] = {{Qt::Key_End, demo::kDemoEnRouteName}, {Qt::Key_Home, kPlanName}};
             for (const auto& m : moves) {
                 testing::PressKey(m.key);
                 EXPECT_EQ(dest->text().toStdString(), m.name);
             }
             if (window) window->close();
         }},
        {"Scenery > Edit Exclude Areas enables Delete, Center and Size and marks the exclusion "
         "reached by keys for the map, the only one of the list too",
         [this] {
             main->RunMenuItem("MnuSceneryEditExclusions");
             QApplication::processEvents();
             QPointer<FExclEdit> editor = testing::ChildOfType<FExclEdit>(*main);
             ASSERT_NE(editor, nullptr);
             ASSERT_EQ(main->State().Scenery.ExclusionTable.UpperBound(), 0);
             // Around Zurich and around Munich.
             AddExclusion(*editor, {8.8, 47.3}, {8.3, 47.6});
             AddExclusion(*editor, {11.9, 48.0}, {11.4, 48.3});
             ASSERT_EQ(editor->LV_Excl->topLevelItemCount(), 2);
             ASSERT_FALSE(editor->C_Del->isEnabled());
             Focus(editor->LV_Excl);
             std::set<int32_t> marked;
             for (Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
                 testing::PressKey(key);
                 EXPECT_TRUE(editor->C_Del->isEnabled());
                 EXPECT_TRUE(editor->C_Center->isEnabled());
                 EXPECT_TRUE(editor->C_Size->isEnabled());
                 marked.insert(main->State().SelectedExclusion);
             }
             EXPECT_EQ(marked, (std::set<int32_t>{1, 2}));
             // The exclusion reached by Home deleted: the one left is the list's first and
             // only row, current as the list takes the keyboard back, and its letter chooses it.
             editor->C_Del->click();
             ASSERT_EQ(editor->LV_Excl->topLevelItemCount(), 1);
             ASSERT_FALSE(editor->C_Del->isEnabled());
             Focus(editor->C_Exit);
             Focus(editor->LV_Excl);
             testing::PressKey(Qt::Key_V);  // vpexc00N.bgl
             EXPECT_TRUE(editor->C_Del->isEnabled());
             EXPECT_EQ(main->State().SelectedExclusion, 1);
             if (editor) editor->C_Exit->click();
         }},
        {"Scenery > Create Area shows the folder of the file a typed letter reaches",
         [this] {
             const fs::path demoFolder = sim.path() / "Scenery" / "DemoWorld";
             InModalWindow("MnuSceneryCreateArea", [&](QWidget& w) {
                 auto* editor = dynamic_cast<SelBglForm*>(&w);
                 ASSERT_NE(editor, nullptr);
                 ASSERT_NO_FATAL_FAILURE(testing::AddDirectoryOf(*editor, demoFolder));
                 ASSERT_GT(editor->L_SelBgl->count(), 1);
                 ASSERT_TRUE(editor->T_Dir->text().isEmpty());
                 Focus(editor->L_SelBgl);
                 testing::PressKey(Qt::Key_C);
                 ASSERT_NE(editor->L_SelBgl->currentItem(), nullptr);
                 EXPECT_TRUE(editor->L_SelBgl->currentItem()->text().startsWith("CODE"));
                 EXPECT_EQ(fs::path(editor->T_Dir->text().toStdString()).lexically_normal(),
                           demoFolder.lexically_normal());
             });
         }},
        {"Scenery > Export: Down, Up, Home and End each choose the only area (Export on, its "
         "description shown)",
         [this] {
             AreaState& areas = main->State().Areas;
             ASSERT_EQ(areas.AreaCount(), 1);
             areas.AreaList[1].Description = kAreaDescription;
             for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
                 SCOPED_TRACE(QKeySequence(key).toString().toStdString());
                 InModalWindow("MnuSceneryExport", [key](QWidget& w) {
                     auto* list = w.findChild<QListWidget*>("L_Exp");
                     auto* exportButton = w.findChild<QPushButton*>("C_Export");
                     auto* description = w.findChild<QPlainTextEdit*>("T_Exp");
                     ASSERT_EQ(list->count(), 1);
                     ASSERT_FALSE(exportButton->isEnabled());
                     ASSERT_TRUE(description->toPlainText().isEmpty());
                     Focus(list);
                     testing::PressKey(key);
                     EXPECT_TRUE(exportButton->isEnabled());
                     EXPECT_EQ(description->toPlainText().toStdString(), kAreaDescription);
                 });
             }
         }},
        {"Extras > List Aeronautical Info with one line: Down, Up, Home and End each choose it "
         "(Center and Details on)",
         [this] {
             // Airports alone, around Zurich's airport.
             for (const char* layer : {"MnuViewNDB", "MnuViewVOR"}) main->RunMenuItem(layer);
             ViewRect box{8.53f, 47.44f, 8.57f, 47.47f};
             FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
             main->ApplyMapView();
             for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
                 SCOPED_TRACE(QKeySequence(key).toString().toStdString());
                 main->RunMenuItem("MnuExtrasShow");
                 QPointer<AeroInfoWindow> list = testing::ChildOfType<AeroInfoWindow>(*main);
                 ASSERT_NE(list, nullptr);
                 ASSERT_EQ(list->Model().rowCount(), 1);
                 ASSERT_FALSE(list->DetailsButton()->isEnabled());
                 Focus(list->List());
                 testing::PressKey(key);
                 EXPECT_EQ(list->SelectedKey(), list->Model().Row(0).Key);
                 EXPECT_TRUE(list->CenterButton()->isEnabled());
                 EXPECT_TRUE(list->DetailsButton()->isEnabled());
                 if (list) list->close();
             }
             for (const char* layer : {"MnuViewNDB", "MnuViewVOR"}) main->RunMenuItem(layer);
         }},
        {"Scenery > Quick Finder, a folder of one scenery file: Down, Up, Home and End each "
         "choose the file, and Add puts it on the list",
         [this] {
             const fs::path folder = sim.path() / "Scenery" / "OneFile";
             fs::create_directories(folder);
             fs::copy_file(sim.path() / "Scenery" / "DemoWorld" / "CODELSZH.BGL",
                           folder / "CODELSZH.BGL");
             main->RunMenuItem("MnuSceneryBGLCoverage");
             QPointer<FShowBGLCoverage> finder = testing::ChildOfType<FShowBGLCoverage>(*main);
             ASSERT_NE(finder, nullptr);
             finder->TAB_Mode->setCurrentIndex(kFinderTabSelect);
             for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
                 SCOPED_TRACE(QKeySequence(key).toString().toStdString());
                 // Chosen again after the folder above, it lists its file anew, unselected.
                 ASSERT_NO_FATAL_FAILURE(
                     testing::ChooseFolder(*finder->CXPL_Sel, folder.parent_path()));
                 ASSERT_NO_FATAL_FAILURE(testing::ChooseFolder(*finder->CXPL_Sel, folder));
                 ASSERT_EQ(finder->File1->count(), 1);
                 ASSERT_TRUE(finder->File1->selectedItems().isEmpty());
                 Focus(finder->File1);
                 testing::PressKey(key);
                 EXPECT_EQ(finder->File1->selectedItems().size(), 1);
             }
             finder->C_Add->click();
             ASSERT_EQ(finder->L_Sel->count(), 1);
             EXPECT_EQ(finder->L_Sel->item(0)->text().toStdString(), "CODELSZH.BGL");
             if (finder) finder->close();
         }},
        {"the scan statistics name the opcode of the cell reached by keys",
         [this] {
             InModalWindow("MenuDevBGLStat", [](QWidget& w) {
                 auto* stats = dynamic_cast<Form1*>(&w);
                 ASSERT_NE(stats, nullptr);
                 Focus(stats->G_Stat);
                 for (int row = 0; row < kRunwayRow; ++row) testing::PressKey(Qt::Key_Down);
                 for (int column = 0; column < kRunwayColumn; ++column)
                     testing::PressKey(Qt::Key_Right);
                 ASSERT_EQ(stats->G_Stat->currentRow(), kRunwayRow);
                 ASSERT_EQ(stats->G_Stat->currentColumn(), kRunwayColumn);
                 EXPECT_EQ(stats->T_Cmd->text().toStdString(), kRunwayOpcodeName);
                 // The heading of the row names no opcode.
                 testing::PressKey(Qt::Key_Home);
                 EXPECT_EQ(stats->G_Stat->currentColumn(), 0);
                 EXPECT_TRUE(stats->T_Cmd->text().isEmpty());
             });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.run();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace vp
