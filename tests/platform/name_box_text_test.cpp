// SPDX-License-Identifier: GPL-3.0-or-later
// A text the program writes into a box shows from its start, before the window shows and after,
// in a line edit and an editable combo box; a box that already holds the text keeps the pilot's
// cursor and undo steps.
#include "platform/ui/name_box_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

const char kLong[] = "Departure 'ZUE 1A' from Zurich to Muenchen Franz-Josef Strauss.";

TEST(NameBoxText, TextsTheProgramWritesShowTheirStart) {
    testing::EnsureQtApplication();
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({"Short", kLong});
    for (QWidget* w : std::initializer_list<QWidget*>{before, after, combo}) {
        w->setFixedWidth(80);
        layout->addWidget(w);
    }
    ShowNameText(before, kLong);
    window.show();
    QApplication::processEvents();
    after->setText("Zurich");
    ShowNameText(after, kLong);
    ShowChosenEntry(combo, 1);
    QApplication::processEvents();
    const struct {
        const char* name;
        QLineEdit* box;
    } rows[] = {{"written before it shows", before},
                {"written once shown, over another text", after},
                {"an editable combo box's entry", combo->lineEdit()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->text(), kLong);
        EXPECT_EQ(row.box->cursorPosition(), 0);
    }
    EXPECT_EQ(combo->currentIndex(), 1);
}

// A window showing its controls again after the pilot's edit writes the text the box holds:
// the box keeps the cursor where the keys left it, and Ctrl+Z still undoes the typing.
TEST(NameBoxText, TheSameTextAgainLeavesThePilotsBoxAsItIs) {
    testing::EnsureQtApplication();
    QLineEdit box;
    QTest::keyClicks(&box, "Zurich");
    QTest::keyClick(&box, Qt::Key_Left);
    ShowNameText(&box, "Zurich");
    EXPECT_EQ(box.cursorPosition(), 5);
    EXPECT_TRUE(box.isUndoAvailable());
    ShowNameText(&box, "Zurich East");
    EXPECT_EQ(box.cursorPosition(), 0);
}

}  // namespace
}  // namespace vp
