// SPDX-License-Identifier: GPL-3.0-or-later
// A box the program fills shows the start of its text, whether it is filled before its window
// shows or after, with a new text or the same one again, in a line edit or an editable combo
// box; one given the keyboard with its text selected keeps it selected from the start.
#include "platform/ui/filled_text_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>

#include "platform/ui/name_combo.h"
#include "tools/testsupport/pilot_typing.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

const char kLong[] = "Departure 'ZUE 1A' from Zurich to Muenchen Franz-Josef Strauss.";

TEST(FilledTextStart, BoxesTheProgramFillsShowTheStartOfTheirText) {
    testing::EnsureQtApplication();
    ShowFilledTextsFromTheirStart();
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* filledBefore = new QLineEdit(&window);
    auto* filledAfter = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* path = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{filledBefore, filledAfter, combo, path}) {
        w->setFixedWidth(80);
        layout->addWidget(w);
    }
    filledBefore->setText(kLong);
    window.show();
    QApplication::processEvents();
    filledAfter->setText(kLong);
    combo->addItem(kLong);
    combo->setCurrentIndex(0);
    LetBoxShowItsEnd(path);
    path->setText(kLong);
    QApplication::processEvents();
    const struct {
        const char* name;
        QLineEdit* box;
        int cursor;
    } rows[] = {
        {"filled before it shows", filledBefore, 0},
        {"filled once shown", filledAfter, 0},
        {"an editable combo box", combo->lineEdit(), 0},
        {"a path that shows its end", path, static_cast<int>(std::strlen(kLong))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->cursorPosition(), row.cursor);
    }
    // The same text again; a cursor the program puts inside the text stays there.
    filledAfter->setText(kLong);
    EXPECT_EQ(filledAfter->cursorPosition(), 0);
    filledAfter->setCursorPosition(5);
    EXPECT_EQ(filledAfter->cursorPosition(), 5);
    // Reached with Tab: its whole text selected, from the start.
    filledAfter->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(filledAfter->hasFocus());
    EXPECT_EQ(filledAfter->selectedText(), filledAfter->text());
    EXPECT_EQ(filledAfter->cursorPosition(), 0);
    // The pilot typing: at the end, where the keys put the letters.
    QTest::keyClick(filledAfter, Qt::Key_End);
    QTest::keyClicks(filledAfter, "xy");
    EXPECT_EQ(filledAfter->text(), QString(kLong) + "xy");
    EXPECT_EQ(filledAfter->cursorPosition(), filledAfter->text().size());
    // Keys sent to a box without the keyboard (as a test or a tool does) are typed in order.
    filledBefore->clear();
    QTest::keyClicks(filledBefore, "1:20");
    EXPECT_EQ(filledBefore->text(), "1:20");
}

// Drops text on the box's line after its last letter, as the mouse does.
void DropAtTheEnd(QLineEdit* line, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF end(line->width() - 2, line->height() / 2.0);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &drop);
    QApplication::processEvents();
}

// What the pilot types, deletes, selects, pastes and drops into a box is what it holds, the
// cursor where the keys left it: in a line edit and in every kind of editable combo box (which
// takes the keys itself and hands them to its line), a short text and one longer than the box.
TEST(FilledTextStart, TheBoxHoldsWhatThePilotTypes) {
    testing::EnsureQtApplication();
    ShowFilledTextsFromTheirStart();
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit("Zurich", &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({"1:2000", "1:50000"});
    // As the toolbar's scale box: a scale is taken as typed, not completed from the list.
    combo->setCompleter(nullptr);
    auto* names = new QComboBox(&window);
    MakeNameCombo(*names);
    names->addItems({"Airbus A320", "Cessna 172"});
    for (QWidget* w : std::initializer_list<QWidget*>{line, combo, names}) {
        w->setFixedWidth(90);
        layout->addWidget(w);
    }
    window.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        QWidget* box;
    } rows[] = {{"a line edit", line}, {"an editable combo box", combo}, {"a name box", names}};
    for (const auto& row : rows) {
        QLineEdit* edit = testing::LineOf(row.box);
        for (const QString& text :
             {QString("Boeing"), testing::TextLongerThan(edit, "Edelweiss")}) {
            SCOPED_TRACE(std::string(row.name) + ": " + text.toStdString());
            const std::vector<std::string> problems = testing::PilotTyping(row.box).Problems(text);
            for (const std::string& p : problems) ADD_FAILURE() << p;
            EXPECT_TRUE(problems.empty());
            DropAtTheEnd(edit, "xy");
            EXPECT_EQ(edit->text(), text + "xy");
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        }
    }
    // The scale, as the toolbar's box is typed into.
    EXPECT_TRUE(testing::PilotTyping(combo).Problems("1:50").empty());
    EXPECT_EQ(combo->currentText(), "1:50");
}

}  // namespace
}  // namespace vp
