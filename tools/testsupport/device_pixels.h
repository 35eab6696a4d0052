// SPDX-License-Identifier: GPL-3.0-or-later
// What a window covers of the screen's device pixels. At a fractional scale (a desktop's 120 dpi:
// 1.25) the program's pixels are rounded to device pixels, so a frame inside the screen's area in
// program pixels can still end a device pixel past it. Measured from the window system's side:
// the body where the platform placed it, in device pixels, with the frame's borders at the
// screen's scale, against the screen's available area in device pixels.
#pragma once

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/window_frame.h"

namespace vp::testing {

inline std::string DeviceRectText(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// The frame in device pixels: each border as many device pixels as it is wide at the scale.
inline QRect DeviceFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle()) return {};
    const QRect body = handle->handle()->geometry();
    const QMargins frame = WindowFrameMargins(&window);
    const double scale = handle->devicePixelRatio();
    const auto device = [scale](int pixels) {
        return static_cast<int>(std::lround(pixels * scale));
    };
    return body.marginsAdded(QMargins(device(frame.left()), device(frame.top()),
                                      device(frame.right()), device(frame.bottom())));
}

inline std::vector<std::string> DevicePixelProblems(const QWidget& window) {
    const QScreen* screen = window.screen();
    const QWindow* handle = window.windowHandle();
    if (!screen || !screen->handle() || !handle || !handle->handle() || !window.isVisible() ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return {};
    const QRect available = screen->handle()->availableGeometry();
    const QRect frame = DeviceFrame(window);
    if (frame.isNull() || available.contains(frame)) return {};
    return {"frame " + DeviceRectText(frame) + " in device pixels beyond the screen's " +
            DeviceRectText(available) + " at scale " + std::to_string(handle->devicePixelRatio())};
}

}  // namespace vp::testing
