// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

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
        if (type != QEvent::Show && type != QEvent::Resize) return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!IsPlacedWindow(w) || !w->isVisible()) return false;
        KeepOnScreen(w);
        // The desktop's frame is known once the window shows: fit again with it.
        if (type == QEvent::Show)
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
    const QRect frame = window->frameGeometry();
    const QScreen* screen = ScreenOf(window, frame);
    if (!screen) return;
    // The frame's border and title bar around the client area.
    const QSize border = frame.size() - window->geometry().size();
    const QRect fitted =
        FitFrameInside(frame, screen->availableGeometry(), window->minimumSize() + border);
    if (fitted.size() != frame.size()) window->resize(fitted.size() - border);
    if (fitted.topLeft() != frame.topLeft()) window->move(fitted.topLeft());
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
    const int height = std::max(hint.height(), screen->availableGeometry().height());
    window->resize(QSize(hint.width(), height).boundedTo(window->maximumSize()));
}

void OpenAtDesignedSize(QWidget* window) {
    if (!window) return;
    const QSize designed = window->sizeHint().expandedTo(window->minimumSizeHint());
    window->setMaximumSize(designed);
    window->resize(designed);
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
