// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window maximised by the window manager keeps the desktop's size on every page:
// the page widths are for a window the program sizes. File > New Flightplan, Cancel, New
// Flightplan again, and the window manager maximises the window before it has reported its frame
// (a busy window manager): the report that comes afterwards places no maximised window, and each
// page in turn fills the whole window, with one row of the window's own buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "flightplan/ui/plan_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/stand_in_window_manager.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/window_manager_states.h"

namespace vp {
namespace {

using Reporting = testing::StandInWindowManager::Reporting;

struct MaximisedCase {
    const char* name;
    Reporting reporting;
    int openings;  // New Flightplan this many times, Cancel between
};

const MaximisedCase kCases[] = {
    {"first window, frame reported as it shows", Reporting::AsItShows, 1},
    {"second window, frame reported as it shows", Reporting::AsItShows, 2},
    {"second window, frame reported after the maximising", Reporting::Late, 2},
    {"third window, frame reported after the maximising", Reporting::Late, 3},
};

class PlanWindowMaximised : public testing::DemoPlanProgram {};

TEST_F(PlanWindowMaximised, EveryPageFillsTheWindowTheWindowManagerMaximised) {
    main->show();
    testing::StandInWindowManager manager(kUsualWindowFrame, kUsualWindowFrame);
    for (const MaximisedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        manager.SetReporting(c.reporting);
        FAdventure* plan = nullptr;
        for (int i = 0; i < c.openings; ++i) {
            if (plan) {
                plan->C_Cancel->click();
                QApplication::processEvents();
                ASSERT_FALSE(plan->isVisible());
            }
            plan = &NewPlan();
            ASSERT_TRUE(plan->isVisible());
        }
        testing::WindowManagerMaximises(*plan);
        ASSERT_TRUE(testing::RunEventsUntil([&] { return manager.Framed(*plan); }));
        QApplication::processEvents();
        // The desktop's size, as the window system holds it: the screen's available area less
        // the frame the platform draws.
        const QRect desktop = plan->windowHandle()->geometry();
        ASSERT_TRUE(plan->isMaximized());
        ASSERT_TRUE(plan->screen()->availableGeometry().contains(desktop));
        ASSERT_GT(desktop.width(), plan->screen()->availableGeometry().width() * 9 / 10);
        for (int tab = 0; tab < plan->TAB_Main->count(); ++tab) {
            if (!plan->TAB_Main->isTabVisible(tab)) continue;
            ClickTab(*plan, tab);
            SCOPED_TRACE(plan->TAB_Main->tabText(tab).toStdString());
            ASSERT_EQ(plan->TAB_Main->currentIndex(), tab);
            EXPECT_TRUE(plan->isMaximized());
            EXPECT_EQ(plan->windowHandle()->windowStates() & Qt::WindowMaximized,
                      Qt::WindowMaximized);
            // The window is drawn at the size the desktop shows it at.
            EXPECT_EQ(plan->geometry(), plan->windowHandle()->geometry())
                << testing::RectText(plan->geometry());
            EXPECT_EQ(plan->windowHandle()->geometry(), desktop);
            // The page spans the tab folder, which spans the window less its margins: nothing of
            // another page beside it.
            QWidget* page = plan->TAB_Main->currentWidget();
            const auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            ASSERT_NE(stack, nullptr);
            EXPECT_EQ(page->geometry(), stack->rect());
            EXPECT_GE(2 * plan->TAB_Main->width(), plan->width() + plan->width() * 9 / 10)
                << "tab folder " << plan->TAB_Main->width() << " of " << plan->width();
            // One row of the window's own buttons (Exit, Generate Flightplans, Cancel), at the
            // foot of the window the desktop shows: less than a button's height below it.
            const std::vector<const QPushButton*> row = testing::ButtonRowIn(*plan);
            EXPECT_EQ(std::count(row.begin(), row.end(), plan->C_Exit), 1);
            const int exitFoot = plan->C_Exit->mapToGlobal(QPoint(0, plan->C_Exit->height())).y();
            EXPECT_LT(desktop.bottom() + 1 - exitFoot, plan->C_Exit->height())
                << "Exit ends at " << exitFoot << ", the window at " << desktop.bottom() + 1;
        }
        plan->windowHandle()->setWindowStates(Qt::WindowNoState);
        QApplication::processEvents();
        plan->C_Cancel->click();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace vp
