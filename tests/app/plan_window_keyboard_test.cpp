// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window from the keyboard alone, as the program wires it: the tab strip's
// arrows and mnemonics reach the pages the window shows and no other, Tab walks every page
// through to the buttons at the window's foot (the plan grid does not hold it), the arrows move
// in the grid, and Enter presses the focused button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <set>
#include <vector>

#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/run_until.h"

namespace vp {
namespace {

class PlanWindowKeyboard : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        plan = &NewPlan();
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(*plan, &missing)) << "no tree entry " << missing;
        plan->activateWindow();
        ASSERT_TRUE(testing::RunEventsUntil([this] { return plan->isActiveWindow(); }));
        tabBar()->setFocus();
        ASSERT_TRUE(testing::RunEventsUntil([this] { return Focus() == tabBar(); }));
    }
    QTabBar* tabBar() const { return plan->TAB_Main->tabBar(); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Focus() ? Focus() : plan;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    // An arrow on the tab strip. The weather page's area list takes the focus as the page shows
    // (its area click runs then); from there the pilot goes back to the strip.
    void StripKey(int key) {
        QTest::keyClick(tabBar(), static_cast<Qt::Key>(key));
        QApplication::processEvents();
        if (plan->TAB_Main->currentIndex() == FAdventure::kWeather && Focus() != tabBar()) {
            EXPECT_EQ(Focus()->objectName(), QStringLiteral("LB_WeArea"));
            tabBar()->setFocus();
            QApplication::processEvents();
        }
    }
    // The controls Tab reaches from the tab strip until it comes back to it (at most limit).
    std::vector<QWidget*> TabRound(int limit = 200) {
        std::vector<QWidget*> reached;
        for (int i = 0; i < limit; ++i) {
            Key(Qt::Key_Tab);
            if (Focus() == tabBar()) break;
            reached.push_back(Focus());
        }
        return reached;
    }
    // Tab until w has the focus (a bounded number of times).
    void TabTo(QWidget* w) {
        for (int i = 0; i < 200 && Focus() != w; ++i) Key(Qt::Key_Tab);
    }
    FAdventure* plan = nullptr;
};

TEST_F(PlanWindowKeyboard, TheTabStripsArrowsReachTheShownPagesOnly) {
    for (int i = 0; i < 20; ++i) StripKey(Qt::Key_Left);
    ASSERT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kRoutes);
    std::vector<int> visited{plan->TAB_Main->currentIndex()};
    for (int i = 0; i < 10; ++i) {
        StripKey(Qt::Key_Right);
        if (plan->TAB_Main->currentIndex() != visited.back())
            visited.push_back(plan->TAB_Main->currentIndex());
    }
    EXPECT_EQ(visited,
              (std::vector<int>{FAdventure::kRoutes, FAdventure::kGenerate, FAdventure::kAtc,
                                FAdventure::kWeather, FAdventure::kAirplane, FAdventure::kFp}));
    // Back again, and the copilot page's mnemonic: the hidden page never shows.
    for (int i = 0; i < 10; ++i) {
        StripKey(Qt::Key_Left);
        EXPECT_NE(plan->TAB_Main->currentIndex(), FAdventure::kCopilot);
    }
    Key(Qt::Key_O, Qt::AltModifier);
    EXPECT_NE(plan->TAB_Main->currentIndex(), FAdventure::kCopilot);
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kAirplane);
}

TEST_F(PlanWindowKeyboard, TabWalksEveryPageToTheButtonsAtTheFoot) {
    const std::vector<int> pages = {FAdventure::kRoutes,  FAdventure::kGenerate, FAdventure::kAtc,
                                    FAdventure::kWeather, FAdventure::kAirplane, FAdventure::kFp};
    for (int i = 0; i < 20; ++i) StripKey(Qt::Key_Left);
    for (const int page : pages) {
        SCOPED_TRACE(plan->TAB_Main->tabText(page).toStdString());
        while (plan->TAB_Main->currentIndex() < page) StripKey(Qt::Key_Right);
        ASSERT_EQ(plan->TAB_Main->currentIndex(), page);
        const std::vector<QWidget*> reached = TabRound();
        ASSERT_EQ(Focus(), tabBar()) << "Tab did not come back to the tab strip";
        const std::set<QWidget*> shown(reached.begin(), reached.end());
        for (QPushButton* foot : {plan->C_Exit, plan->C_GenerateMain, plan->C_Cancel})
            EXPECT_TRUE(shown.count(foot)) << foot->text().toStdString();
        for (QWidget* w : reached) {
            EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
            EXPECT_EQ(w->window(), plan) << w->metaObject()->className();
        }
        // Shift+Tab walks the same round backwards.
        std::vector<QWidget*> back;
        for (size_t i = 0; i < reached.size() + 1 && (back.empty() || Focus() != tabBar()); ++i) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            if (Focus() != tabBar()) back.push_back(Focus());
        }
        EXPECT_EQ(Focus(), tabBar());
        EXPECT_EQ(std::vector<QWidget*>(back.rbegin(), back.rend()), reached);
    }
}

TEST_F(PlanWindowKeyboard, TheArrowsMoveInThePlanGridAndTabLeavesIt) {
    Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kFp);
    QTableWidget* grid = plan->G_FP;
    ASSERT_GT(grid->rowCount(), 3);
    TabTo(grid);
    ASSERT_EQ(Focus(), grid);
    grid->setCurrentCell(0, 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), plan->C_PreviewDirect);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), grid);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(Focus(), grid);
    // Ctrl+Tab goes to the strip's next page (from the last one back to the first).
    TabTo(grid);
    ASSERT_EQ(Focus(), grid);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kRoutes);
}

TEST_F(PlanWindowKeyboard, EnterPressesTheFocusedButton) {
    // Generate on its page: the plan is generated again and its rows shown.
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kGenerate);
    TabTo(plan->C_Generate);
    ASSERT_EQ(Focus(), plan->C_Generate);
    Key(Qt::Key_Return);
    EXPECT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kFp);
    // Enter on the keypad and Return on the foot's Cancel: the plan is left.
    TabTo(plan->C_Cancel);
    ASSERT_EQ(Focus(), plan->C_Cancel);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(plan->isVisible());
}

}  // namespace
}  // namespace vp
