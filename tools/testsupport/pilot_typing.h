// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a box as a pilot does: the box gets the keyboard, and each key goes to the widget
// that has it (an editable combo box takes the keys itself and hands them to its line) through
// the application's event dispatch, so every filter of the program sees it, with the window
// events run between two keys. After each step the box must hold what the keys put there, with
// the cursor and the selection where they left them. The mouse's roads (a context menu's entry,
// the middle button's paste) go through the window system as a desktop's clicks do, so the box
// gets them from its window with the menus and popups of a real desktop.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "tools/testsupport/run_until.h"

namespace vp::testing {

// The line a box shows its text in: the box itself, or an editable combo box's line.
inline QLineEdit* LineOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

// words, repeated until the text is wider than the box's line (within its maximum length).
inline QString TextLongerThan(QLineEdit* line, const QString& words) {
    QString text = words;
    while (line->fontMetrics().horizontalAdvance(text) <= line->contentsRect().width() + 20)
        text += QLatin1Char(' ') + words;
    return text.left(line->maxLength());
}

// A click of button on line at x (from its left edge), through its window as the desktop sends
// it: a right click there opens the box's context menu.
inline void ClickThroughWindow(QLineEdit* line, Qt::MouseButton button, int x) {
    QWidget* window = line->window();
    const QPoint at = line->mapTo(window, QPoint(x, line->height() / 2));
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Right-clicks line and clicks the entry of its context menu whose text starts with entry
// ("&Paste"), with the mouse. False when no menu or no enabled entry showed.
inline bool ChooseFromContextMenu(QLineEdit* line, const QString& entry) {
    bool chosen = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || chosen) return;
        for (QAction* a : menu->actions()) {
            if (!a->text().startsWith(entry) || !a->isEnabled()) continue;
            chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(a).center());
            return;
        }
        menu->close();  // the entry is missing or grey: the pilot closes the menu
    });
    watch.start();
    ClickThroughWindow(line, Qt::RightButton, line->width() / 2);
    RunEventsUntil([&] { return chosen && !QApplication::activePopupWidget(); }, 5000);
    watch.stop();
    QApplication::processEvents();
    return chosen;
}

// The selection clipboard (X11's middle-button paste) on this desktop.
inline bool HasSelectionClipboard() {
    return QGuiApplication::clipboard()->supportsSelection();
}

class PilotTyping {
  public:
    // box: a line edit or an editable combo box, shown.
    explicit PilotTyping(QWidget* box) : box_(box), line_(LineOf(box)) {}

    // Types text into the box and works it over (Home, End, arrows, Backspace, Delete, Shift
    // selections, Ctrl+A, cut, copy and paste); the box ends holding text. The steps where the
    // box held something else than the keys put there.
    std::vector<std::string> Problems(const QString& typed) {
        problems_.clear();
        const QString t = typed.left(line_->maxLength());
        const int n = static_cast<int>(t.size());
        box_->activateWindow();
        box_->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        keys_ = QApplication::focusWidget();
        if (keys_ != box_ && keys_ != line_) keys_ = box_;

        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        Expect("Ctrl+A, Delete", {}, 0);
        Type(t);
        Expect("typed", t, n);
        Key(Qt::Key_Home);
        Expect("Home", t, 0);
        Key(Qt::Key_End);
        Expect("End", t, n);
        Key(Qt::Key_Backspace);
        Expect("Backspace", t.chopped(1), n - 1);
        Type(t.right(1));
        Expect("the last letter again", t, n);
        if (n >= 3) {
            Key(Qt::Key_Left);
            Key(Qt::Key_Left);
            Key(Qt::Key_Delete);
            Expect("Left, Left, Delete", QString(t).remove(n - 2, 1), n - 2);
            Type(t.mid(n - 2, 1));
            Expect("the letter again", t, n - 1);
        }
        Key(Qt::Key_Home);
        Key(Qt::Key_End, Qt::ShiftModifier);
        Expect("Home, Shift+End", t, n, t);
        Key(Qt::Key_Right);
        Key(Qt::Key_A, Qt::ControlModifier);
        Expect("Ctrl+A", t, n, t);
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        Expect("Ctrl+C, Delete", {}, 0);
        Key(Qt::Key_V, Qt::ControlModifier);
        Expect("Ctrl+V", t, n);
        if (n >= 3) {
            Key(Qt::Key_Home);
            Key(Qt::Key_Right, Qt::ShiftModifier);
            Key(Qt::Key_Right, Qt::ShiftModifier);
            Expect("Home, Shift+Right twice", t, 2, t.left(2));
            Key(Qt::Key_X, Qt::ControlModifier);
            Expect("Ctrl+X", t.mid(2), 0);
            Key(Qt::Key_End);
            Key(Qt::Key_V, Qt::ControlModifier);
            Expect("End, Ctrl+V", t.mid(2) + t.left(2), n);
            Key(Qt::Key_A, Qt::ControlModifier);
            Type(t);
            Expect("Ctrl+A, typed again", t, n);
        }
        return problems_;
    }

    // The mouse's roads and undo: Ctrl+A, "abc", End, the context menu's Paste of "Cop", then
    // "Z"; Ctrl+Z and Ctrl+Shift+Z, and the context menu's Undo and Redo, each leaving what a
    // plain box given the same steps holds; a middle-button paste of "Mid" after the last
    // letter (where the desktop has a selection clipboard). The box ends holding "abcCopZMid" or
    // "abcCopZ". The steps where the box held something else.
    std::vector<std::string> MouseAndUndoProblems() {
        problems_.clear();
        if (line_->maxLength() < 10) return problems_;
        box_->activateWindow();
        box_->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        keys_ = QApplication::focusWidget();
        if (keys_ != box_ && keys_ != line_) keys_ = box_;
        plain_.setText(line_->text());
        plain_.setValidator(line_->validator());
        plain_.setInputMask(line_->inputMask());
        plain_.setMaxLength(line_->maxLength());

        Key(Qt::Key_A, Qt::ControlModifier);
        Type("abc");
        // The cursor moved once: undo goes back to here, in this box and the plain one alike.
        Key(Qt::Key_Left);
        Key(Qt::Key_End);
        Expect("Ctrl+A, \"abc\", Left, End", "abc", 3);
        QGuiApplication::clipboard()->setText("Cop");
        if (!ChooseFromContextMenu(line_, "&Paste"))
            problems_.push_back("no context menu with Paste");
        plain_.paste();
        Expect("right-click, Paste", "abcCop", 6);
        Type("Z");
        Expect("right-click, Paste, \"Z\"", "abcCopZ", 7);
        Key(Qt::Key_Z, Qt::ControlModifier);
        if (plain_.text() == "abcCopZ") problems_.push_back("Ctrl+Z undid nothing in a plain box");
        ExpectAsPlainBox("Ctrl+Z");
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectAsPlainBox("Ctrl+Shift+Z");
        Expect("Ctrl+Z, Ctrl+Shift+Z", "abcCopZ", 7);
        if (!ChooseFromContextMenu(line_, "&Undo"))
            problems_.push_back("no context menu with Undo");
        plain_.undo();
        ExpectAsPlainBox("right-click, Undo");
        if (!ChooseFromContextMenu(line_, "&Redo"))
            problems_.push_back("no context menu with Redo");
        plain_.redo();
        ExpectAsPlainBox("right-click, Redo");
        Expect("right-click, Undo, Redo", "abcCopZ", 7);
        if (HasSelectionClipboard()) {
            QGuiApplication::clipboard()->setText("Mid", QClipboard::Selection);
            ClickThroughWindow(line_, Qt::MiddleButton, line_->contentsRect().right() - 2);
            Expect("middle-button paste after the last letter", "abcCopZMid", 10);
        }
        return problems_;
    }

  private:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keys_, key, modifiers);
        QTest::keyClick(&plain_, key, modifiers);
        QApplication::processEvents();
    }
    void Type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(keys_, QString(c));
            QTest::keyClicks(&plain_, QString(c));
            QApplication::processEvents();
        }
    }
    // The box holds what a plain box (no window, no program) given the same steps holds.
    void ExpectAsPlainBox(const char* step) {
        Expect(step, plain_.text(), plain_.cursorPosition(), plain_.selectedText());
    }
    // The first step that went wrong (the later ones start from what it left).
    void Expect(const char* step, const QString& text, int cursor, const QString& selected = {}) {
        if (!problems_.empty()) return;
        if (line_->text() == text && line_->cursorPosition() == cursor &&
            line_->selectedText() == selected)
            return;
        problems_.push_back(std::string(step) + ": holds \"" + line_->text().toStdString() +
                            "\", cursor at " + std::to_string(line_->cursorPosition()) +
                            ", selected \"" + line_->selectedText().toStdString() +
                            "\"; the keys put \"" + text.toStdString() + "\", cursor at " +
                            std::to_string(cursor) + ", selected \"" + selected.toStdString() +
                            "\"");
    }

    QWidget* box_;
    QLineEdit* line_;
    QWidget* keys_ = nullptr;
    // The same keys typed into a box of its own, for the steps whose result is Qt's own (undo).
    QLineEdit plain_;
    std::vector<std::string> problems_;
};

}  // namespace vp::testing
