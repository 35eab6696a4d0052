// SPDX-License-Identifier: GPL-3.0-or-later
// The live state of every menu item (caption, enabled, visible, checked), kept apart from the
// window so that the rules and handlers can be run and tested without one. The window mirrors
// it into its menus after every change.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vp {

struct MenuItemState {
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
};

class MenuStates {
  public:
    // Every item of the menu tree in its initial state.
    static MenuStates Initial();

    bool Has(std::string_view name) const { return items_.count(std::string(name)) != 0; }
    // The state of an item; an unknown name is a programming error and throws.
    const MenuItemState& Get(std::string_view name) const;
    bool Enabled(std::string_view name) const { return Get(name).Enabled; }
    bool Checked(std::string_view name) const { return Get(name).Checked; }
    bool Visible(std::string_view name) const { return Get(name).Visible; }
    const std::string& Caption(std::string_view name) const { return Get(name).Caption; }

    void SetEnabled(std::string_view name, bool on) { Item(name).Enabled = on; }
    void SetChecked(std::string_view name, bool on) { Item(name).Checked = on; }
    void SetCaption(std::string_view name, std::string caption) {
        Item(name).Caption = std::move(caption);
    }
    // Flips the check and gives the new state.
    bool FlipChecked(std::string_view name);

    const std::map<std::string, MenuItemState, std::less<>>& All() const { return items_; }

  private:
    MenuItemState& Item(std::string_view name);
    std::map<std::string, MenuItemState, std::less<>> items_;
};

}  // namespace vp
