// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen so small that windows scroll their bodies (800 x 600 with the desktop's Noto Sans
// at 11 points, tests/CMakeLists.txt), the wheel over a scrolled body scrolls it and changes no
// value: over every slider, drop-down, spin box and tab strip of every page the menus reach
// (without the keyboard, which the wheel does not give it), and with the pointer held still
// while the body scrolls from one end to the other, so that control after control passes under
// it.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "flightplan/ui/airplane_page.h"
#include "platform/ui/scrolled_body.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/guarded_widgets.h"
#include "tools/testsupport/pilot_wheel.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/running_wheel_turn.h"

namespace vp {
namespace {

// The controls whose value the wheel changes when they take it.
bool IsValueControl(const QWidget* w) {
    if (qobject_cast<const QAbstractSlider*>(w)) return !qobject_cast<const QScrollBar*>(w);
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

std::string ValueOf(const QWidget* w) {
    if (auto* s = qobject_cast<const QAbstractSlider*>(w)) return std::to_string(s->value());
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text().toStdString();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return std::to_string(c->currentIndex()) + " \"" + c->currentText().toStdString() + "\"";
    if (auto* t = qobject_cast<const QTabBar*>(w)) return std::to_string(t->currentIndex());
    return {};
}

std::string NameOf(const QWidget* w) {
    std::string name = w->objectName().toStdString();
    if (name.empty() && w->parentWidget()) name = w->parentWidget()->objectName().toStdString();
    return std::string(w->metaObject()->className()) + (name.empty() ? "" : " " + name);
}

// Every value control of the window with its value, by the control.
std::map<const QWidget*, std::string> Values(const QWidget& window) {
    std::map<const QWidget*, std::string> values;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (IsValueControl(w)) values[w] = ValueOf(w);
    return values;
}

void NoteChanges(const std::map<const QWidget*, std::string>& before, const QWidget& window,
                 const std::string& what, std::vector<std::string>& problems) {
    for (const auto& [w, value] : Values(window)) {
        auto was = before.find(w);
        if (was != before.end() && was->second != value)
            problems.push_back(what + " changed " + NameOf(w) + " from " + was->second + " to " +
                               value);
    }
}

class TheWheelScrollsTheBody : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        std::vector<std::string> problems;
        auto* area = qobject_cast<QScrollArea*>(ScrolledBody(&w));
        if (!area || !area->widget()) return problems;
        QScrollBar* bar = area->verticalScrollBar();
        if (bar->maximum() == 0) return problems;
        QWidget* body = area->widget();
        ++scrolledPages;
        // The keyboard on none of the controls: the pilot's last click was elsewhere.
        if (QWidget* focused = QApplication::focusWidget();
            focused && focused->window() == &w && IsValueControl(focused))
            focused->clearFocus();

        // The pointer held still in the middle of the body, the wheel turned to the body's end
        // and back.
        const auto start = Values(w);
        for (int notch : {-1, 1}) {
            const int end = notch < 0 ? bar->maximum() : bar->minimum();
            for (int i = 0; i < 400 && bar->value() != end; ++i) {
                testing::TurnWheel(*area->viewport(), notch);
                QApplication::processEvents();
            }
            if (bar->value() != end)
                problems.push_back(std::string("the wheel held still did not scroll the body to ") +
                                   (notch < 0 ? "its end" : "its top"));
        }
        NoteChanges(start, w, "the wheel held still in the body", problems);

        // Each control under the pointer in turn.
        for (QWidget* control : body->findChildren<QWidget*>()) {
            if (!IsValueControl(control) || !control->isVisible()) continue;
            tried.Insert(control);
            area->ensureWidgetVisible(control);
            QApplication::processEvents();
            const QPoint at = control->rect().center();
            QWidget* under = w.childAt(control->mapTo(&w, at));
            if (under != control && !control->isAncestorOf(under)) {
                problems.push_back(NameOf(control) + " is not under the pointer");
                continue;
            }
            const int notch = bar->value() < bar->maximum() ? -1 : 1;
            const int scrolled = bar->value();
            const auto before = Values(w);
            testing::TurnWheel(*control, at, notch);
            QApplication::processEvents();
            NoteChanges(before, w, "the wheel over " + NameOf(control), problems);
            if (bar->value() == scrolled)
                problems.push_back("the wheel over " + NameOf(control) +
                                   " did not scroll the body");
            if (control->hasFocus())
                problems.push_back("the wheel gave the keyboard to " + NameOf(control));
        }

        // Each control with the keyboard, the pointer held still where a running turn brings
        // it: the body goes on scrolling over it to its end, and no value changes.
        for (QWidget* control : body->findChildren<QWidget*>()) {
            // A control that is off takes neither the keyboard nor the wheel.
            if (!IsValueControl(control) || !control->isVisible() || !control->isEnabled())
                continue;
            w.activateWindow();
            control->setFocus(Qt::MouseFocusReason);
            if (!testing::RunEventsUntil([&] { return control->hasFocus(); }, 5000)) {
                problems.push_back(NameOf(control) + " does not take the keyboard");
                continue;
            }
            const auto before = Values(w);
            const testing::RunningTurn turn = testing::TurnTheBodyPast(*area, *control);
            if (!turn.began || turn.overControl == 0) continue;
            turnedPast.Insert(control);
            turnedPastKinds.insert(control->metaObject()->className());
            NoteChanges(before, w, "a turn running over " + NameOf(control), problems);
            if (turn.bodyStopped)
                problems.push_back("a turn running over " + NameOf(control) +
                                   " with the keyboard stopped scrolling the body");
        }
        if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &w)
            focused->clearFocus();
        bar->setValue(0);
        return problems;
    }
    int scrolledPages = 0;
    testing::SeenWidgets tried;
    // The controls a running turn brought under the pointer while they had the keyboard.
    testing::SeenWidgets turnedPast;
    std::set<std::string> turnedPastKinds;
};

TEST_F(TheWheelScrollsTheBody, OverEveryValueControlOfEveryScrolledPage) {
    Tour();
    // The screen is small enough that bodies scroll, the plan window's among them: the road
    // turned the wheel over the Airplane page's sliders.
    EXPECT_GT(scrolledPages, 0);
    const AirplanePage* airplane = wiring->PlanWindow->Airplane;
    ASSERT_NE(airplane, nullptr);
    for (const QSlider* slider : airplane->SL_PlVal) {
        EXPECT_TRUE(tried.Contains(slider)) << "a slider of the Airplane page was not tried";
        EXPECT_TRUE(turnedPast.Contains(slider))
            << "no running turn brought a slider of the Airplane page under the pointer";
    }
    // The program's scrolled pages hold sliders, drop-downs and tab strips (no spin box: the
    // platform's ScrolledBody test turns past one), each brought under the pointer.
    for (const char* kind : {"QSlider", "QComboBox", "QTabBar"})
        EXPECT_TRUE(turnedPastKinds.count(kind)) << "no running turn over a " << kind;
    std::cout << "turned past with the keyboard:";
    for (const std::string& kind : turnedPastKinds) std::cout << " " << kind;
    std::cout << "\n";
}

}  // namespace
}  // namespace vp
