// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real X11 window manager (openbox in Xvfb: the ctest entry X11FrameReports.Openbox), a
// window hidden and shown again is placed by the frame the manager gives it, each time: the
// extents a manager leaves on a window it lets go (openbox's all zero) are no report of the frame
// the window gets when it shows again. The witness is the manager's own frame window, read from
// the X server. Elsewhere (the offscreen screens) the suite has nothing to try.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "platform/ui/screen_fit.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

// Places the window's frame at a corner as the program places its windows: when it shows, and
// again when the window manager reports the frame it gave it.
class PlacedAt : public QObject {
  public:
    PlacedAt(QWidget* window, QPoint corner) : QObject(window), corner_(corner) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* w = static_cast<QWidget*>(object);
        if (event->type() == QEvent::Show || event->type() == FrameReportedEvent())
            SetFrameGeometry(w, QRect(corner_, FrameSizeFor(w, w->size())));
        return false;
    }

  private:
    QPoint corner_;
};

TEST(X11FrameReports, AWindowShownAgainStandsWhereItIsPlacedWithTheManagersFrame) {
    testing::EnsureQtApplication();
    if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
        GTEST_SKIP() << "no X11 window manager here";
    // (The window manager starts beside the test.)
    ASSERT_TRUE(testing::RunEventsUntil(testing::WindowManagerRuns)) << "no window manager came up";
    ASSERT_TRUE(testing::WindowManagerFrames()) << "the window manager frames no window";
    // The screen keeper sends the frame's report when the manager has framed a shown window.
    QObject keeper;
    KeepWindowsOnScreen(&keeper);
    QWidget window(nullptr, Qt::Window);
    (new QVBoxLayout(&window))->addWidget(new QLabel("A window hidden and shown again"));
    const QRect available = window.screen()->availableGeometry();
    const QPoint corner = available.topLeft() + QPoint(available.width() / 3, 40);
    new PlacedAt(&window, corner);
    for (int shown = 1; shown <= 4; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown) + " times");
        window.show();
        std::optional<QRect> frame;
        ASSERT_TRUE(testing::RunEventsUntil([&] {
            frame = testing::ManagersFrame(window);
            return frame && FrameIsReported(&window) && frame->topLeft() == corner;
        })) << "frame "
            << (frame ? testing::RectText(*frame) : std::string("none")) << ", placed at "
            << corner.x() << "," << corner.y();
        EXPECT_EQ(SeenFrameGeometry(&window), *frame);
        window.hide();
        // Until the manager has let the window go.
        ASSERT_TRUE(testing::RunEventsUntil([&] { return !testing::ManagersFrame(window); }));
    }
}

}  // namespace
}  // namespace vp
