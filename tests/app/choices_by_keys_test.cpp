// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot who chooses with the keyboard alone: in every tree and list whose choice enables
// buttons or fills a box, moving to an item with Home, the arrow keys and Right to open a level
// does what a click on it does. Each window is opened from the menus, its tree focused, and
// every key goes to the focused widget; no mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <set>
#include <string>

#include "charts/ui/file_chart_dialog.h"
#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "flightplan/ui/routes_page.h"
#include "packages/ui/export_flight_package_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_keys.h"

namespace vp {
namespace {

// The name the plan of the Open Flightplan row is saved under.
constexpr const char* kPlanName = "Keyed Plan";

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
};

// The chart and plan file dialogs share one model and one tree binding; the plan window's
// Available Charts another use of it; the export window's trees and its list of items to
// export their own.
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
         "the export list names the row reached by keys (the plan of the row before)",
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
             window->close();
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
