// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window opened by New Flightplan at the screen edge beside the main window, on
// every tab, before and after the first weather tab and after a generation: every page but the
// weather page fits one narrow window, the weather page a wider one that grows toward the
// screen's centre from the edge the window stands at; the window stays inside the screen, its
// height never changes, and a narrow page brings back exactly the frame it opened with. On every
// narrow page the main window's menu titles and at least half of its map stay uncovered. Every
// page fits the window, the plan grid's cells show their texts whole.
//
// CTest runs it on a screen of 1024 x 768 and one of 1600 x 1000 (the offscreen platform's
// screens in tests/data/screens), under the tests' own fonts and under each desktop's default sans
// family (tests/CMakeLists.txt); by hand:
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
#include <algorithm>
#include <cstdlib>

#include "mainwindow/services/place_dialog.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/twips.h"
#include "platform/ui/usable_area.h"
#include "platform/ui/window_frame.h"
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

// The narrow and the weather frame at most as wide as the window's designed widths of 5580 and
// 9525 twips, scaled for today's fonts at Qt's usual 9 points, and in step with a desktop's
// larger size.
int FontScaled(int pixels) {
    return pixels * std::max(9, QApplication::font().pointSize()) / 9;
}
constexpr int kNarrowFrameMost = 480;
constexpr int kWeatherFrameMost = 820;

int Area(const QRect& r) {
    return r.isEmpty() ? 0 : r.width() * r.height();
}

class PlanWindowPlacement : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        plan = &NewPlan();
        ASSERT_TRUE(plan->isVisible());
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
    QRect MapOnScreen() const {
        const QWidget* map = main->Map();
        return QRect(map->mapToGlobal(QPoint(0, 0)), map->size());
    }
    // The screen holds the main window and the plan window side by side (a screen of 819 pixels
    // does not: there the plan window stands over the main window).
    bool RoomBesideTheMainWindow(const QRect& frame) const {
        return SeenFrameGeometry(main.get()).width() + frame.width() <=
               plan->screen()->availableGeometry().width();
    }
    // The screen's area as a window's frame may cover it: at a fractional scale its edges lie
    // a pixel inward, where no rounding to device pixels reaches past the screen.
    QRect Usable() const { return UsableArea(plan->screen()); }
    // Every tab the strip shows, in turn, the weather tab among them: each frame checked
    // against the one the window opened with.
    void VisitEveryTab(const QRect& opened) {
        const QRect available = Usable();
        const bool atRightEdge = opened.right() == available.right();
        for (int tab = 0; tab < plan->TAB_Main->count(); ++tab) {
            if (!plan->TAB_Main->isTabVisible(tab)) continue;
            ClickTab(tab);
            SCOPED_TRACE(plan->TAB_Main->tabText(tab).toStdString());
            ASSERT_EQ(plan->TAB_Main->currentIndex(), tab);
            const QRect frame = plan->frameGeometry();
            SCOPED_TRACE(testing::RectText(frame));
            EXPECT_TRUE(available.contains(frame));
            EXPECT_EQ(frame.top(), opened.top());
            EXPECT_EQ(frame.height(), opened.height());
            if (tab == FAdventure::kWeather) {
                EXPECT_LE(frame.width(), FontScaled(kWeatherFrameMost));
                EXPECT_GT(frame.width(), opened.width());
                // Grown toward the screen's centre from the edge the window stands at, as far as
                // the screen lets it.
                const int left = atRightEdge ? opened.right() + 1 - frame.width() : opened.left();
                EXPECT_EQ(frame.left(), std::clamp(left, available.left(),
                                                   available.right() + 1 - frame.width()));
            } else {
                EXPECT_EQ(frame, opened);
                if (RoomBesideTheMainWindow(opened)) {
                    for (const auto& [text, rect] : MenuTitles())
                        EXPECT_FALSE(frame.intersects(rect)) << text << " covered";
                    const QRect map = MapOnScreen();
                    EXPECT_LE(2 * Area(frame & map), Area(map))
                        << "map " << testing::RectText(map) << " covered";
                }
            }
            // Never over the main window: on the side it opened at.
            EXPECT_EQ(frame.center().x() > main->frameGeometry().center().x(),
                      opened.center().x() > main->frameGeometry().center().x());
            // The page fits the window: nothing squeezed, cut or clipped.
            for (const std::string& p : testing::WindowFitProblems(*plan)) ADD_FAILURE() << p;
            for (const std::string& p : TableCellProblems(*plan)) ADD_FAILURE() << p;
        }
    }
    FAdventure* plan = nullptr;
};

TEST_F(PlanWindowPlacement, NarrowPagesKeepTheFrameTheWeatherPageWidensInward) {
    const char* desktopSans = std::getenv("VP_DESKTOP_SANS");
    SCOPED_TRACE(std::string("screen ") + testing::RectText(plan->screen()->geometry()) +
                 (desktopSans ? std::string(" under ") + desktopSans : " tests' fonts"));
    const QRect available = Usable();
    ASSERT_EQ(plan->TAB_Main->currentIndex(), FAdventure::kRoutes);
    const QRect opened = plan->frameGeometry();
    SCOPED_TRACE("opened " + testing::RectText(opened));
    ASSERT_TRUE(available.contains(opened));
    EXPECT_LE(opened.width(), FontScaled(kNarrowFrameMost));
    // At a screen edge, level with the main window's top.
    if (RoomBesideTheMainWindow(opened))
        EXPECT_TRUE(opened.left() == available.left() || opened.right() == available.right());
    // Frames as the pilot sees them (the tests' screens have no window manager: a usual
    // desktop's frame is assumed); no frame above the corner rule's least top.
    // A window taller than the room below that top stands higher, its frame's foot on the
    // screen's.
    const int top = std::min(
        std::max(SeenFrameGeometry(main.get()).top(), TwipsToPixels(kPlaceMinTop, plan->screen())),
        available.bottom() + 1 - SeenFrameGeometry(plan).height());
    EXPECT_EQ(SeenFrameGeometry(plan).top(), top)
        << "main window frame top " << SeenFrameGeometry(main.get()).top();

    // Before and after the first weather tab, then after a generation shows the FP tab.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(VisitEveryTab(opened));
    }
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(*plan, &missing)) << "no tree entry " << missing;
    QApplication::processEvents();
    ASSERT_TRUE(plan->TAB_Main->isTabVisible(FAdventure::kFp));
    SCOPED_TRACE("generated");
    ASSERT_NO_FATAL_FAILURE(VisitEveryTab(opened));
}

// The main window on the screen's right half: the window opens at the left edge, and the
// weather page widens it to the right, its left side kept where it opened. Moved by the pilot
// to stand right of the screen's centre, away from both edges, it keeps its right side instead.
TEST_F(PlanWindowPlacement, BesideAMainWindowOnTheRightHalfTheLeftSideStays) {
    plan->C_Cancel->click();
    QApplication::processEvents();
    // (In whole device pixels, as windows are kept inside: at a scale that is not whole, the
    // screen's available area may end a part of a pixel further.)
    const QRect available = Usable();
    const QRect mainFrame = SeenFrameGeometry(main.get());
    const int left = available.center().x() + 1;
    SetFrameGeometry(
        main.get(), QRect(left, mainFrame.top(), available.right() + 1 - left, mainFrame.height()));
    QApplication::processEvents();
    ASSERT_GT(main->frameGeometry().left(), available.center().x());
    plan = &NewPlan();
    ASSERT_TRUE(plan->isVisible());
    const QRect opened = plan->frameGeometry();
    SCOPED_TRACE("opened " + testing::RectText(opened) + " beside the main window at " +
                 testing::RectText(main->frameGeometry()));
    if (!RoomBesideTheMainWindow(opened)) GTEST_SKIP() << "no room beside the main window";
    ASSERT_TRUE(available.contains(opened));
    EXPECT_LT(opened.center().x(), available.center().x());
    EXPECT_LT(opened.right(), main->frameGeometry().left());
    // Level with the main window's top, as at the right edge.
    EXPECT_EQ(SeenFrameGeometry(plan).top(),
              std::min(std::max(SeenFrameGeometry(main.get()).top(),
                                TwipsToPixels(kPlaceMinTop, plan->screen())),
                       available.bottom() + 1 - SeenFrameGeometry(plan).height()));
    ASSERT_NO_FATAL_FAILURE(VisitEveryTab(opened));

    ClickTab(FAdventure::kRoutes);
    plan->move(plan->pos() + QPoint(available.center().x() - opened.center().x() + 100, 0));
    QApplication::processEvents();
    const QRect moved = plan->frameGeometry();
    ASSERT_GT(moved.center().x(), available.center().x());
    ASSERT_LT(moved.right(), available.right());
    ClickTab(FAdventure::kWeather);
    const QRect wide = plan->frameGeometry();
    EXPECT_EQ(wide.right(), moved.right()) << "weather page " << testing::RectText(wide);
    EXPECT_GT(wide.width(), moved.width());
    ClickTab(FAdventure::kRoutes);
    EXPECT_EQ(plan->frameGeometry(), moved);
}

}  // namespace
}  // namespace vp
