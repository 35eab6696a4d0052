// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real X11 window manager (openbox in Xvfb: the ctest entry X11ManagerAnswers.Openbox),
// the tests' wait on the window manager: once it returns, the manager has acted on every request
// sent before it, and the program has heard what it did. The witness is the manager's own frame
// window, read from the X server right after the wait, with no event run between. Elsewhere (the
// offscreen screens) the suite has nothing to try.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

// A safety net only: the program hears at once on an idle machine.
constexpr int kHearingLimitMs = 10000;

TEST(X11ManagerAnswers, AMoveAskedOfTheManagerIsDoneAndHeardOnceItHasAnswered) {
    testing::EnsureQtApplication();
    if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
        GTEST_SKIP() << "no X11 window manager here";
    ASSERT_EQ(testing::WindowManagerNotReady(), "");
    QWidget window(nullptr, Qt::Window);
    (new QVBoxLayout(&window))->addWidget(new QLabel("A window the manager moves"));
    window.show();
    std::string why;
    ASSERT_TRUE(testing::SettledFrame(window, &why)) << why;
    xcb_connection_t* c = testing::XConnection();
    const QRect available = window.screen()->availableGeometry();
    // Each move asked of the X server, which hands it to the manager, and looked at as soon as
    // the wait returns.
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("move " + std::to_string(step));
        const QPoint to = available.topLeft() + QPoint(40 * step, 30 * step);
        const uint32_t place[] = {static_cast<uint32_t>(to.x()), static_cast<uint32_t>(to.y())};
        xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(c);
        ASSERT_TRUE(testing::RunPastTheWindowManager()) << "the window manager did not answer";
        const std::optional<QRect> body = testing::XBody(window);
        const std::optional<QRect> frame = testing::ManagersFrame(window);
        ASSERT_TRUE(body && frame) << "not framed";
        EXPECT_EQ(testing::RectText(*body), testing::RectText(QRect(to, window.size())))
            << "the manager had not moved the window";
        // The program reads the server's reports on a thread of its own: it hears of the move
        // as its events run, not at the manager's answer.
        EXPECT_TRUE(testing::RunEventsUntil([&] { return SeenFrameGeometry(&window) == *frame; },
                                            kHearingLimitMs))
            << "the program had not heard of the move: it has "
            << testing::RectText(SeenFrameGeometry(&window)) << ", the manager "
            << testing::RectText(*frame);
    }
}

}  // namespace
}  // namespace vp
