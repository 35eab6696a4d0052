// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop of a test that runs on an X server under a window manager (the ctest entries that
// start Xvfb and openbox): what the window manager says of a window, read from the X server with
// xprop, the pilot's mouse on a window's title bar, sent through the X server with xdotool, so
// that the window manager acts on it as on a pilot's, and the screen's resolution changed through
// RandR as a display's settings change it (xrandr, Debian x11-xserver-utils). The tools run while
// the application's events wait; what they set going reaches the application afterwards.
#pragma once

#include <qpa/qplatformscreen.h>

#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/ui/window_frame.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp::testing {

// The output of an X tool run on the application's display; none when it failed.
inline std::optional<QString> RunXTool(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    constexpr int kWaitMs = 60000;  // a bound on a loaded machine, never a measured time
    if (!p.waitForFinished(kWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The states the window manager gives the window (_NET_WM_STATE_MAXIMIZED_VERT, ...).
inline QStringList X11WindowStates(QWidget& window) {
    const QString line =
        RunXTool("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"})
            .value_or(QString());
    const qsizetype equals = line.indexOf('=');
    QStringList states;
    if (equals < 0) return states;
    for (const QString& s : line.mid(equals + 1).split(',', Qt::SkipEmptyParts))
        states << s.trimmed();
    return states;
}

// The window manager shows the window maximised, both ways.
inline bool X11Maximised(QWidget& window) {
    const QStringList states = X11WindowStates(window);
    return states.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
           states.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// A double click of the left button on the middle of the window's title bar, as the pilot's
// mouse gives it (openbox maximises the window on it, or restores a maximised one); false when
// the window has no title bar above its body or xdotool failed.
inline bool DoubleClickTitleBar(const QWidget& window) {
    const QRect frame = SeenFrameGeometry(&window);
    const int bodyTop = window.geometry().top();
    if (bodyTop <= frame.top()) return false;
    const QString x = QString::number(frame.center().x());
    const QString y = QString::number((frame.top() + bodyTop) / 2);
    QProcess p;
    // (The server takes the pointer's move before the clicks; xdotool's --sync would wait on
    // a pointer that stands there already.)
    p.start("xdotool", {"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The output of xrandr run with arguments on the test's display; none when it failed.
inline std::optional<QString> RunXrandr(const QStringList& arguments) {
    return RunXTool("xrandr", arguments);
}

// The screen's resolution changed to size, as a display's settings change it: its connected
// output set to a mode of that size (made first where the output lists none; Xvfb allows any
// size up to the one it started with). True once Qt's primary screen and its available area
// (the window manager's work area) have that size in the X server's pixels.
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
    // (In the X server's pixels, whatever the program's scale.)
    return RunEventsUntil([size] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->handle() && screen->handle()->geometry().size() == size &&
               screen->handle()->availableGeometry().size() == size;
    });
}

// The pilot's mouse dragging the lower right corner of the window's frame (openbox's grip there)
// until the frame has frameSize, through the X server, so that the window manager resizes the
// window as it does for the pilot; false when the window has no frame or xdotool failed. The
// pointer moves in steps at a hand's pace: the manager takes a drag only once the pointer has
// left the place it was pressed at. The frame and its size are the X server's, in its pixels,
// which the pointer moves in also at a desktop's scale.
inline bool DragFrameCorner(const QWidget& window, const QSize& frameSize) {
    const std::optional<QRect> frame = ManagersFrame(window);
    const std::optional<QRect> body = XBody(window);
    if (!frame || !body) return false;
    // Inside the grip: a few pixels in from the frame's corner along its lower edge.
    const int lowerEdge = frame->bottom() - body->bottom();
    const QPoint grip(frame->right() - 4, frame->bottom() - std::max(1, lowerEdge / 2));
    const QPoint end =
        grip + QPoint(frameSize.width() - frame->width(), frameSize.height() - frame->height());
    const QPoint half = (grip + end) / 2;
    const auto at = [](const QPoint& p) {
        return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())};
    };
    const QStringList pace{"sleep", "0.15"};
    return RunXTool("xdotool", at(grip) + pace + QStringList{"mousedown", "1"} + pace + at(half) +
                                   pace + at(end) + pace + QStringList{"mouseup", "1"})
        .has_value();
}

// Another client (a pager, a tiling tool) asks for the window's body to have size: the X server
// hands the request to the window manager, which resizes the window as it sees fit; false when
// xdotool failed.
inline bool AskTheManagerToResize(const QWidget& window, const QSize& size) {
    return RunXTool("xdotool", {"windowsize", QString::number(window.winId()),
                                QString::number(size.width()), QString::number(size.height())})
        .has_value();
}

}  // namespace vp::testing
