// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window maximised and restored gets back the place and size it opened with
// beside the main window, however the change comes: as a window manager sends it (the maximised
// size first, the state right after, through the window's handle) or from the program itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "flightplan/ui/plan_window.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/window_manager_states.h"

namespace vp {
namespace {

struct RestoreCase {
    const char* name;
    std::function<void(QWidget&)> maximise;
    std::function<void(QWidget&)> restore;
};

void DesktopRestores(QWidget& w) {
    w.windowHandle()->setWindowStates(Qt::WindowNoState);
}

class PlanWindowRestore : public testing::DemoPlanProgram {};

TEST_F(PlanWindowRestore, FromMaximisedTheWindowGetsBackTheFrameItHad) {
    main->show();
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    const QRect opened = plan.geometry();
    const QRect frame = plan.frameGeometry();
    const RestoreCase cases[] = {
        {"by the desktop", testing::WindowManagerMaximises, DesktopRestores},
        {"by the desktop, restored by the program", testing::WindowManagerMaximises,
         [](QWidget& w) { w.showNormal(); }},
        {"by the program", [](QWidget& w) { w.showMaximized(); },
         [](QWidget& w) { w.showNormal(); }},
        {"by the program, restored by the desktop", [](QWidget& w) { w.showMaximized(); },
         DesktopRestores},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.maximise(plan);
        QApplication::processEvents();
        ASSERT_TRUE(plan.isMaximized());
        ASSERT_NE(plan.geometry(), opened);
        c.restore(plan);
        QApplication::processEvents();
        ASSERT_FALSE(plan.isMaximized());
        EXPECT_EQ(plan.geometry(), opened);
        EXPECT_EQ(plan.frameGeometry(), frame);
    }
}

}  // namespace
}  // namespace vp
