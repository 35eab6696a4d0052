// SPDX-License-Identifier: GPL-3.0-or-later
// A window taller than the room even at its least size gets a scrolling body with its button row
// below it in view; its lists give way first, down to three whole rows; a window that fits, or
// fits once its lists give way, is left as it is. In a body that scrolls the wheel scrolls the
// body: a value control under the pointer takes it only while it has the keyboard.
#include "platform/ui/scrolled_body.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/whole_rows_holder.h"
#include "tools/testsupport/pilot_wheel.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/running_wheel_turn.h"

namespace vp {
namespace {

// A window of a list and some fixed lines of text above a row of two buttons; more controls
// may come between the lines. The list's rows are so tall (its font three times the window's)
// that the list's own least height, its scroll bar's, is under three of them: what keeps three
// rows is the holder.
struct TallWindow {
    explicit TallWindow(int lines, const std::vector<QWidget*>& between = {}) {
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < lines; ++i) {
            layout->addWidget(new QLabel("A line of text"));
            if (i % 4 == 3 && static_cast<size_t>(i / 4) < between.size())
                layout->addWidget(between[static_cast<size_t>(i / 4)]);
        }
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

// A body that began to scroll stops where the room holds the window's least size again (a screen
// grown back): the window is laid out as before, its least size without a scroll bar's room, its
// controls shown, its buttons below its body, at the size it had first; while the room is still
// too small it scrolls on. Alike for a window the pilot can resize and one of a fixed size.
TEST(ScrolledBody, ABodyThatScrolledStopsScrollingWhereTheRoomHoldsItAgain) {
    testing::EnsureQtApplication();
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "of a fixed size" : "resizable");
        TallWindow tall(40);
        tall.window.show();
        if (fixed) tall.window.setFixedSize(tall.window.size());
        const QSize first = tall.window.size();
        const QSize least = tall.window.minimumSizeHint();
        const QSize small(600, least.height() / 2);
        ASSERT_TRUE(ScrollBodyToFit(&tall.window, small));
        EXPECT_FALSE(UnscrollBodyWhereItFits(&tall.window, small, first));
        EXPECT_NE(ScrolledBody(&tall.window), nullptr);

        const QSize room = first.expandedTo(least) + QSize(100, 100);
        ASSERT_TRUE(UnscrollBodyWhereItFits(&tall.window, room, first));
        EXPECT_EQ(ScrolledBody(&tall.window), nullptr);
        EXPECT_EQ(tall.window.minimumSizeHint(), least);
        EXPECT_EQ(tall.window.size(), first);
        EXPECT_EQ(tall.window.minimumSize() == tall.window.maximumSize(), fixed);
        for (QWidget* w : std::initializer_list<QWidget*>{tall.list, tall.ok, tall.cancel}) {
            EXPECT_EQ(w->window(), &tall.window);
            EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
        }
        EXPECT_GT(tall.ok->y(), tall.list->parentWidget()->y());
        // Once only.
        EXPECT_FALSE(UnscrollBodyWhereItFits(&tall.window, room, first));
        tall.window.hide();
    }
}

// A window no wider than its least width takes the scroll bar's strip more as its body begins to
// scroll. A window manager may report the width the strip asks for (the scroll area's least
// width) before the height the window was given with it, so that the size taken for the window's
// own is the strip's width and its first height: where the room holds it again, it takes back its
// first width all the same, without the strip. Alike for a window the pilot can resize and one of
// a fixed size.
TEST(ScrolledBody, AWindowTakesBackItsFirstWidthWithoutTheStripWhateverSizeWasTakenForItsOwn) {
    testing::EnsureQtApplication();
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "of a fixed size" : "resizable");
        // (A line wider than the buttons: the body, not the button row, sets the least width.)
        TallWindow tall(40, {new QLabel("A line of text much wider than the row of buttons")});
        tall.window.resize(tall.window.minimumSizeHint().width(), tall.window.height());
        tall.window.show();
        if (fixed) tall.window.setFixedSize(tall.window.size());
        const QSize first = tall.window.size();
        const QSize small(600, tall.window.minimumSizeHint().height() / 2);
        ASSERT_TRUE(ScrollBodyToFit(&tall.window, small));
        const int scrolledWidth = tall.window.width();
        ASSERT_GT(scrolledWidth, first.width()) << "the window took no strip for its scroll bar";

        // Other sizes are the window's own as they are.
        EXPECT_EQ(WithoutScrollStrip(&tall.window, {scrolledWidth + 1, 200}),
                  QSize(scrolledWidth + 1, 200));
        const QSize own = WithoutScrollStrip(&tall.window, {scrolledWidth, first.height()});
        EXPECT_EQ(own.width(), first.width()) << "the strip " << scrolledWidth - first.width();
        EXPECT_EQ(own.height(), first.height());

        const QSize room = first + QSize(100, 100);
        ASSERT_TRUE(UnscrollBodyWhereItFits(&tall.window, room, own));
        EXPECT_EQ(tall.window.width(), first.width());
        EXPECT_EQ(tall.window.height(), first.height());
        // Without a scrolled body there is no strip to give back.
        EXPECT_EQ(WithoutScrollStrip(&tall.window, {scrolledWidth, 200}),
                  QSize(scrolledWidth, 200));
        tall.window.hide();
    }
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

// A value control of one kind, and its value in words.
struct ValueControl {
    const char* kind;
    std::function<QWidget*()> make;
    std::function<std::string(QWidget*)> value;
};

std::string Number(int n) {
    return std::to_string(n);
}

const ValueControl kValueControls[] = {
    {"slider",
     [] {
         auto* s = new QSlider(Qt::Horizontal);
         s->setRange(300, 2500);
         s->setSingleStep(10);
         s->setValue(1200);
         return s;
     },
     [](QWidget* w) { return Number(qobject_cast<QSlider*>(w)->value()); }},
    {"spin box",
     [] {
         auto* s = new QSpinBox;
         s->setRange(0, 20000);
         s->setValue(5000);
         return s;
     },
     [](QWidget* w) { return Number(qobject_cast<QSpinBox*>(w)->value()); }},
    {"drop-down",
     [] {
         auto* c = new QComboBox;
         c->addItems({"LSZH", "EDDM", "LOWW"});
         c->setCurrentIndex(1);
         return c;
     },
     [](QWidget* w) { return Number(qobject_cast<QComboBox*>(w)->currentIndex()); }},
    {"drop-down one types in",
     [] {
         auto* c = new QComboBox;
         c->setEditable(true);
         c->addItems({"Cessna", "Learjet", "Boeing"});
         c->setCurrentIndex(1);
         return c;
     },
     [](QWidget* w) { return qobject_cast<QComboBox*>(w)->currentText().toStdString(); }},
    {"tab strip",
     [] {
         auto* tabs = new QTabWidget;
         for (const char* page : {"Flight Characteristics", "Flight Phases", "Calculator"})
             tabs->addTab(new QLabel(page), page);
         tabs->setCurrentIndex(1);
         return tabs->tabBar();
     },
     [](QWidget* w) { return Number(qobject_cast<QTabBar*>(w)->currentIndex()); }},
};

// The widget a control was made as: a tab strip sits in its folder.
QWidget* Placed(QWidget* control) {
    auto* bar = qobject_cast<QTabBar*>(control);
    return bar ? bar->parentWidget() : control;
}

// A tall window whose body holds one control of each kind between its lines, scrolled to fit
// the room.
struct WindowOfEveryKind {
    WindowOfEveryKind()
        : controls(Made()), tall(4 * static_cast<int>(controls.size()) + 40, PlacedAll(controls)) {
        ScrollBodyToFit(&tall.window, room);
        area = qobject_cast<QScrollArea*>(ScrolledBody(&tall.window));
    }
    static std::vector<QWidget*> Made() {
        std::vector<QWidget*> made;
        for (const ValueControl& c : kValueControls) made.push_back(c.make());
        return made;
    }
    static std::vector<QWidget*> PlacedAll(const std::vector<QWidget*>& made) {
        std::vector<QWidget*> placed;
        for (QWidget* c : made) placed.push_back(Placed(c));
        return placed;
    }
    const QSize room{600, 400};
    std::vector<QWidget*> controls;
    TallWindow tall;
    QScrollArea* area = nullptr;
};

// One notch over each kind of value control, once without the keyboard (the body scrolls, the
// value stays, the control does not take the keyboard) and once with it (the value changes). A
// control put into the body after it began to scroll gets the rule at the next fit, as the screen
// keeper fits a window each time it shows or changes its size.
TEST(ScrolledBody, TheWheelOverAValueControlScrollsTheBodyUnlessTheControlHasTheKeyboard) {
    testing::EnsureQtApplication();
    WindowOfEveryKind every;
    TallWindow& tall = every.tall;
    const std::vector<QWidget*>& controls = every.controls;
    const QSize room = every.room;
    QScrollArea* area = every.area;
    ASSERT_NE(area, nullptr);
    // Added to the body once it scrolls: a slider below the list.
    const ValueControl& late = kValueControls[0];
    QWidget* added = late.make();
    qobject_cast<QBoxLayout*>(area->widget()->layout())->insertWidget(1, added);
    ScrollBodyToFit(&tall.window, room);

    tall.window.resize(room);
    tall.window.show();
    tall.window.activateWindow();
    // The keyboard on the window's OK button, away from the controls.
    tall.ok->setFocus();
    QApplication::processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    auto tryKind = [&](const ValueControl& kind, QWidget* control) {
        SCOPED_TRACE(kind.kind);
        area->ensureWidgetVisible(control);
        QApplication::processEvents();
        // Down while the body can go down, else up.
        const int notch = bar->value() < bar->maximum() ? -1 : 1;
        const std::string value = kind.value(control);
        const int scrolled = bar->value();
        testing::TurnWheel(*control, notch);
        QApplication::processEvents();
        EXPECT_EQ(kind.value(control), value);
        EXPECT_NE(bar->value(), scrolled);
        EXPECT_FALSE(control->hasFocus());

        area->ensureWidgetVisible(control);
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        testing::TurnWheel(*control, notch);
        QApplication::processEvents();
        EXPECT_NE(kind.value(control), value);
        tall.ok->setFocus();
    };
    for (size_t i = 0; i < controls.size(); ++i) tryKind(kValueControls[i], controls[i]);
    tryKind(late, added);
    tall.window.hide();
}

// The next notch of a running turn, a moment after the one before unless the wheel rests: a
// turn ends when the wheel rests for a second or the pointer moves, not when the hand hesitates.
struct NextNotch {
    const char* when;
    unsigned long restMs;
    bool moved;
    bool beginsATurn;
};
const NextNotch kNextNotches[] = {
    {"after a hesitation of half a second", 500, false, false},
    {"after a pause", testing::kWheelPauseMs, false, true},
    {"with the pointer moved", 0, true, true},
};

// A turn of the wheel that scrolls the body goes on scrolling it to its end when the scroll
// brings a control with the keyboard, or a list, under the still pointer: each kind of value
// control keeps its value and the list its rows. The control takes a turn that begins over it:
// after a pause, or with the pointer moved, a notch after the body's turn brought it there.
TEST(ScrolledBody, ATurnThatScrollsTheBodyGoesOnOverAControlWithTheKeyboard) {
    testing::EnsureQtApplication();
    WindowOfEveryKind every;
    ASSERT_NE(every.area, nullptr);
    QScrollArea& area = *every.area;
    TallWindow& tall = every.tall;
    tall.window.resize(every.room);
    tall.window.show();
    tall.window.activateWindow();
    QApplication::processEvents();
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);

    for (size_t i = 0; i < every.controls.size(); ++i) {
        const ValueControl& kind = kValueControls[i];
        QWidget* control = every.controls[i];
        SCOPED_TRACE(kind.kind);
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        const std::string value = kind.value(control);
        const testing::RunningTurn turn = testing::TurnTheBodyPast(area, *control);
        ASSERT_TRUE(turn.began);
        EXPECT_GT(turn.overControl, 0) << "the scroll did not bring it under the pointer";
        EXPECT_FALSE(turn.bodyStopped) << "the body stopped under it";
        EXPECT_EQ(kind.value(control), value);
        EXPECT_TRUE(control->hasFocus());

        // The turn stopped as the control comes under the pointer, and a notch turned after a
        // rest or with the pointer moved: a turn begun over it is its own.
        for (const NextNotch& next : kNextNotches) {
            SCOPED_TRACE(next.when);
            const testing::RunningTurn over = testing::TurnTheBodyPast(area, *control, true);
            ASSERT_TRUE(over.began);
            ASSERT_EQ(over.overControl, 1) << "the scroll did not bring it under the pointer";
            const std::string before = kind.value(control);
            const int scrolled = area.verticalScrollBar()->value();
            testing::RestTheWheel(next.restMs);
            const QPoint moved(next.moved ? QApplication::startDragDistance() + 2 : 0, 0);
            testing::TurnWheel(*area.viewport(), over.at + moved, before == value ? 1 : -1);
            QApplication::processEvents();
            if (next.beginsATurn) {
                EXPECT_NE(kind.value(control), before) << "the control did not take the notch";
                EXPECT_EQ(area.verticalScrollBar()->value(), scrolled);
            } else {
                EXPECT_EQ(kind.value(control), before);
                EXPECT_NE(area.verticalScrollBar()->value(), scrolled) << "the body stopped";
            }
        }
    }

    // The list whose rows the scroll brings under the pointer, with the keyboard and without.
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "list with the keyboard" : "list without the keyboard");
        if (keyboard)
            tall.list->setFocus();
        else
            tall.ok->setFocus();
        QApplication::processEvents();
        tall.list->verticalScrollBar()->setValue(tall.list->verticalScrollBar()->maximum() / 2);
        const int rows = tall.list->verticalScrollBar()->value();
        const testing::RunningTurn turn = testing::TurnTheBodyPast(area, *tall.list);
        ASSERT_TRUE(turn.began);
        EXPECT_GT(turn.overControl, 0) << "the scroll did not bring it under the pointer";
        EXPECT_FALSE(turn.bodyStopped) << "the body stopped under it";
        EXPECT_EQ(tall.list->verticalScrollBar()->value(), rows);
    }
    tall.window.hide();
}

}  // namespace
}  // namespace vp
