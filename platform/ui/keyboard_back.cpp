// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/keyboard_back.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace vp {

namespace {

// Menus, tool tips and the splash open and close without taking the keyboard from a window.
bool TakesTheKeyboard(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

class KeyboardBack : public QObject {
  public:
    explicit KeyboardBack(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            return false;
        if (!object->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(object);
        if (!TakesTheKeyboard(w)) return false;
        if (type == QEvent::WindowActivate) {
            if (keyboard_ != w) before_ = keyboard_;
            keyboard_ = w;
            return false;
        }
        if (event->spontaneous()) return false;
        if (type == QEvent::Show) {
            ++shown_;
            Opened(w);
        } else {
            Closed(w);
        }
        return false;
    }

  private:
    // The window with the keyboard as w shows is its opener, for this showing.
    void Opened(QWidget* w) {
        Forget(w);
        // The window system may give a window the keyboard before it hears of its showing.
        QWidget* opener = keyboard_ == w ? before_ : keyboard_;
        if (opener && opener->isVisible()) openers_.emplace_back(w, opener);
    }
    // The opener takes the keyboard back once the window manager has done its own choice, unless
    // another window has opened meanwhile or w shows again (it only changed its frame).
    void Closed(QWidget* w) {
        QPointer<QWidget> opener;
        for (const auto& [window, by] : openers_)
            if (window == w) opener = by;
        Forget(w);
        // The window system may take the keyboard from a window as it hides it, before the
        // window hears of its hiding: the last window to get it counts.
        if (!opener || keyboard_ != w) return;
        QTimer::singleShot(
            0, opener,
            [self = QPointer<KeyboardBack>(this), opener, closed = QPointer<QWidget>(w),
             shown = shown_] {
                if (!self || shown != self->shown_ || (closed && closed->isVisible()) ||
                    !opener->isVisible() || opener->isMinimized() || opener->isActiveWindow())
                    return;
                // A modal box still open keeps the keyboard; the opener of one takes it back.
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != opener)
                    return;
                opener->activateWindow();
            });
    }
    void Forget(QWidget* w) {
        openers_.erase(std::remove_if(openers_.begin(), openers_.end(),
                                      [w](const auto& entry) {
                                          return !entry.first || !entry.second || entry.first == w;
                                      }),
                       openers_.end());
    }

    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> openers_;
    // The window that got the keyboard last, and the one that had it before.
    QPointer<QWidget> keyboard_, before_;
    // Windows shown so far: one shown after the box closed has the keyboard now.
    unsigned shown_ = 0;
};

}  // namespace

void GiveTheKeyboardBackOnClose(QObject* owner) {
    static QPointer<KeyboardBack> keeper;
    if (keeper || !qApp || !owner) return;
    // Owned by owner, so that it goes with it (a deleted filter leaves the application's list
    // by itself).
    keeper = new KeyboardBack(owner);
}

}  // namespace vp
