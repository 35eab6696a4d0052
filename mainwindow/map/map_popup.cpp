// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_popup.h"

#include <stdexcept>

namespace vp {

// Builds the menu's starting list, in which items given no flags take the struct defaults
// (enabled, visible, unchecked), and finds or sorts out items by exact name or caption.
MapPopUpMenu MapPopUpMenu::Initial() {
    MapPopUpMenu m;
    m.Items = {
        {kPopUpHeadline, " "},
        {"mnuPopUpMapSep1", "-"},
        {kPopUpSetFixPosition, "Set Waypoint &Position to Selection"},
        {"mnuPopUpMapSep2", "-"},
        {kPopUpToChart, "Insert Selection as new &Waypoint", false},
        {kPopUpInsertFix, "&Insert Waypoint at Cursor Position"},
        {"mnuPopUpMapSep3", "-"},
        {kPopUpDeleteFix, "&Delete Waypoint"},
        {"mnuPopUpMapSep4", "-"},
        {kPopUpSetNewRef, "Add to &Navaids List"},
        {kPopUpWxSeparator, "-"},
        {kPopUpWxToFp, "To be Written: Sent to FP"},
        {"mnuPopUpMapSep5", "-", true, false},
        {kPopUpTopWindow, "Always on &Top", true, false},
    };
    return m;
}

// Separators are told by the caption "-", not by name: mnuPopUpMapSep1 gives false,
// mnuPopUpMapDeleteFix true.
bool PopUpItemRunsTarget(const PopUpItem& item) {
    return item.Caption != "-" && item.Name != kPopUpHeadline && item.Name != kPopUpTopWindow;
}

PopUpItem& MapPopUpMenu::Item(const std::string& name) {
    for (PopUpItem& i : Items)
        if (i.Name == name) return i;
    // An unknown name throws, so callers need no null test; the reference returned points into
    // Items and dies when the vector reallocates.
    throw std::out_of_range("no pop-up item " + name);
}

const PopUpItem& MapPopUpMenu::Item(const std::string& name) const {
    return const_cast<MapPopUpMenu*>(this)->Item(name);
}

}  // namespace vp
