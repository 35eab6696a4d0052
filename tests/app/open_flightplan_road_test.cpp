// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Flightplan as a pilot takes it: a plan saved from the plan window is listed in
// the dialog's tree under its airports; a click of the mouse on it makes Load, Delete and
// Rename usable and names it, a click on a folder of the tree does not; Load opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "flightplan/ui/plan_file_dialog.h"
#include "flightplan/ui/plan_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/plansteps/plan_steps.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/tree_clicks.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

constexpr const char* kRoadPlan = "Road Plan";

class OpenFlightplanRoad : public testing::DemoPlanProgram {
  protected:
    // A generated plan saved under kRoadPlan, its window closed.
    void SaveARoadPlan() {
        FAdventure& plan = NewPlan();
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
        SaveThePlanAs(plan, kRoadPlan);
        plan.C_Exit->click();
        ASSERT_FALSE(plan.isVisible());
    }
};

TEST_F(OpenFlightplanRoad, AClickOnAPlanMakesLoadDeleteAndRenameUsableAndLoadOpensIt) {
    ASSERT_NO_FATAL_FAILURE(SaveARoadPlan());
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    const auto usable = [dialog] {
        return std::vector<bool>{dialog->C_Load->isEnabled(), dialog->C_Del->isEnabled(),
                                 dialog->C_Rename->isEnabled()};
    };
    const std::vector<bool> none{false, false, false}, all{true, true, true};
    EXPECT_EQ(usable(), none);

    std::string missing;
    QTreeWidgetItem* item = testing::FindTreePath(
        dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kRoadPlan}, &missing);
    ASSERT_NE(item, nullptr) << missing;
    // A folder of the tree is no plan.
    testing::ClickTreeItem(dialog->TV_Main, item->parent());
    EXPECT_EQ(usable(), none);
    testing::ClickTreeItem(dialog->TV_Main, item);
    EXPECT_EQ(usable(), all);
    EXPECT_EQ(dialog->T_AdvName->text(), kRoadPlan);

    QTest::mouseClick(dialog->C_Load, Qt::LeftButton);
    FAdventure& plan = *wiring->PlanWindow;
    EXPECT_TRUE(plan.isVisible());
    EXPECT_EQ(plan.windowTitle(), QString("Flightplan: ") + kRoadPlan);
    EXPECT_EQ(testing::ShownWindowOf<FileAdv>(), nullptr);
}

// Delete answered Yes: the plan leaves the tree, every button is off and the name box names
// nothing.
TEST_F(OpenFlightplanRoad, DeleteEmptiesTheNameBox) {
    ASSERT_NO_FATAL_FAILURE(SaveARoadPlan());
    main->RunMenuItem("MnuFileOpenAdv");
    FileAdv* dialog = testing::ShownWindowOf<FileAdv>();
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    std::string missing;
    QTreeWidgetItem* item = testing::FindTreePath(
        dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kRoadPlan}, &missing);
    ASSERT_NE(item, nullptr) << missing;
    testing::ClickTreeItem(dialog->TV_Main, item);
    ASSERT_EQ(dialog->T_AdvName->text(), kRoadPlan);
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(dialog->C_Del, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(testing::FindTreePath(dialog->TV_Main, {"LSZH", "Departures to", "EDDM", kRoadPlan},
                                    &missing),
              nullptr);
    for (QPushButton* b : {dialog->C_Load, dialog->C_Del, dialog->C_Rename})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(dialog->T_AdvName->text(), "");
    dialog->close();
}

}  // namespace
}  // namespace vp
