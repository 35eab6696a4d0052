// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/main_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/menus/menu_tree.h"
#include "platform/ui/menu_bar_letters.h"
#include "platform/ui/painter_canvas.h"

namespace vp {

// Turns the menu table into Qt menus and actions, then keeps them in step with a MenuStates value.
// The constructor walks the table once, files what it builds under the item names and ends by
// applying the initial states; later calls of Apply write captions and flags into those same
// actions. A click goes the other way: it hands the item's name to the callback, and the states
// change only if the receiver changes them and applies them again.
QString MenuCaptionText(const std::string& caption) {
    return FromCp1252(caption);
}

MainMenuBar::MainMenuBar(QMenuBar* bar, std::function<void(const std::string&)> onClick)
    : QObject(bar), letters_(new MenuBarLetters(bar)), onClick_(std::move(onClick)) {
    // A sub-menu is an item that other items name as their parent.
    auto isMenu = [](const char* name) {
        for (const MenuItemEntry& s : MenuTree())
            if (s.Parent && std::string(s.Parent) == name) return true;
        return false;
    };
    // One pass works because a menu stands in the table before its own items: menus_.at throws
    // std::out_of_range for a parent that is not built yet.
    for (const MenuItemEntry& entry : MenuTree()) {
        const QString caption = MenuCaptionText(entry.Caption);
        QAction* action = nullptr;
        if (isMenu(entry.Name)) {
            QMenu* menu = nullptr;
            if (!entry.Parent) {
                menu = bar->addMenu(caption);
                titles_.insert(entry.Name);
            } else
                menu = menus_.at(entry.Parent)->addMenu(caption);
            menu->setObjectName(entry.Name);
            menus_[entry.Name] = menu;
            action = menu->menuAction();
        } else {
            // An item that is no menu must name a parent, as only menus can go straight into the
            // bar.
            QMenu* parent = menus_.at(entry.Parent);
            if (IsMenuSeparator(entry))
                action = parent->addSeparator();
            else
                action = parent->addAction(caption);
            const std::string name = entry.Name;
            connect(action, &QAction::triggered, this, [this, name] {
                if (onClick_) onClick_(name);
            });
        }
        action->setCheckable(IsMenuCheckable(entry));
        action->setObjectName(entry.Name);
        actions_[entry.Name] = action;
    }
    Apply(MenuStates::Initial());
}

void MainMenuBar::Apply(const MenuStates& states) {
    for (const auto& [name, st] : states.All()) {
        QAction* a = Action(name);
        if (!a) continue;
        a->setEnabled(st.Enabled);
        a->setVisible(st.Visible);
        // A title's letter acts in the main window alone, and only while the title is shown.
        if (titles_.count(name))
            letters_->SetTitle(a, MenuCaptionText(st.Caption));
        else if (!a->isSeparator())
            a->setText(MenuCaptionText(st.Caption));
        // Qt has already flipped a checkable action when it was clicked; this puts it back to the
        // state held in MenuStates. setChecked does not emit triggered, so onClick_ is not called
        // again.
        if (a->isCheckable()) a->setChecked(st.Checked);
    }
}

QAction* MainMenuBar::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainMenuBar::Menu(const std::string& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

}  // namespace vp
