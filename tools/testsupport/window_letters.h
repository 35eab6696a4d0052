// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard letters of a window's shown controls (Alt+O for "&OK"), read as Qt reads them,
// and what a pilot's Alt+letter on the window's focused control reaches. Qt answers a letter
// that reaches one control alone as a click on it (a button, a check box) or by moving the
// keyboard to it (a label's buddy); of a letter that several controls share, whether in the
// window or in a window whose letters Qt lets act there too, it only moves the keyboard to one of
// them.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "tools/testsupport/window_fit.h"

namespace vp::testing {

// One letter of a control: Alt and the letter, as Qt grabs it.
struct WindowLetter {
    QKeySequence keys;
    QPointer<QWidget> control;
    std::string name;
};

inline std::string LetterText(const QKeySequence& keys) {
    return keys.toString(QKeySequence::PortableText).toStdString();
}

// The letters of the window's shown controls: buttons, check boxes and radio buttons, group
// boxes, labels with a buddy, tabs and the titles of its menu bar.
inline std::vector<WindowLetter> WindowLetters(QWidget& window) {
    std::vector<WindowLetter> letters;
    const auto add = [&](QWidget* w, const QString& text, const std::string& name) {
        const QKeySequence keys = QKeySequence::mnemonic(text);
        if (!keys.isEmpty()) letters.push_back({keys, w, name});
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, b->text(), ControlName(*w));
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, g->title(), ControlName(*w) + " \"" + g->title().toStdString() + "\"");
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) add(w, l->text(), ControlName(*w));
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(w, tabs->tabText(i), "tab \"" + tabs->tabText(i).toStdString() + "\"");
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* a : bar->actions())
                if (a->isVisible()) add(w, a->text(), "menu \"" + a->text().toStdString() + "\"");
    }
    return letters;
}

// Each letter that two or more of the letters' controls share, with their names.
inline std::vector<std::string> SharedLetters(const std::vector<WindowLetter>& letters) {
    std::map<QString, std::vector<std::string>> owners;
    for (const WindowLetter& l : letters)
        owners[l.keys.toString(QKeySequence::PortableText)].push_back(l.name);
    std::vector<std::string> shared;
    for (const auto& [keys, names] : owners) {
        if (names.size() < 2) continue;
        std::string text = keys.toStdString() + " is the letter of";
        for (const std::string& n : names) text += " " + n + ";";
        shared.push_back(text);
    }
    return shared;
}

// Takes the shortcut events one control receives and keeps them from it, so a letter that
// reaches a button is seen without the button's click.
class ShortcutCatch : public QObject {
  public:
    explicit ShortcutCatch(QWidget* control) : control_(control) {
        control->installEventFilter(this);
    }
    ~ShortcutCatch() override {
        if (control_) control_->removeEventFilter(this);
    }
    int plain = 0, ambiguous = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous())
            ++ambiguous;
        else
            ++plain;
        return true;
    }

  private:
    QPointer<QWidget> control_;
};

// The menus a letter opened, closed again; their titles.
inline std::vector<std::string> ClosePopups() {
    std::vector<std::string> opened;
    for (int i = 0; i < 10; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        auto* menu = qobject_cast<QMenu*>(popup);
        opened.push_back(menu ? "menu \"" + menu->title().toStdString() + "\""
                              : ControlName(*popup));
        // Escape, as a pilot closes a menu.
        QTest::keyClick(popup, Qt::Key_Escape);
        QApplication::processEvents();
        if (popup->isVisible()) popup->close();
    }
    return opened;
}

// The window active, as a pilot's click on it makes it: the application's active window, whose
// letters and whose tool windows' owner's letters act (a closed menu may leave its owner only
// seemingly active).
inline bool ActivateWindow(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000);
}

// Alt+letter pressed on the window's focused control (the window itself where none has the
// keyboard), through the application as a pilot's keys come.
inline void PressLetter(QWidget& window, const QKeySequence& keys) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != &window) focused = &window;
    const QKeyCombination combination = keys[0];
    QTest::keyClick(focused, combination.key(), combination.keyboardModifiers());
}

}  // namespace vp::testing
