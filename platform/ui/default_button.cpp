// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/default_button.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace vp {

namespace {

constexpr const char* kWatchName = "vpDefaultButtonWatch";

// A control that may keep Return for itself: a button or check box and a drop-down without a
// text box (pressed or opened by it under such a theme), a text of several lines (a new line).
bool TakesReturnItself(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QAbstractButton*>(w)) return true;
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return !combo->isEditable();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    return false;
}

bool TakesTabHere(const QWidget* w, const QWidget* window) {
    return (w->focusPolicy() & Qt::TabFocus) && w->window() == window && w->isVisible() &&
           w->isEnabled() && !w->focusProxy();
}

bool IsReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Watches the button and, from its first showing on, its window: the window's own show event
// comes after its controls have shown, when the order Tab takes through them is known. Under
// such a theme a frame (a group box) also takes Return as the key that presses its check box,
// even when it has none, and so keeps it from the dialog: Return typed in a text box inside a
// frame would give no answer. The watch hands it on to the frame's parent, as any other key.
class KeyboardOnDefault : public QObject {
  public:
    explicit KeyboardOnDefault(QPushButton* button) : QObject(button), button_(button) {
        setObjectName(kWatchName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* frame = qobject_cast<QGroupBox*>(watched)) {
            if (!IsReturn(event) || frame->isCheckable()) return false;
            event->ignore();
            return true;
        }
        if (event->type() != QEvent::Show || !button_) return false;
        QWidget* window = button_->window();
        if (watched == button_) {
            // Installing again only moves the watch to the front of the filters.
            if (window != button_) window->installEventFilter(this);
        } else if (watched == window) {
            for (QGroupBox* frame : window->findChildren<QGroupBox*>())
                frame->installEventFilter(this);
            if (!button_->isDefault() || !button_->isVisible() || !button_->isEnabled())
                return false;
            QWidget* start = KeyboardStart(window);
            if (start != button_ && TakesReturnItself(start)) button_->setFocus();
        }
        return false;
    }

  private:
    QPointer<QPushButton> button_;
};

}  // namespace

QWidget* KeyboardStart(QWidget* window) {
    if (!window) return nullptr;
    if (QWidget* had = window->focusWidget(); had && had->isVisible() && had->isEnabled())
        return had;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (TakesTabHere(w, window)) return w;
    return nullptr;
}

void SetDefaultButton(QPushButton* button) {
    if (!button) return;
    button->setDefault(true);
    if (!button->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly))
        button->installEventFilter(new KeyboardOnDefault(button));
}

}  // namespace vp
