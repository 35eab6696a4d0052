// SPDX-License-Identifier: GPL-3.0-or-later
// The current-choice watch on a list of three files: each way a pilot chooses an item, by keys
// or by a click, runs the choice once for the item reached; taking the keyboard alone chooses
// nothing, and a move key that cannot move from the item the keyboard made current chooses it.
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

// Plays keys and clicks into small, freshly made lists and records what the choice callbacks
// report. The callback is attached before the list is shown and focused, so a choice made by focus
// alone would be recorded too. Key and Click both run the pending events after their input, so its
// effects are in before the next step. The first test compares the recorded texts with a table,
// which checks number and order together; the second only counts, and covers both OnCurrentChoice
// and SelectCurrentOnMoveKeys.
void Key(QListWidget& list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&list, key, modifiers);
    QApplication::processEvents();
}

void Click(QListWidget& list, int row) {
    // visualItemRect answers in viewport coordinates, so the click must go to the viewport and not
    // to the list itself.
    const QRect r = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

TEST(CurrentChoice, EachWayToAnItemChoosesItOnce) {
    const struct Case {
        const char* name;
        QAbstractItemView::SelectionMode mode;
        // Starts with the first item current but not selected, and nothing chosen yet.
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
             // Selects all three items and leaves the last one current: one run for the item
             // reached, not one for each item selected.
             Key(l, Qt::Key_End, Qt::ShiftModifier);
             // The second item is already selected here, so the click must count as a choice
             // although that item does not become newly selected.
             Click(l, 1);
         },
         {"c.bgl", "b.bgl"}},
        {"Up on the item the keyboard made current, then Home",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) {
             // Up has nowhere to go from the first item and so chooses it. Home then stays on an
             // item already chosen and adds no second run.
             Key(l, Qt::Key_Up);
             Key(l, Qt::Key_Home);
         },
         {"a.bgl"}},
        {"End, then End again",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) {
             Key(l, Qt::Key_End);
             // The last item was chosen by the first End, so this one adds nothing.
             Key(l, Qt::Key_End);
         },
         {"c.bgl"}},
        {"Page Up on the item the keyboard made current in a list of many choices",
         QAbstractItemView::ExtendedSelection,
         [](QListWidget& l) { Key(l, Qt::Key_PageUp); },
         {"a.bgl"}},
        {"Ctrl+Up on the item the keyboard made current in a list of many choices",
         QAbstractItemView::ExtendedSelection,
         [](QListWidget& l) { Key(l, Qt::Key_Up, Qt::ControlModifier); },
         {}},
        {"a click on the item chosen by keys",
         QAbstractItemView::SingleSelection,
         [](QListWidget& l) {
             Key(l, Qt::Key_Down);
             // Unlike a repeated move key, a click on the item already chosen runs the choice
             // again, hence two entries.
             Click(l, 1);
         },
         {"b.bgl", "b.bgl"}},
    };
    // Needed before the first widget is made; the table above holds only texts, modes and
    // functions.
    testing::EnsureQtApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget list;
        list.setSelectionMode(c.mode);
        list.addItems({"a.bgl", "b.bgl", "c.bgl"});
        std::vector<std::string> chosen;
        OnCurrentChoice(&list, &list, [&] {
            // A run without a current item would be recorded as an empty text and so fail the
            // comparison instead of crashing.
            chosen.push_back(list.currentItem() ? list.currentItem()->text().toStdString() : "");
        });
        list.show();
        list.activateWindow();
        // A widget gets the keyboard only in an active window, so showing and activating come
        // first. Taking focus makes the first item current without selecting it.
        list.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A failure here ends the whole test, so the remaining cases do not run.
        ASSERT_NE(list.currentItem(), nullptr);  // the first, unselected
        c.act(list);
        EXPECT_EQ(chosen, c.chosen);
    }
}

// In a list of one item, every move key chooses it once, through the watch or, for a list whose
// choice follows its selection alone, through the selection.
TEST(CurrentChoice, EveryMoveKeyChoosesTheOnlyItem) {
    testing::EnsureQtApplication();
    for (const bool watched : {true, false}) {
        // Left and Right belong here as well: with a single item no key can move, so each must
        // choose the item where it stands.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString() +
                         (watched ? " on a watched list" : " on a list choosing by selection"));
            QListWidget list;
            list.addItem("a.bgl");
            int chosen = 0;
            if (watched) {
                OnCurrentChoice(&list, &list, [&] { ++chosen; });
            } else {
                // Takes no callback, so the choice is counted from the selection's own change
                // signal.
                SelectCurrentOnMoveKeys(&list);
                QObject::connect(&list, &QListWidget::itemSelectionChanged, [&] { ++chosen; });
            }
            list.show();
            list.activateWindow();
            list.setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_NE(list.currentItem(), nullptr);
            // Focus must not have chosen the item already, or the count below would not be due to
            // the keys.
            ASSERT_EQ(chosen, 0);
            Key(list, key);
            // The second press finds the item already chosen, so the count must stay at 1.
            Key(list, key);
            EXPECT_EQ(chosen, 1);
            // The item must also end up selected, whichever of the two ways counted the choice.
            EXPECT_TRUE(list.currentItem()->isSelected());
        }
    }
}

}  // namespace
}  // namespace vp
