// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard goes back to the window that opened a box when the box closes, under a window
// manager that gives it to the window that had it last before, passing over tool windows, as
// openbox does (the stand-in one): after the colour dialog of Extras > Color Options closes by
// OK, Return or Escape, the next Return or Escape answers "Select Colors"; after Finish (Alt+F)
// or the close box ends the detail window, the keys go to the aeronautical information list
// that opened it. What a key reaches is the focused widget of the window with the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <string>

#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/color_options_dialog.h"
#include "mainwindow/ui/detail_window.h"
#include "tests/app/program_hook_lists.h"
#include "tests/app/shown_demo_program.h"
#include "tools/testsupport/run_until.h"
#include "tools/testsupport/shown_window.h"
#include "tools/testsupport/stand_in_window_manager.h"

namespace vp {
namespace {

// A key typed as the pilot types it: to the focused widget of the window with the keyboard.
void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused ? focused : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

// The window has the keyboard, on one of its own widgets.
bool HasTheKeyboard(const QWidget* window) {
    const QWidget* focused = QApplication::focusWidget();
    return window && window->isActiveWindow() && focused && focused->window() == window;
}

std::string Holder() {
    const QWidget* active = QApplication::activeWindow();
    return active ? active->metaObject()->className() + std::string(" \"") +
                        active->windowTitle().toStdString() + "\""
                  : "no window";
}

class KeyboardBackToTheOpener : public testing::ShownDemoProgram {
  protected:
    void SetUp() override {
        ShownDemoProgram::SetUp();
        if (HasFatalFailure()) return;
        manager.PassTheKeyboardOverToolWindows();
        main->activateWindow();
        ASSERT_TRUE(testing::RunEventsUntil([&] { return main->isActiveWindow(); }));
    }
    testing::StandInWindowManager manager{QMargins(4, 24, 4, 4), QMargins(3, 22, 3, 3)};
};

// Each way out of the colour dialog, then the key that answers "Select Colors" after it: Return
// gives Exit, Escape gives Cancel; either closes it.
TEST_F(KeyboardBackToTheOpener, SelectColorsAfterTheColourDialog) {
    const struct {
        const char* closed;
        std::function<void(QColorDialog&)> close;
        int next;
    } rows[] = {
        {"OK", [](QColorDialog& d) { d.accept(); }, Qt::Key_Escape},
        {"Return", [](QColorDialog&) { Type(Qt::Key_Return); }, Qt::Key_Escape},
        {"Escape", [](QColorDialog&) { Type(Qt::Key_Escape); }, Qt::Key_Return},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("the colour dialog closed by ") + row.closed);
        main->RunMenuItem("MnuExtrasOptionsColor");
        QPointer<FOptionsColor> colours = testing::ShownWindowOf<FOptionsColor>();
        ASSERT_NE(colours, nullptr);
        ASSERT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(colours); })) << Holder();
        bool closedByKeys = false;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            auto* dialog = dynamic_cast<QColorDialog*>(&w);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(dialog); }))
                << Holder();
            row.close(*dialog);
            closedByKeys = !dialog->isVisible();
        };
        script.Start();
        // The pilot's Space on the first colour button.
        colours->Button(0)->setFocus(Qt::TabFocusReason);
        Type(Qt::Key_Space);
        script.Stop();
        EXPECT_TRUE(closedByKeys);
        ASSERT_TRUE(colours);
        EXPECT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(colours); })) << Holder();
        Type(row.next);
        EXPECT_TRUE(testing::RunEventsUntil([&] { return !colours || !colours->isVisible(); }))
            << "\"Select Colors\" did not take the key";
        if (colours) colours->close();
        // Gone before the menu opens it anew, as the program's event loop deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(colours);
    }
}

// The detail window opened from the list's first line, ended by Alt+F and by its close box.
TEST_F(KeyboardBackToTheOpener, TheListAfterTheDetailWindow) {
    const struct {
        const char* how;
        std::function<void(DetailWindow&)> end;
    } rows[] = {
        {"Alt+F", [](DetailWindow&) { Type(Qt::Key_F, Qt::AltModifier); }},
        {"the close box", [](DetailWindow& d) { d.close(); }},
    };
    main->RunMenuItem("MnuExtrasShow");
    QPointer<AeroInfoWindow> list = testing::ChildOfType<AeroInfoWindow>(*main);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(list); })) << Holder();
    list->List()->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_Home);
    ASSERT_TRUE(list->DetailsButton()->isEnabled());
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("the detail window ended by ") + row.how);
        list->DetailsButton()->click();
        QPointer<DetailWindow> details = testing::ShownWindowOf<DetailWindow>();
        ASSERT_NE(details, nullptr);
        details->activateWindow();
        ASSERT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(details); })) << Holder();
        row.end(*details);
        // Qt answers a letter with a click after a short press.
        ASSERT_TRUE(testing::RunEventsUntil([&] { return !details || !details->isVisible(); }));
        EXPECT_TRUE(testing::RunEventsUntil([&] { return HasTheKeyboard(list); })) << Holder();
        // The list's own key: a move key reaches its lines.
        list->List()->setFocus(Qt::TabFocusReason);
    }
    if (list) list->close();
}

}  // namespace
}  // namespace vp
