// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/scrolled_body_wheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

namespace vp {

namespace {

constexpr const char* kFilterName = "vpWheelToBody";

// A pause this long between two notches ends a turn of the wheel, as in web browsers.
constexpr quint64 kTurnPauseMs = 1000;

// Whether the widget scrolls what it shows by the wheel: a list, tree, table or text inside the
// body, or its scroll bar.
bool ScrollsByTheWheel(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return true;
    const QWidget* parent = w->parentWidget();
    auto* view = parent ? qobject_cast<const QAbstractScrollArea*>(parent) : nullptr;
    return view && view->viewport() == w;
}

// A turn of the wheel, its notches in a short run with the pointer held still, belongs to the
// widget it began over: a value control with the keyboard, a list or text that scrolls, else the
// body. Every other control under the pointer during the turn leaves it to that one: Qt hands a
// wheel event that a widget leaves unaccepted to its parent, and so at last to the scroll area
// of the body. A turn ends after a pause, when the pointer moves, or when the keyboard goes
// elsewhere (the pilot clicked or typed), as web browsers and the common desktop programs end
// one.
class WheelToBody : public QObject {
  public:
    explicit WheelToBody(QWidget* body) : QObject(body), body_(body) {
        setObjectName(kFilterName);
        body->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        // A notch that has passed an unaccepting widget reaches the next one as the same notch.
        if (BeginsATurn(*wheel)) {
            owner_ = widget != body_ && TakesATurnBegunOverIt(widget) ? widget : nullptr;
            keyboard_ = QApplication::focusWidget();
        }
        lastTime_ = wheel->timestamp();
        lastAt_ = wheel->globalPosition();
        turning_ = true;
        if (widget == body_ || widget == owner_) return false;
        event->ignore();
        return true;
    }

  private:
    static bool TakesATurnBegunOverIt(const QWidget* w) {
        return TakesTheWheelAsAValue(w) ? w->hasFocus() : ScrollsByTheWheel(w);
    }
    bool BeginsATurn(const QWheelEvent& wheel) const {
        if (!turning_) return true;
        if (wheel.timestamp() < lastTime_ || wheel.timestamp() - lastTime_ > kTurnPauseMs)
            return true;
        if ((wheel.globalPosition() - lastAt_).manhattanLength() >=
            QApplication::startDragDistance())
            return true;
        return QApplication::focusWidget() != keyboard_;
    }

    QWidget* body_;
    bool turning_ = false;
    quint64 lastTime_ = 0;
    QPointF lastAt_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> keyboard_;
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
        // A drop-down's list opens as a window of its own.
        if (w->window() != body->window()) continue;
        const bool value = TakesTheWheelAsAValue(w);
        if (!value && !ScrollsByTheWheel(w)) continue;
        // Installing the same filter again only moves it to the front.
        w->installEventFilter(filter);
        // Spin boxes and drop-downs take the keyboard from the wheel; tab and click still give it.
        if (value && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
}

}  // namespace vp
