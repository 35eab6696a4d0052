// SPDX-License-Identifier: GPL-3.0-or-later
// A window taller than the room even at its least size gets a scrolling body with its button row
// below it in view; its lists give way first, down to three whole rows; a window that fits, or
// fits once its lists give way, is left as it is.
#include "platform/ui/scrolled_body.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/whole_rows_holder.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// A window of a list and some fixed lines of text above a row of two buttons. The list's rows
// are so tall (its font three times the window's) that the list's own least height, its scroll
// bar's, is under three of them: what keeps three rows is the holder.
struct TallWindow {
    explicit TallWindow(int lines) {
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < lines; ++i) layout->addWidget(new QLabel("A line of text"));
        list = new QListWidget;
        QFont tall = list->font();
        tall.setPointSizeF(3 * tall.pointSizeF());
        list->setFont(tall);
        for (int i = 0; i < 40; ++i) list->addItem("Row " + QString::number(i));
        layout->addWidget(HoldWithWholeRows(list), 1);
        auto* buttons = new QHBoxLayout;
        ok = new QPushButton("OK");
        cancel = new QPushButton("Cancel");
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        window.resize(window.sizeHint());
    }
    QWidget window;
    QListWidget* list;
    QPushButton* ok;
    QPushButton* cancel;
};

TEST(ScrolledBody, OnlyAWindowTooTallEvenAtItsLeastSizeScrolls) {
    testing::EnsureQtApplication();
    TallWindow small(2);
    const QSize least = small.window.minimumSizeHint();
    // Room for the least size: the list gives way, nothing scrolls.
    EXPECT_FALSE(ScrollBodyToFit(&small.window, least + QSize(50, 60)));
    EXPECT_EQ(ScrolledBody(&small.window), nullptr);

    TallWindow tall(40);
    const QSize room(600, tall.window.minimumSizeHint().height() / 2);
    ASSERT_TRUE(ScrollBodyToFit(&tall.window, room));
    auto* area = qobject_cast<QScrollArea*>(ScrolledBody(&tall.window));
    ASSERT_NE(area, nullptr);
    // Once only.
    EXPECT_TRUE(ScrollBodyToFit(&tall.window, room));
    EXPECT_EQ(tall.window.findChildren<QScrollArea*>().size(), 1);
    // The list scrolls with the body; the buttons stay outside it.
    EXPECT_TRUE(area->widget()->isAncestorOf(tall.list));
    EXPECT_FALSE(area->isAncestorOf(tall.ok));
    EXPECT_FALSE(area->isAncestorOf(tall.cancel));

    tall.window.resize(room.width(), room.height() - 40);
    tall.window.show();
    QApplication::processEvents();
    EXPECT_LE(tall.window.minimumSizeHint().height(), room.height() - 40);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(tall.window.rect().contains(
        QRect(tall.ok->mapTo(&tall.window, QPoint()), tall.ok->size())));
    // The list gave way down to its least height, three whole rows or more, and no further.
    const QWidget* holder = tall.list->parentWidget();
    EXPECT_EQ(holder->height(), holder->minimumSizeHint().height());
    const int row = tall.list->sizeHintForRow(0);
    ASSERT_LT(tall.list->minimumSizeHint().height(), 3 * row);
    EXPECT_GE(tall.list->viewport()->height(), 3 * row);
    EXPECT_EQ(tall.list->viewport()->height() % row, 0);
    tall.window.hide();
}

TEST(ScrolledBody, AWindowOfAFixedSizeKeepsItsWidthAndTakesTheRoomsHeight) {
    testing::EnsureQtApplication();
    TallWindow tall(40);
    tall.window.setFixedSize(tall.window.sizeHint());
    const int width = tall.window.width();
    const QSize room(900, 300);
    ASSERT_TRUE(ScrollBodyToFit(&tall.window, room));
    EXPECT_EQ(tall.window.minimumSize(), tall.window.maximumSize());
    EXPECT_GE(tall.window.width(), width);
    EXPECT_LE(tall.window.height(), room.height());
}

}  // namespace
}  // namespace vp
