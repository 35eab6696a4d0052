// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real X11 window manager (openbox in Xvfb: the ctest entry X11FrameReports.Openbox), a
// window hidden and shown again is placed by the frame the manager gives it, each time: the
// extents a manager leaves on a window it lets go (openbox's all zero) are no report of the frame
// the window gets when it shows again. The witness is the manager's own frame window, read from
// the X server. Elsewhere (the offscreen screens) the suite has nothing to try.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/ui/screen_fit.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"

namespace vp {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The frame the window manager drew around the window, as the X server holds it: the window's
// parent (the manager's frame window) on the root window. None while the window is not framed.
std::optional<QRect> ManagersFrame(const QWidget& window) {
    xcb_connection_t* c = Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree || tree->parent == tree->root) return std::nullopt;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, tree->parent), nullptr));
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> at(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, tree->parent, tree->root, 0, 0), nullptr));
    if (!geometry || !at) return std::nullopt;
    const int border = geometry->border_width;
    return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// A window manager runs on the display: it names its check window on the root window.
bool WindowManagerRuns() {
    xcb_connection_t* c = Connection();
    constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (!atom) return false;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return check && xcb_get_property_value_length(check.get()) > 0;
}

// The window manager frames windows: a probe window is shown, again after a while where it was
// not framed (a window mapped while openbox starts up may stay unframed).
bool WindowManagerFrames() {
    QWidget probe(nullptr, Qt::Window);
    probe.resize(60, 40);
    constexpr int kAttempts = 10, kAttemptMs = 2000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        probe.show();
        if (testing::RunEventsUntil([&] { return ManagersFrame(probe).has_value(); }, kAttemptMs))
            return true;
        probe.hide();
    }
    return false;
}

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
    if (QGuiApplication::platformName() != "xcb" || !Connection())
        GTEST_SKIP() << "no X11 window manager here";
    // (The window manager starts beside the test.)
    ASSERT_TRUE(testing::RunEventsUntil(WindowManagerRuns)) << "no window manager came up";
    ASSERT_TRUE(WindowManagerFrames()) << "the window manager frames no window";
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
            frame = ManagersFrame(window);
            return frame && FrameIsReported(&window) && frame->topLeft() == corner;
        })) << "frame "
            << (frame ? testing::RectText(*frame) : std::string("none")) << ", placed at "
            << corner.x() << "," << corner.y();
        EXPECT_EQ(SeenFrameGeometry(&window), *frame);
        window.hide();
        // Until the manager has let the window go.
        ASSERT_TRUE(testing::RunEventsUntil([&] { return !ManagersFrame(window); }));
    }
}

}  // namespace
}  // namespace vp
