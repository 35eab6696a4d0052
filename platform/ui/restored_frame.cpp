// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/restored_frame.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "platform/ui/window_frame.h"

namespace vp {

namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

bool IsNormal(const QWidget* w) {
    return w->isVisible() && !(w->windowState() & kNotNormal);
}

// A frame over the whole of the screen's available area is the maximised one, whatever the
// state says yet.
bool FillsTheScreen(const QWidget* w) {
    const QScreen* screen = w->screen();
    return screen && SeenFrameGeometry(w).contains(screen->availableGeometry());
}

class RestoredFrame : public QObject {
  public:
    explicit RestoredFrame(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != window_) return false;
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                // Taken once the events that came with this one have been handled: a window
                // passes through other places while the desktop frames or maximises it.
                if (IsNormal(window_)) QTimer::singleShot(0, this, [this] { TakeNormal(); });
                break;
            case QEvent::WindowStateChange:
                StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void TakeNormal() {
        if (IsNormal(window_) && !FillsTheScreen(window_)) normal_ = window_->geometry();
    }
    void StateChanged(Qt::WindowStates old) {
        if (!(old & Qt::WindowMaximized) || !IsNormal(window_) || !normal_.isValid()) return;
        // At once, so that the maximised size a window manager still shows with the new state
        // is neither taken nor fitted to the screen; and again after the events that came with
        // the state, the desktop's own restoring among them.
        Restore();
        QTimer::singleShot(0, this, [this] { Restore(); });
    }
    void Restore() {
        if (IsNormal(window_) && window_->geometry() != normal_) window_->setGeometry(normal_);
    }

    QWidget* window_;
    QRect normal_;
};

}  // namespace

void KeepFrameThroughMaximise(QWidget* window) {
    if (window) new RestoredFrame(window);
}

}  // namespace vp
