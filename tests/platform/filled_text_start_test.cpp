// SPDX-License-Identifier: GPL-3.0-or-later
// A box the program fills shows the start of its text, whether it is filled before its window
// shows or after, with a new text or the same one again, in a line edit or an editable combo
// box; one given the keyboard with its text selected keeps it selected from the start.
#include "platform/ui/filled_text_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>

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

}  // namespace
}  // namespace vp
