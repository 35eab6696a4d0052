// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vp {

namespace {

// Platforms that draw windows without a window manager.
bool PlatformAddsNoFrame() {
    const QString name = QGuiApplication::platformName();
    return name == "offscreen" || name == "minimal";
}

bool HasNoFrame(Qt::WindowStates state, const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return true;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return true;
    return (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

bool HasNoFrame(const QWidget* window) {
    return HasNoFrame(window->windowState(), window);
}

// A window the pilot cannot resize: window managers often frame it without the grip along the
// lower edge that a resizable window gets.
bool HasFixedSize(const QWidget* window) {
    return window->minimumSize() == window->maximumSize() ||
           (window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

// The frames the window manager last gave a resizable and a fixed window.
struct FramesSeen {
    QMargins resizable, fixed;
};

FramesSeen& LastFramesSeen() {
    static FramesSeen seen;
    return seen;
}

// The frame a window not framed yet is going to get: the last one the window manager gave a
// window of its kind; for the first of its kind, the one a window of the other kind got, a
// fixed window's lower border as thin as its side borders; else a usual desktop's.
QMargins ExpectedFrame(bool fixed) {
    const FramesSeen& seen = LastFramesSeen();
    const QMargins& same = fixed ? seen.fixed : seen.resizable;
    if (!same.isNull()) return same;
    QMargins other = fixed ? seen.resizable : seen.fixed;
    if (other.isNull()) return kUsualWindowFrame;
    if (fixed) other.setBottom(other.left());
    return other;
}

// The window's frame, or the one it is going to get as a window of that kind.
QMargins FrameOfKind(const QWidget* window, bool fixed) {
    if (!window || !window->isWindow() || HasNoFrame(window)) return {};
    if (PlatformAddsNoFrame()) return kUsualWindowFrame;
    // Once the window manager has framed the window, its frame (_NET_FRAME_EXTENTS where the
    // window manager sets it) is what the pilot sees.
    const QRect body = window->geometry(), frame = window->frameGeometry();
    if (window->isVisible() && frame != body) {
        const QMargins real(body.left() - frame.left(), body.top() - frame.top(),
                            frame.right() - body.right(), frame.bottom() - body.bottom());
        (HasFixedSize(window) ? LastFramesSeen().fixed : LastFramesSeen().resizable) = real;
        return real;
    }
    return ExpectedFrame(fixed);
}

// What the pilot sees of a maximised window: the desktop fits its frame, title bar included,
// to the screen's available area, so its frame is not centred on its body. Shown under a window
// manager, the frame the manager reports; else the available area the desktop would fit it to.
QRect MaximisedFrame(const QWidget* window) {
    if (!PlatformAddsNoFrame() && window->isVisible()) return window->frameGeometry();
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : window->geometry();
}

}  // namespace

QMargins WindowFrameMargins(const QWidget* window) {
    return window ? FrameOfKind(window, HasFixedSize(window)) : QMargins();
}

QSize FixedFrameSizeFor(const QWidget* window, const QSize& body) {
    const QMargins m = FrameOfKind(window, true);
    return body + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QRect SeenFrameGeometry(const QWidget* window) {
    if (!window) return {};
    if (window->isWindow() && (window->windowState() & Qt::WindowMaximized) &&
        !HasNoFrame(window->windowState() & ~Qt::WindowMaximized, window))
        return MaximisedFrame(window);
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
