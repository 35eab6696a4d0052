// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop a test runs on where its ctest entry starts one (Xvfb with openbox, the
// program on Qt's X11 platform): the frame the window manager drew around a window, as the X
// server holds it, and the screen's resolution changed through RandR as a display's settings
// change it (xrandr, Debian x11-xserver-utils). Elsewhere (the offscreen screens) X11Connection()
// is none and a suite has nothing to try.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

struct FreeXReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Qt's connection to the X server; none on another platform.
inline xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The frame the window manager drew around the window, as the X server holds it: the window's
// parent (the manager's frame window) on the root window. None while the window is not framed.
inline std::optional<QRect> ManagersFrame(const QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (!c) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_query_tree_reply_t, FreeXReply> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree || tree->parent == tree->root) return std::nullopt;
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeXReply> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, tree->parent), nullptr));
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeXReply> at(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, tree->parent, tree->root, 0, 0), nullptr));
    if (!geometry || !at) return std::nullopt;
    const int border = geometry->border_width;
    return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// A window manager runs on the display: it names its check window on the root window.
inline bool WindowManagerRuns() {
    xcb_connection_t* c = X11Connection();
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

// The output of xrandr run with arguments on the test's display; none when it failed.
inline std::optional<QString> RunXrandr(const QStringList& arguments) {
    QProcess xrandr;
    xrandr.start("xrandr", arguments);
    constexpr int kWaitMs = 60000;  // a bound on a loaded machine, never a measured time
    if (!xrandr.waitForFinished(kWaitMs) || xrandr.exitStatus() != QProcess::NormalExit ||
        xrandr.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(xrandr.readAllStandardOutput());
}

// The screen's resolution changed to size, as a display's settings change it: its connected
// output set to a mode of that size (made first where the output lists none; Xvfb allows any
// size up to the one it started with). True once Qt's primary screen and its available area
// (the window manager's work area) have that size.
inline bool SetX11ScreenSize(const QSize& size) {
    const std::optional<QString> query = RunXrandr({"--query"});
    if (!query) return false;
    QString output;
    bool listed = false;
    const QString mode = QString("%1x%2").arg(size.width()).arg(size.height());
    for (const QString& line : query->split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() > 1 && words[1] == "connected" && output.isEmpty()) output = words[0];
        if (!words.isEmpty() && words[0] == mode && line.startsWith(' ')) listed = true;
    }
    if (output.isEmpty()) return false;
    if (!listed) {
        // A mode line of that size at 60 Hz: the timings Xvfb has no use for, only plausible.
        const int w = size.width(), h = size.height();
        const int totalW = w + 24, totalH = h + 3;
        const QString clock =
            QString::number(totalW * static_cast<double>(totalH) * 60 / 1e6, 'f', 2);
        QStringList line{"--newmode", mode, clock};
        for (int v : {w, w + 8, w + 16, totalW, h, h + 1, h + 2, totalH})
            line << QString::number(v);
        if (!RunXrandr(line) || !RunXrandr({"--addmode", output, mode})) return false;
    }
    if (!RunXrandr({"--output", output, "--mode", mode})) return false;
    return RunEventsUntil([size] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->geometry().size() == size &&
               screen->availableGeometry().size() == size;
    });
}

}  // namespace vp::testing
