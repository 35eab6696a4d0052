// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/window_frame.h"

#include <QGuiApplication>
#include <QWidget>

namespace vp {

namespace {

// Platforms that draw windows without a window manager.
bool PlatformAddsNoFrame() {
    const QString name = QGuiApplication::platformName();
    return name == "offscreen" || name == "minimal";
}

bool HasNoFrame(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return true;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return true;
    return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// The frame of the last window the window manager framed.
QMargins& LastFrameSeen() {
    static QMargins seen;
    return seen;
}

}  // namespace

QMargins WindowFrameMargins(const QWidget* window) {
    if (!window || !window->isWindow() || HasNoFrame(window)) return {};
    if (PlatformAddsNoFrame()) return kUsualWindowFrame;
    const QRect body = window->geometry(), frame = window->frameGeometry();
    if (window->isVisible() && frame != body) {
        const QMargins real(body.left() - frame.left(), body.top() - frame.top(),
                            frame.right() - body.right(), frame.bottom() - body.bottom());
        LastFrameSeen() = real;
        return real;
    }
    return LastFrameSeen().isNull() ? kUsualWindowFrame : LastFrameSeen();
}

QRect SeenFrameGeometry(const QWidget* window) {
    if (!window) return {};
    return window->geometry().marginsAdded(WindowFrameMargins(window));
}

QSize FrameSizeFor(const QWidget* window, const QSize& body) {
    const QMargins m = WindowFrameMargins(window);
    return body + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void SetFrameGeometry(QWidget* window, const QRect& frame) {
    if (!window) return;
    const QRect body = frame.marginsRemoved(WindowFrameMargins(window));
    if (body != window->geometry()) window->setGeometry(body);
}

void CentreFrameOn(QWidget* window, const QWidget* owner) {
    if (!window || !owner) return;
    const QRect o = SeenFrameGeometry(owner);
    const QSize size = FrameSizeFor(window, window->size());
    SetFrameGeometry(window,
                     QRect(o.x() + (o.width() - size.width()) / 2,
                           o.y() + (o.height() - size.height()) / 2, size.width(), size.height()));
}

}  // namespace vp
