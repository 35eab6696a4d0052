// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of the main window as data: every item with its name, caption, menu and initial
// state, in the order the menus show them. The window builds its menus from this table.
#pragma once

#include <span>
#include <string_view>

namespace vp {

// Initial state flags of an item; an item without flags starts enabled, visible, unchecked.
// An item that can carry a check mark shows its box from the start, checked or not.
enum MenuInitial : unsigned {
    kMenuEnabled = 0,
    kMenuDisabled = 1,
    kMenuHidden = 2,
    kMenuChecked = 4,
    kMenuCheckable = 8,  // implied by kMenuChecked
};

struct MenuItemEntry {
    const char* Name;     // Mnu + menu + item
    const char* Caption;  // "&" marks the access key, "-" is a separator
    const char* Parent;   // the menu (or sub-menu) holding the item; nullptr for a top menu
    unsigned Initial;
};

inline constexpr const char* kMenuSeparator = "-";

// All menus and items, top menus included, parents before their items.
std::span<const MenuItemEntry> MenuTree();

// The entry of an item by name; nullptr when there is none.
const MenuItemEntry* FindMenuItem(std::string_view name);

// True for an item that can carry a check mark.
inline bool IsMenuCheckable(const MenuItemEntry& item) {
    return (item.Initial & (kMenuCheckable | kMenuChecked)) != 0;
}

// True for a separator line.
inline bool IsMenuSeparator(const MenuItemEntry& item) {
    return std::string_view(item.Caption) == kMenuSeparator;
}

}  // namespace vp
