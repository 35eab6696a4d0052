// SPDX-License-Identifier: GPL-3.0-or-later
// Captions whose literal ampersand Qt would show as a keyboard mnemonic: a single & before a
// blank ("Id & Rev." shown as "Id _Rev.") in a text Qt reads mnemonics from (buttons, check
// boxes, radio buttons, group boxes, tabs, menu items, labels with a buddy).
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>
#include <string>
#include <vector>

#include "tools/testsupport/window_fit.h"

namespace vp::testing {

// True when a single & (not one of a doubled pair) stands before a blank.
inline bool HasMnemonicOnBlank(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (text[i + 1] == QLatin1Char(' ')) return true;
    }
    return false;
}

// The menu's items and those of its submenus.
inline void MenuMnemonicProblems(const QMenu& menu, std::vector<std::string>& problems) {
    for (const QAction* a : menu.actions()) {
        if (!a->isVisible()) continue;
        if (HasMnemonicOnBlank(a->text()))
            problems.push_back("menu item \"" + a->text().toStdString() + "\"");
        if (a->menu()) MenuMnemonicProblems(*a->menu(), problems);
    }
}

// The visible controls of the window whose shown text has a mnemonic made from " & ".
inline std::vector<std::string> CaptionMnemonicProblems(const QWidget& window) {
    std::vector<std::string> problems;
    const auto note = [&](const QWidget& w, const QString& text) {
        if (HasMnemonicOnBlank(text))
            problems.push_back(ControlName(w) + " shows \"" + text.toStdString() +
                               "\" with a mnemonic");
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible()) continue;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) note(*w, b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) note(*w, g->title());
        if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy()) note(*w, l->text());
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) note(*w, tabs->tabText(i));
        if (const auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* a : bar->actions()) {
                if (!a->isVisible()) continue;
                note(*w, a->text());
                if (a->menu()) MenuMnemonicProblems(*a->menu(), problems);
            }
    }
    return problems;
}

}  // namespace vp::testing
