// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar, built from the menu table: one action per item, found by name,
// mirroring MenuStates after every change.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "mainwindow/menus/menu_states.h"

class QAction;
class QMenu;
class QMenuBar;

namespace vp {

class MenuBarLetters;

class MainMenuBar : public QObject {
    Q_OBJECT
  public:
    // Builds the menus into bar; onClick receives the item's name.
    MainMenuBar(QMenuBar* bar, std::function<void(const std::string&)> onClick);

    // Captions, enabled, visible and checked states of every item.
    void Apply(const MenuStates& states);

    QAction* Action(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;

  private:
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    // The menus' titles in the bar, and their letters.
    std::set<std::string> titles_;
    MenuBarLetters* letters_;
    std::function<void(const std::string&)> onClick_;
};

// The 8-bit caption as the window shows it ("&" keeps its meaning in Qt).
QString MenuCaptionText(const std::string& caption);

}  // namespace vp
