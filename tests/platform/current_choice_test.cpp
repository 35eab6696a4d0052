// SPDX-License-Identifier: GPL-3.0-or-later
// The current-choice watch on a list of three files: each way a pilot chooses an item, by keys
// or by a click, runs the choice once for the item reached; taking the keyboard alone chooses
// nothing.
#include "platform/ui/current_choice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

void Key(QListWidget& list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&list, key, modifiers);
    QApplication::processEvents();
}

void Click(QListWidget& list, int row) {
    const QRect r = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

TEST(CurrentChoice, EachWayToAnItemChoosesItOnce) {
    const struct Case {
        const char* name;
        QAbstractItemView::SelectionMode mode;
        std::function<void(QListWidget&)> act;
        std::vector<std::string> chosen;  // the current item's text at each run
    } cases[] = {
        {"the keyboard taken", QAbstractItemView::SingleSelection, [](QListWidget&) {}, {}},
        {"Down",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) { Key(l, Qt::Key_Down); },
         {"b.bgl"}},
        {"End, then Home",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) {
             Key(l, Qt::Key_End);
             Key(l, Qt::Key_Home);
         },
         {"c.bgl", "a.bgl"}},
        {"Space on the item the keyboard made current",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) { Key(l, Qt::Key_Space); },
         {"a.bgl"}},
        {"the letter of the item the keyboard made current",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) { Key(l, Qt::Key_A); },
         {"a.bgl"}},
        {"another item's letter",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) { Key(l, Qt::Key_C); },
         {"c.bgl"}},
        {"Shift+Down in a list of many choices",
         QAbstractItemView::ExtendedSelection,
         [](QListWidget& l) { Key(l, Qt::Key_Down, Qt::ShiftModifier); },
         {"b.bgl"}},
        {"a click",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) { Click(l, 1); },
         {"b.bgl"}},
        {"Shift+End, then a click on one of the items it selected",
         QAbstractItemView::ExtendedSelection,
         [](QListWidget& l) {
             Key(l, Qt::Key_End, Qt::ShiftModifier);
             Click(l, 1);
         },
         {"c.bgl", "b.bgl"}},
        {"a click on the item chosen by keys",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) {
             Key(l, Qt::Key_Down);
             Click(l, 1);
         },
         {"b.bgl", "b.bgl"}},
    };
    testing::EnsureQtApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget list;
        list.setSelectionMode(c.mode);
        list.addItems({"a.bgl", "b.bgl", "c.bgl"});
        std::vector<std::string> chosen;
        OnCurrentChoice(&list, &list, [&] {
            chosen.push_back(list.currentItem() ? list.currentItem()->text().toStdString() : "");
        });
        list.show();
        list.activateWindow();
        list.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_NE(list.currentItem(), nullptr);  // the first, unselected
        c.act(list);
        EXPECT_EQ(chosen, c.chosen);
    }
}

}  // namespace
}  // namespace vp
