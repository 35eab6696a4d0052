// SPDX-License-Identifier: GPL-3.0-or-later
// A real X11 window manager as a witness of a window test (openbox in Xvfb, started beside the
// test by its ctest entry): whether it runs and frames windows, a window's frame and body as the
// X server holds them, and a window looked at only once it has settled there. Only on Qt's X11
// platform; elsewhere XConnection() is null.
#pragma once

#include <qpa/qplatformwindow.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/window_fit.h"

namespace vp::testing {

struct FreeXReply {
    void operator()(void* reply) const { std::free(reply); }
};

inline xcb_connection_t* XConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// An X window's rectangle on the root window, with its border.
inline std::optional<QRect> XWindowRect(xcb_window_t id) {
    xcb_connection_t* c = XConnection();
    if (!c) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeXReply> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeXReply> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!geometry || !at) return std::nullopt;
    const int border = geometry->border_width;
    return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// The frame the window manager drew around the window, as the X server holds it: the window's
// parent (the manager's frame window) on the root window. None while the window is not framed.
inline std::optional<QRect> ManagersFrame(const QWidget& window) {
    xcb_connection_t* c = XConnection();
    if (!c) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_query_tree_reply_t, FreeXReply> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree || tree->parent == tree->root) return std::nullopt;
    return XWindowRect(tree->parent);
}

// The window's body as the X server holds it (on the root window, without the frame).
inline std::optional<QRect> XBody(const QWidget& window) {
    return XWindowRect(static_cast<xcb_window_t>(window.winId()));
}

// The atom of name on the X server.
inline xcb_atom_t XAtom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeXReply> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : XCB_ATOM_NONE;
}

// A window manager runs on the display: it names its check window on the root window.
inline bool WindowManagerRuns() {
    xcb_connection_t* c = XConnection();
    if (!c) return false;
    const xcb_atom_t atom = XAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (atom == XCB_ATOM_NONE) return false;
    const std::unique_ptr<xcb_get_property_reply_t, FreeXReply> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return check && xcb_get_property_value_length(check.get()) > 0;
}

// The window manager frames windows: a probe window is shown, again after a while where it was
// not framed (a window mapped while openbox starts up may stay unframed). A running manager
// frames it at once, so the first shows are looked at briefly and each later one twice as long,
// up to a bound that a loaded machine stays within.
inline bool WindowManagerFrames() {
    QWidget probe(nullptr, Qt::Window);
    probe.resize(60, 40);
    constexpr int kFirstAttemptMs = 125, kLongestAttemptMs = 4000, kAllAttemptsMs = 30000;
    QElapsedTimer t;
    t.start();
    for (int attemptMs = kFirstAttemptMs; t.elapsed() < kAllAttemptsMs;
         attemptMs = std::min(2 * attemptMs, kLongestAttemptMs)) {
        probe.show();
        if (RunEventsUntil([&] { return ManagersFrame(probe).has_value(); }, attemptMs))
            return true;
        probe.hide();
    }
    return false;
}

// What keeps the window manager from being a test's witness: none where it runs and frames
// windows (it starts beside the test, so both are waited for).
inline std::string WindowManagerNotReady() {
    if (!RunEventsUntil(WindowManagerRuns)) return "no window manager came up";
    if (!WindowManagerFrames()) return "the window manager frames no window";
    return {};
}

// Runs the application's events until the window manager has handled every request the
// application sent so far: the manager takes its events in the order the X server sends them,
// so once it answers a request made after them (the frame extents of an unmapped window of the
// test's own, _NET_REQUEST_FRAME_EXTENTS), it has acted on every earlier one, and what it did to
// the application's windows has reached the application before the answer. False when it did
// not answer within limitMs (a safety net).
inline bool RunPastTheWindowManager(int limitMs = 30000) {
    xcb_connection_t* c = XConnection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t extents = XAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = XAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = probe;
    ask.type = request;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    const auto answered = [&] {
        const std::unique_ptr<xcb_get_property_reply_t, FreeXReply> p(xcb_get_property_reply(
            c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        return p && xcb_get_property_value_length(p.get()) > 0;
    };
    const bool done = RunEventsUntil(answered, limitMs);
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return done;
}

// The longest time, up to momentMs, until a timer of the application's windows comes due (a
// view's delayed layout, a deferred placing, a window's own QTimer), or of an object of the
// application's own; -1 when none comes due within it.
inline int WindowTimersDueWithin(int momentMs) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    int longest = -1;
    const auto look = [&](QObject* o) {
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(o)) {
            const int due = dispatcher->remainingTime(timer.timerId);
            if (due >= 0 && due <= momentMs) longest = std::max(longest, due);
        }
    };
    QList<QObject*> roots{QCoreApplication::instance()};
    for (QWidget* w : QApplication::topLevelWidgets()) roots << w;
    for (QObject* root : roots) {
        look(root);
        for (QObject* o : root->findChildren<QObject*>()) look(o);
    }
    return longest;
}

// Runs the application's events until the X server and the window manager have handled every
// request sent so far and what they answered has been delivered, with the posted events (the
// program's deferred layout and placing) delivered and the windows' timers due within a moment
// fired: settled on the manager's answer, not on a pause.
inline void RunPastTheServersAnswers() {
    constexpr int kMomentMs = 100;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (const int due = WindowTimersDueWithin(kMomentMs); due >= 0) RunPastTimers(due);
    RunPastTheWindowManager();
    if (xcb_connection_t* c = XConnection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window's frame once the window has settled: the manager has framed and mapped it and
// reported its frame, the program's idea of the frame is the manager's, the X server holds the
// window's body where and as large as the program has it, and nothing set going changes it any
// more (two looks, with the timers coming due, the server's answers and the posted events run
// between them, find the same frame). None when it does not settle within the safety net, *why
// then saying what it lacked at the last look. At a scale that is not whole (QT_SCALE_FACTOR=1.25)
// the frame is in the X server's pixels, and the program's view is its window system window's
// place and size there (its frame in program pixels rounds away from the manager's).
inline std::optional<QRect> SettledFrame(const QWidget& window, std::string* why = nullptr) {
    std::optional<QRect> seen;
    std::optional<QRect> body;
    const QWindow* handle = window.windowHandle();
    const bool scaled =
        handle && handle->devicePixelRatio() != std::round(handle->devicePixelRatio());
    const auto framed = [&] {
        seen = ManagersFrame(window);
        body = XBody(window);
        if (!seen || !body || !WindowIsMapped(&window) || !FrameIsReported(&window)) return false;
        if (scaled) return handle->handle() && *body == handle->handle()->geometry();
        return *seen == SeenFrameGeometry(&window) && body->size() == window.size() &&
               body->topLeft() == window.geometry().topLeft();
    };
    // Looks again until the frame holds still, within a safety net of time: a look lasts only
    // as long as the server and the manager take to answer.
    constexpr int kLimitMs = 20000;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kLimitMs && RunEventsUntil(framed)) {
        const QRect before = *seen;
        RunPastTheServersAnswers();
        if (framed() && *seen == before) return seen;
    }
    if (why)
        *why = !seen                       ? "not framed by the window manager"
               : !WindowIsMapped(&window)  ? "not mapped"
               : !FrameIsReported(&window) ? "its frame not reported"
               : *seen != SeenFrameGeometry(&window)
                   ? "framed at " + RectText(*seen) + ", taken by the program at " +
                         RectText(SeenFrameGeometry(&window))
                   : "its body at " + (body ? RectText(*body) : std::string("none")) +
                         ", the program's at " + RectText(window.geometry());
    return std::nullopt;
}

}  // namespace vp::testing
