// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/scrolled_body_wheel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace vp {

namespace {

constexpr const char* kFilterName = "vpWheelToBody";

// An unfocused control passes the wheel on: Qt hands a wheel event that a widget leaves
// unaccepted to its parent, and so at last to the scroll area of the body.
class WheelToBody : public QObject {
  public:
    explicit WheelToBody(QObject* parent) : QObject(parent) { setObjectName(kFilterName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

}  // namespace

bool TakesTheWheelAsAValue(const QWidget* w) {
    // A scroll bar scrolls a list or a page; it is no value of the pilot's.
    if (qobject_cast<const QAbstractSlider*>(w)) return !qobject_cast<const QScrollBar*>(w);
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

void WheelScrollsTheBody(QWidget* body) {
    if (!body) return;
    QObject* filter = body->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly);
    if (!filter) filter = new WheelToBody(body);
    for (QWidget* w : body->findChildren<QWidget*>()) {
        if (!TakesTheWheelAsAValue(w)) continue;
        // Installing the same filter again only moves it to the front.
        w->installEventFilter(filter);
        // Spin boxes and drop-downs take the keyboard from the wheel; tab and click still give it.
        if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
}

}  // namespace vp
