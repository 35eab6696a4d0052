// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window opened by New Flightplan beside the main window keeps its place on
// every tab: a tab never moves it, it stays inside the screen, the main window's menus left of
// where it opened stay uncovered, and the weather tab widens it only into the room the screen
// has to its right. Every page fits the window, the plan grid's cells show their texts whole.
//
// CTest runs it on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen platform's
// screens in tests/data/screens); by hand:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/1024x768.json \
//       build/tests/test_app --gtest_filter='PlanWindowPlacement*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

// The cells of the window's visible tables each show their text whole: no column is narrower
// than the widest text of the rows it shows.
std::vector<std::string> TableCellProblems(const QWidget& window) {
    std::vector<std::string> problems;
    for (const QTableView* table : window.findChildren<QTableView*>()) {
        if (!table->isVisible() || !table->model()) continue;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const int needed = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c);
            if (!table->isColumnHidden(c) && table->columnWidth(c) < needed)
                problems.push_back(
                    table->model()->headerData(c, Qt::Horizontal).toString().toStdString() +
                    " column " + std::to_string(table->columnWidth(c)) +
                    " wide cuts its text, needs " + std::to_string(needed));
        }
    }
    return problems;
}

class PlanWindowPlacement : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        plan = &NewPlan();
        std::string missing;
        ASSERT_TRUE(plansteps::GenerateDemoPlan(*plan, &missing)) << "no tree entry " << missing;
        QApplication::processEvents();
    }
    // The tab clicked on the strip, as a pilot does.
    void ClickTab(int tab) {
        QTabBar* bar = plan->TAB_Main->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QApplication::processEvents();
    }
    // The main window's menu titles on the screen.
    std::vector<std::pair<std::string, QRect>> MenuTitles() const {
        std::vector<std::pair<std::string, QRect>> titles;
        QMenuBar* bar = main->menuBar();
        for (QAction* a : bar->actions()) {
            const QRect r = bar->actionGeometry(a);
            if (a->isVisible() && !r.isEmpty())
                titles.emplace_back(a->text().toStdString(),
                                    QRect(bar->mapToGlobal(r.topLeft()), r.size()));
        }
        return titles;
    }
    FAdventure* plan = nullptr;
};

TEST_F(PlanWindowPlacement, NoTabMovesTheWindowOrCoversTheMenus) {
    const QRect available = plan->screen()->availableGeometry();
    SCOPED_TRACE("screen " + testing::RectText(plan->screen()->geometry()));
    ClickTab(FAdventure::kRoutes);
    const QRect opened = plan->frameGeometry();
    ASSERT_TRUE(available.contains(opened)) << testing::RectText(opened);
    // The menus left of the opened window: at least the first one, File.
    std::vector<std::pair<std::string, QRect>> uncovered;
    for (const auto& title : MenuTitles())
        if (title.second.right() < opened.left()) uncovered.push_back(title);
    ASSERT_FALSE(uncovered.empty()) << "the window opened over every menu";
    EXPECT_EQ(uncovered.front().first, "&File");

    // Every tab the strip shows, there and back, twice over.
    for (int round = 0; round < 2; ++round)
        for (int tab = 0; tab < plan->TAB_Main->count(); ++tab) {
            if (!plan->TAB_Main->isTabVisible(tab)) continue;
            ClickTab(tab);
            SCOPED_TRACE(plan->TAB_Main->tabText(tab).toStdString());
            ASSERT_EQ(plan->TAB_Main->currentIndex(), tab);
            const QRect frame = plan->frameGeometry();
            EXPECT_EQ(frame.topLeft(), opened.topLeft()) << testing::RectText(frame);
            // A page may need a little more height once filled; the window grows down then.
            EXPECT_GE(frame.height(), opened.height());
            EXPECT_TRUE(available.contains(frame)) << testing::RectText(frame);
            if (tab == FAdventure::kWeather)
                EXPECT_GE(frame.width(), opened.width());
            else
                EXPECT_EQ(frame.width(), opened.width());
            for (const auto& [text, rect] : uncovered)
                EXPECT_FALSE(frame.intersects(rect)) << text << " covered";
            // The page fits the window: nothing squeezed, cut or clipped.
            for (const std::string& p : testing::WindowFitProblems(*plan)) ADD_FAILURE() << p;
            for (const std::string& p : TableCellProblems(*plan)) ADD_FAILURE() << p;
        }
}

}  // namespace
}  // namespace vp
