// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/filled_text_start.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>

namespace vp {

namespace {

constexpr const char* kWatched = "vpShowsItsStart";
constexpr const char* kShowsEnd = "vpShowsItsEnd";
// Set while the box handles what the pilot does to it (a key, the mouse, a drop).
constexpr const char* kPilotActing = "vpPilotActing";

bool IsPilotInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// A box whose whole text is selected (a dialog's first box given the keyboard, one reached
// with Tab, one the program selects) keeps it selected, the cursor at the start.
void SelectFromTheStart(QLineEdit* box) {
    if (!box || box->property(kShowsEnd).toBool()) return;
    const int length = static_cast<int>(box->text().size());
    if (length == 0 || box->selectedText() != box->text() || box->cursorPosition() != length)
        return;
    box->setSelection(length, -length);
}

void ShowStart(QLineEdit* box) {
    if (!box || box->property(kShowsEnd).toBool() || box->property(kPilotActing).toBool()) return;
    // A text the program selected stays selected; a cursor it put inside the text stays.
    const int length = static_cast<int>(box->text().size());
    if (box->hasSelectedText())
        SelectFromTheStart(box);
    else if (length > 0 && box->cursorPosition() == length)
        box->setCursorPosition(0);
}

// The box handles the event once the filter returns; the mark goes after it has.
void MarkPilotActing(QLineEdit* box) {
    box->setProperty(kPilotActing, true);
    QMetaObject::invokeMethod(
        box,
        [p = QPointer<QLineEdit>(box)] {
            if (p) p->setProperty(kPilotActing, false);
        },
        Qt::QueuedConnection);
}

// The boxes an input event for object reaches: the box itself, or the box of a widget that takes
// the keyboard for it and hands the keys straight to it, past the application's filters (an
// editable combo box; its line is its focus proxy).
QList<QLineEdit*> BoxesActedOn(QObject* object) {
    if (auto* box = qobject_cast<QLineEdit*>(object)) return {box};
    QList<QLineEdit*> boxes;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return boxes;
    for (QLineEdit* line : widget->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (line->focusProxy() == widget) boxes << line;
    return boxes;
}

class FilledTextStarts : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool input = IsPilotInput(type);
        if (type != QEvent::Polish && type != QEvent::FocusIn && !input) return false;
        if (input) {
            for (QLineEdit* box : BoxesActedOn(object)) MarkPilotActing(box);
            return false;
        }
        auto* box = qobject_cast<QLineEdit*>(object);
        if (!box) return false;
        if (type == QEvent::FocusIn) {
            // After the box's own handling, which selects the text.
            QMetaObject::invokeMethod(
                box, [p = QPointer<QLineEdit>(box)] { SelectFromTheStart(p); },
                Qt::QueuedConnection);
            return false;
        }
        if (box->property(kWatched).toBool()) return false;
        box->setProperty(kWatched, true);
        ShowStart(box);
        // Filling a box moves its cursor to its end (also when the text stays the same).
        connect(box, &QLineEdit::cursorPositionChanged, box, [box] { ShowStart(box); });
        return false;
    }
};

}  // namespace

void ShowFilledTextsFromTheirStart() {
    static QPointer<FilledTextStarts> filter;
    if (filter || !qApp) return;
    filter = new FilledTextStarts(qApp);
    qApp->installEventFilter(filter);
}

void LetBoxShowItsEnd(QLineEdit* box) {
    if (box) box->setProperty(kShowsEnd, true);
}

}  // namespace vp
