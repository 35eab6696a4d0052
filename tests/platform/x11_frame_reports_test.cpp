// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real X11 window manager (openbox in Xvfb: the ctest entry X11FrameReports.Openbox), a
// window hidden and shown again is placed by the frame the manager gives it, each time: the
// extents a manager leaves on a window it lets go (openbox's all zero) are no report of the frame
// the window gets when it shows again. The witness is the manager's own frame window, read from
// the X server. A busy manager may map a window before it sets the properties that report its
// frame: the window is placed by the frame all the same once they come. Elsewhere (the offscreen
// screens) the suite has nothing to try.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/screen_fit.h"
#include "platform/ui/window_frame.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, testing::FreeXReply> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    return atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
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

// Once the placing has settled, the window's frame as the manager drew it stands at the corner,
// the manager has reported it, and the program sees the window where it stands (the window
// system tells the program of its windows' moves a moment after they are made).
void ExpectStandsAt(const QWidget& window, QPoint corner) {
    std::optional<QRect> frame;
    QRect seen;
    EXPECT_TRUE(testing::RunEventsUntil([&] {
        frame = testing::ManagersFrame(window);
        seen = SeenFrameGeometry(&window);
        return frame && FrameIsReported(&window) && frame->topLeft() == corner && seen == *frame;
    })) << "frame "
        << (frame ? testing::RectText(*frame) : std::string("none")) << ", seen by the program "
        << testing::RectText(seen) << ", placed at " << corner.x() << "," << corner.y();
}

// The test's own connection to the X server, standing in for a busy window manager's late
// requests: it takes the properties that report a window's frame off as soon as the manager has
// set them, and puts them back when the test says.
class LateFrameReport {
  public:
    LateFrameReport() : c_(xcb_connect(nullptr, nullptr)) {
        if (!xcb_connection_has_error(c_))
            atoms_ = {Atom(c_, "WM_STATE"), Atom(c_, "_NET_FRAME_EXTENTS")};
    }
    ~LateFrameReport() { xcb_disconnect(c_); }
    LateFrameReport(const LateFrameReport&) = delete;
    LateFrameReport& operator=(const LateFrameReport&) = delete;

    // Once the manager has managed the window (set both), takes them off; false when it has not
    // within the bound.
    bool TakeOff(xcb_window_t window) {
        window_ = window;
        if (atoms_.empty()) return false;
        const QDeadlineTimer deadline(30000);
        while (!Read() && !deadline.hasExpired()) QThread::msleep(5);
        if (held_.size() != atoms_.size()) return false;
        for (const xcb_atom_t atom : atoms_) xcb_delete_property(c_, window_, atom);
        Sync();
        return true;
    }
    void PutBack() {
        for (size_t i = 0; i < held_.size(); ++i) {
            const Held& h = held_[i];
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, atoms_[i], h.type, h.format,
                                static_cast<uint32_t>(h.bytes.size() * 8 / h.format),
                                h.bytes.data());
        }
        Sync();
    }

  private:
    struct Held {
        xcb_atom_t type;
        uint8_t format;
        std::vector<uint8_t> bytes;
    };
    // Keeps every property, true when the manager has set them all.
    bool Read() {
        held_.clear();
        for (const xcb_atom_t atom : atoms_) {
            const std::unique_ptr<xcb_get_property_reply_t, testing::FreeXReply> p(
                xcb_get_property_reply(
                    c_, xcb_get_property(c_, 0, window_, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
                    nullptr));
            if (!p || p->format == 0 || xcb_get_property_value_length(p.get()) == 0) return false;
            const auto* bytes = static_cast<const uint8_t*>(xcb_get_property_value(p.get()));
            held_.push_back(
                {p->type, p->format, {bytes, bytes + xcb_get_property_value_length(p.get())}});
        }
        return true;
    }
    // Until the server has carried out the requests sent.
    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    std::vector<xcb_atom_t> atoms_;
    std::vector<Held> held_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

// A window of a line of text under a window manager that frames windows, the screen keeper
// sending the frame's report when the manager has framed the shown window.
class X11FrameReports : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "no X11 window manager here";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        KeepWindowsOnScreen(&keeper);
        (new QVBoxLayout(&window))->addWidget(new QLabel("A window placed by its frame"));
    }
    // The window placed with its frame's corner so far across the screen and down.
    QPoint PlacedAcross(int part, int down) {
        const QRect available = window.screen()->availableGeometry();
        const QPoint corner = available.topLeft() + QPoint(available.width() / part, down);
        new PlacedAt(&window, corner);
        return corner;
    }

    QObject keeper;
    QWidget window{nullptr, Qt::Window};
};

TEST_F(X11FrameReports, AWindowShownAgainStandsWhereItIsPlacedWithTheManagersFrame) {
    const QPoint corner = PlacedAcross(3, 40);
    for (int shown = 1; shown <= 4; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown) + " times");
        window.show();
        ExpectStandsAt(window, corner);
        window.hide();
        // Until the manager has let the window go.
        ASSERT_TRUE(testing::RunEventsUntil([&] { return !testing::ManagersFrame(window); }));
    }
}

// The window shows, the manager maps it but reports its frame only after the program has
// handled the mapping: the window is placed first by the frame a usual desktop gives, then by
// the one reported.
TEST_F(X11FrameReports, AWindowWhoseFrameIsReportedAfterItMapsStandsWhereItIsPlaced) {
    // No frame reported so far: the window is placed first by a usual desktop's.
    SetFrameReports(nullptr);
    const QPoint corner = PlacedAcross(4, 60);
    LateFrameReport manager;
    window.show();
    xcb_flush(testing::XConnection());
    ASSERT_TRUE(manager.TakeOff(static_cast<xcb_window_t>(window.winId())))
        << "the window manager did not manage the window";
    ASSERT_TRUE(testing::RunEventsUntil([&] { return window.windowHandle()->isExposed(); }));
    ASSERT_FALSE(FrameIsReported(&window));
    // Placed by the usual frame, which is not this manager's, the window stands elsewhere.
    const std::optional<QRect> guessed = testing::ManagersFrame(window);
    ASSERT_TRUE(guessed && guessed->topLeft() != corner)
        << "the usual frame is the manager's: nothing to try";
    manager.PutBack();
    ExpectStandsAt(window, corner);
}

}  // namespace
}  // namespace vp
