// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a box as a pilot does: the box gets the keyboard, and each key goes to the widget
// that has it (an editable combo box takes the keys itself and hands them to its line) through
// the application's event dispatch, so every filter of the program sees it, with the window
// events run between two keys. After each step the box must hold what the keys put there, with
// the cursor and the selection where they left them.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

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

  private:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keys_, key, modifiers);
        QApplication::processEvents();
    }
    void Type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(keys_, QString(c));
            QApplication::processEvents();
        }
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
    std::vector<std::string> problems_;
};

}  // namespace vp::testing
