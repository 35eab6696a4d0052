// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window beside the main window on a laptop's screen, under a real window manager
// (openbox on Xvfb: the ctest entries PlanBesideMain.*, 819 x 614 and 1366 x 768, also at a
// desktop's 120 dpi, under the desktop sans families at the sizes desktops set). The main window
// lets itself be narrowed to half of a small screen, so that another window fits beside it: the
// pilot drags its frame's corner to half the screen's width, and File > New Flightplan opens the
// plan window at the screen's edge on its other side. Where the plan window is no wider than
// that other half, it stands clear of the main window; where it is wider, it covers less than
// half of the main window's map. Both stay whole on the screen. Each window is looked at once it
// has settled.
#include <gtest/gtest.h>
#include <qpa/qplatformscreen.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <optional>
#include <string>

#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_desktop.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

class PlanWindowBesideTheMainWindow : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries PlanBesideMain.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        DemoPlanProgram::SetUp();
        main->show();
        ASSERT_NO_FATAL_FAILURE(Settled(*main, "the main window"));
    }

    // The window's frame once settled, in the X server's pixels.
    static QRect Settled(const QWidget& window, const std::string& name) {
        std::string why;
        const std::optional<QRect> frame = testing::SettledFrame(window, &why);
        EXPECT_TRUE(frame) << name << " did not settle: " << why;
        return frame.value_or(QRect());
    }
    // The main window's map on the screen, in the X server's pixels.
    QRect MapOnScreen() const {
        const QWidget* map = main->Map();
        const QRect r(map->mapToGlobal(QPoint(0, 0)), map->size());
        const double s = main->windowHandle()->devicePixelRatio();
        const auto device = [s](int pixels) { return static_cast<int>(std::lround(pixels * s)); };
        return QRect(QPoint(device(r.left()), device(r.top())),
                     QPoint(device(r.right() + 1) - 1, device(r.bottom() + 1) - 1));
    }
};

TEST_F(PlanWindowBesideTheMainWindow,
       TheMainWindowNarrowedToHalfTheScreenLeavesThePlanWindowItsSide) {
    const QRect available = QGuiApplication::primaryScreen()->handle()->availableGeometry();
    SCOPED_TRACE("screen " + testing::RectText(available));
    const QRect opened = Settled(*main, "the main window");
    ASSERT_TRUE(available.contains(opened)) << "main window " << testing::RectText(opened);
    const QSize half(available.width() / 2, opened.height());
    ASSERT_LT(half.width(), opened.width()) << "the main window opens narrower than half";
    ASSERT_TRUE(testing::DragFrameCorner(*main, half));
    const QRect mainFrame = Settled(*main, "the main window narrowed");
    EXPECT_EQ(mainFrame.size(), half)
        << "the main window's frame, dragged to half the screen, " << testing::RectText(mainFrame);

    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    const QRect planFrame = Settled(plan, "the plan window");
    SCOPED_TRACE("main window " + testing::RectText(mainFrame) + ", plan window " +
                 testing::RectText(planFrame));
    EXPECT_TRUE(available.contains(mainFrame)) << "the main window beyond the screen";
    EXPECT_TRUE(available.contains(planFrame)) << "the plan window beyond the screen";
    // At the screen's edge on the main window's other side.
    const bool mainLeft = mainFrame.center().x() < available.center().x();
    EXPECT_EQ(planFrame.center().x() > mainFrame.center().x(), mainLeft)
        << "the plan window on the main window's side of the screen";
    if (planFrame.width() <= available.width() - half.width()) {
        EXPECT_FALSE(planFrame.intersects(mainFrame))
            << "the plan window covers " << testing::RectText(planFrame & mainFrame)
            << " of the main window";
    } else {
        const QRect map = MapOnScreen();
        const QRect covered = planFrame & map;
        EXPECT_LT(2 * covered.width() * covered.height(), map.width() * map.height())
            << "the plan window covers " << testing::RectText(covered) << " of the map "
            << testing::RectText(map);
    }
}

}  // namespace
}  // namespace vp
