// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vp {

namespace {

// A button ignores Enter outside a dialog, so the key travels up to the window, where this
// filter sees it.
class EnterPresser : public QObject {
  public:
    explicit EnterPresser(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button || button->window() != window_ || !button->isEnabled()) return false;
        button->click();
        return true;
    }

  private:
    QWidget* window_;
};

}  // namespace

void EnterPressesFocusedButton(QWidget* window) {
    if (window) window->installEventFilter(new EnterPresser(window));
}

}  // namespace vp
