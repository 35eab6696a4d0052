// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own keyboard letters act in it, on every window the menus reach: Alt and a
// button's letter, pressed on the focused control, reaches that button alone (Qt answers it
// with a click), and no letter is shared by two shown controls of one window. The letters of the
// main window's menu titles open their menus in the main window and act nowhere else (Qt lets a
// window's letters act in its tool windows too, where they met the tool window's own); the
// letter of the hidden Developer menu acts nowhere.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenuBar>

#include "mainwindow/menus/menu_tree.h"
#include "mainwindow/ui/aero_info_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "tests/app/menu_windows_tour.h"
#include "tools/testsupport/window_letters.h"

namespace vp {
namespace {

class LettersActInTheirWindow : public MenuWindowsTour {
  protected:
    std::vector<std::string> Problems(QWidget& w) override {
        std::vector<std::string> problems;
        if (!testing::ActivateWindow(w)) return {"does not take the keyboard"};
        // The aeronautical information list's Center and Details act on a chosen line: its
        // second line is chosen by keys.
        if (auto* list = dynamic_cast<AeroInfoWindow*>(&w); list && list->SelectedKey().empty()) {
            list->List()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list->List(), Qt::Key_Down);
            QApplication::processEvents();
            if (list->SelectedKey().empty()) problems.push_back("Down chooses no line");
        }
        const std::vector<testing::WindowLetter> letters = testing::WindowLetters(w);
        for (const std::string& shared : testing::SharedLetters(letters))
            problems.push_back(shared);
        std::map<QString, int> count;
        for (const testing::WindowLetter& l : letters)
            ++count[l.keys.toString(QKeySequence::PortableText)];
        for (const testing::WindowLetter& l : letters) {
            auto* button = qobject_cast<QAbstractButton*>(l.control.data());
            if (!button || !button->isEnabled() ||
                count[l.keys.toString(QKeySequence::PortableText)] > 1)
                continue;
            CheckButtonLetter(w, *button, l, problems);
        }
        if (&w == main.get())
            CheckMainTitles(problems);
        else
            CheckMainLettersStayOut(w, letters, problems);
        return problems;
    }

    // The button's letter reaches it alone; nothing else happens.
    void CheckButtonLetter(QWidget& w, QAbstractButton& button, const testing::WindowLetter& l,
                           std::vector<std::string>& problems) {
        QPointer<QWidget> focused = QApplication::focusWidget();
        testing::ShortcutCatch caught(&button);
        testing::PressLetter(w, l.keys);
        const std::string name = testing::LetterText(l.keys) + " (" + l.name + ")";
        if (caught.ambiguous > 0)
            problems.push_back(name + " only moves the keyboard: another control has the letter");
        else if (caught.plain != 1)
            problems.push_back(name + " does not reach the button");
        for (const std::string& opened : testing::ClosePopups())
            problems.push_back(name + " opens " + opened);
        // Back where the pilot was, should a letter have moved the keyboard.
        testing::ActivateWindow(w);
        if (focused && QApplication::focusWidget() != focused) focused->setFocus();
    }

    // In the main window each shown title's letter (as the menu table gives it) opens its menu;
    // a hidden title's letter opens none.
    void CheckMainTitles(std::vector<std::string>& problems) {
        mainLetters.clear();
        for (QAction* title : main->menuBar()->actions()) {
            const MenuItemEntry* entry = FindMenuItem(title->objectName().toStdString());
            if (!entry || !title->menu()) continue;
            const QKeySequence keys = QKeySequence::mnemonic(MenuCaptionText(entry->Caption));
            if (keys.isEmpty()) continue;
            const std::string name = testing::LetterText(keys) + " (menu \"" +
                                     title->menu()->title().toStdString() + "\")";
            if (title->isVisible()) mainLetters.push_back({keys, main.get(), name});
            const QPointer<QWidget> focused = QApplication::focusWidget();
            testing::PressLetter(*main, keys);
            const std::vector<std::string> opened = testing::ClosePopups();
            if (!title->isVisible()) {
                for (const std::string& o : opened)
                    problems.push_back(name + ", a hidden menu's letter, opens " + o);
                if (QApplication::focusWidget() != focused)
                    problems.push_back(name + ", a hidden menu's letter, moves the keyboard to " +
                                       (QApplication::focusWidget()
                                            ? testing::ControlName(*QApplication::focusWidget())
                                            : std::string("nothing")));
            } else if (opened.size() != 1 ||
                       opened[0].find(title->menu()->title().toStdString()) == std::string::npos) {
                problems.push_back(name + " opens " +
                                   (opened.empty() ? std::string("no menu") : opened.front()) +
                                   (opened.size() > 1 ? " and more" : ""));
            }
            // Back where the pilot was, the menu bar no longer keyed.
            testing::ActivateWindow(*main);
            if (focused) focused->setFocus();
        }
    }

    // The main window's title letters, where this window has no control of that letter, open
    // nothing here.
    void CheckMainLettersStayOut(QWidget& w, const std::vector<testing::WindowLetter>& own,
                                 std::vector<std::string>& problems) {
        for (const testing::WindowLetter& title : mainLetters) {
            bool mine = false;
            for (const testing::WindowLetter& l : own) mine = mine || l.keys == title.keys;
            if (mine) continue;
            testing::PressLetter(w, title.keys);
            for (const std::string& opened : testing::ClosePopups())
                problems.push_back(testing::LetterText(title.keys) + " opens the main window's " +
                                   opened);
            testing::ActivateWindow(w);
        }
    }

    // The letters of the main window's shown titles, as the tour saw them first.
    std::vector<testing::WindowLetter> mainLetters;
};

TEST_F(LettersActInTheirWindow, EveryWindowTheMenusReach) {
    Tour();
}

}  // namespace
}  // namespace vp
