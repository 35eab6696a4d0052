// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/ui/owner_centred.h"
#include "platform/ui/scrolled_body.h"
#include "platform/ui/window_frame.h"

namespace vp {

namespace {

// One axis: the extent no larger than the room (nor below its minimum), then the start moved so
// that the extent ends inside; the room's start wins when the extent is larger.
void FitAxis(int& start, int& extent, int roomStart, int roomExtent, int minimum) {
    extent = std::max(std::min(extent, roomExtent), minimum);
    start = std::max(std::min(start, roomStart + roomExtent - extent), roomStart);
}

bool IsPlacedWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The screen that shows most of the frame; the window's own screen when none does.
QScreen* ScreenOf(const QWidget* window, const QRect& frame) {
    if (QScreen* s = QGuiApplication::screenAt(frame.center())) return s;
    if (QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

class ScreenKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowStateChange)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !w->isWindow() || !w->isVisible()) return false;
        // A dialog the program gave no place opens over its owner, not in the screen's corner.
        if (type == QEvent::Show) CentreUnplacedDialog(w);
        if (type != QEvent::WindowStateChange) KeepOnScreen(w);
        // The desktop's frame is known once the window shows, and a window restored from
        // maximised gets its normal size back after its state has changed: fit again then.
        if (type != QEvent::Resize)
            QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] { KeepOnScreen(p); });
        return false;
    }
};

}  // namespace

QRect FitFrameInside(const QRect& frame, const QRect& available, const QSize& minimum) {
    int x = frame.x(), y = frame.y(), width = frame.width(), height = frame.height();
    FitAxis(x, width, available.x(), available.width(), minimum.width());
    FitAxis(y, height, available.y(), available.height(), minimum.height());
    return {x, y, width, height};
}

void KeepOnScreen(QWidget* window) {
    if (!IsPlacedWindow(window)) return;
    const QRect frame = SeenFrameGeometry(window);
    const QScreen* screen = ScreenOf(window, frame);
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Where even its least size is too large, its body scrolls above its buttons.
    if (ScrollBodyToFit(window, available.size())) window->layout()->activate();
    const QRect fitted =
        FitFrameInside(frame, available, FrameSizeFor(window, window->minimumSize()));
    if (fitted != frame) SetFrameGeometry(window, fitted);
}

void FillTheScreen(QWidget* window, const QWidget* owner) {
    if (!window) return;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is added when it shows, and the window kept on the screen with it.
    window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void UseAvailableHeight(QWidget* window, const QWidget* owner) {
    if (!window) return;
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize hint = window->sizeHint().expandedTo(window->minimumSizeHint());
    // The window is fixed at this size once it is laid out.
    const int frame = FixedFrameSizeFor(window, QSize(0, 0)).height();
    const int height =
        std::max(window->minimumSizeHint().height(), screen->availableGeometry().height() - frame);
    window->resize(QSize(hint.width(), height).boundedTo(window->maximumSize()));
}

void OpenAtDesignedSize(QWidget* window) {
    if (!window) return;
    const QSize smallest = window->minimumSizeHint();
    QSize size = window->sizeHint().expandedTo(smallest);
    if (const QScreen* screen = window->screen()) {
        const QSize frame = FixedFrameSizeFor(window, QSize(0, 0));
        size = size.boundedTo(screen->availableGeometry().size() - frame).expandedTo(smallest);
    }
    window->setFixedSize(size);
}

void FixDesignedSize(QWidget* window, const QSize& designed) {
    if (!window) return;
    window->setFixedSize(designed.expandedTo(window->minimumSizeHint()));
}

void BringToFront(QWidget* window) {
    if (!window) return;
    window->raise();
    window->activateWindow();
}

void KeepWindowsOnScreen(QObject* owner) {
    static QPointer<ScreenKeeper> keeper;
    if (keeper || !qApp || !owner) return;
    // Owned by the main window, so that it goes with it (a deleted filter leaves the
    // application's list by itself).
    keeper = new ScreenKeeper(owner);
    qApp->installEventFilter(keeper);
}

}  // namespace vp
