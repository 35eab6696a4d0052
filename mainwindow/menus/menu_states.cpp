// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/menus/menu_states.h"

#include <stdexcept>

#include "mainwindow/menus/menu_tree.h"

namespace vp {

// Builds the live menu states from the static menu tree and looks them up by name. Initial tests
// each flag bit separately; Get and Item then find the entry or throw, and never insert, so a
// misspelled name cannot create an item.
MenuStates MenuStates::Initial() {
    MenuStates s;
    for (const MenuItemEntry& entry : MenuTree()) {
        MenuItemState st;
        st.Caption = entry.Caption;
        st.Enabled = (entry.Initial & kMenuDisabled) == 0;
        st.Visible = (entry.Initial & kMenuHidden) == 0;
        st.Checked = (entry.Initial & kMenuChecked) != 0;
        // emplace keeps the first entry if a name occurs twice, so names must be unique,
        // separators included.
        s.items_.emplace(entry.Name, std::move(st));
    }
    return s;
}

const MenuItemState& MenuStates::Get(std::string_view name) const {
    auto it = items_.find(name);
    if (it == items_.end()) throw std::out_of_range("no menu item " + std::string(name));
    return it->second;
}

MenuItemState& MenuStates::Item(std::string_view name) {
    auto it = items_.find(name);
    if (it == items_.end()) throw std::out_of_range("no menu item " + std::string(name));
    return it->second;
}

bool MenuStates::FlipChecked(std::string_view name) {
    MenuItemState& st = Item(name);
    st.Checked = !st.Checked;
    return st.Checked;
}

}  // namespace vp
