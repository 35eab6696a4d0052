// SPDX-License-Identifier: GPL-3.0-or-later
// A real X11 window manager as a witness of a window test (openbox in Xvfb, started beside the
// test by its ctest entry): whether it runs and frames windows, and a window's frame and body as
// the X server holds them. Only on Qt's X11 platform; elsewhere Connection() is null.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/run_until.h"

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

// A window manager runs on the display: it names its check window on the root window.
inline bool WindowManagerRuns() {
    xcb_connection_t* c = XConnection();
    if (!c) return false;
    constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeXReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (!atom) return false;
    const std::unique_ptr<xcb_get_property_reply_t, FreeXReply> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return check && xcb_get_property_value_length(check.get()) > 0;
}

// The window manager frames windows: a probe window is shown, again after a while where it was
// not framed (a window mapped while openbox starts up may stay unframed).
inline bool WindowManagerFrames() {
    QWidget probe(nullptr, Qt::Window);
    probe.resize(60, 40);
    constexpr int kAttempts = 10, kAttemptMs = 2000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        probe.show();
        if (RunEventsUntil([&] { return ManagersFrame(probe).has_value(); }, kAttemptMs))
            return true;
        probe.hide();
    }
    return false;
}

// The window's frame once it has settled on the X server: the window manager framed it and its
// frame is reported, none of its timers and no posted event waits, and two looks one after the
// other find the X server holding the window where and as large as the program has it. None
// when it does not settle.
inline std::optional<QRect> SettledFrame(const QWidget& window) {
    std::optional<QRect> frame, before;
    const bool settled = RunEventsUntil([&] {
        before = frame;
        frame.reset();
        if (!RunUntilIdle({&window}, 5000)) return false;
        const std::optional<QRect> body = XBody(window);
        if (!body || body->size() != window.size() ||
            body->topLeft() != window.geometry().topLeft() || !FrameIsReported(&window) ||
            !WindowIsMapped(&window))
            return false;
        frame = ManagersFrame(window);
        return frame && before == frame;
    });
    return settled ? frame : std::nullopt;
}

}  // namespace vp::testing
