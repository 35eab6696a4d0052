// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/toolbar/toolbar_buttons.h"

#include <array>
#include <stdexcept>

#include "mainwindow/menus/menu_tree.h"

namespace vp {

namespace {

using K = ToolButtonKind;

// Holds the fixed tables of tool buttons and of their links to View items, and the changing
// pressed and enabled states. The tables are searched by key; ToolbarStates::Initial creates one
// state per table row, and later access goes through those same keys. Lookups in the tables return
// null for an unknown key, while lookups in the states throw. SetPressed keeps at most one mouse
// mode button down.
constexpr std::array kButtons = {
    ToolButtonEntry{"ZoomIn", "Zoom Map In", "Zoom in", K::Command},
    ToolButtonEntry{"ZoomOut", "Zoom MapOut", "Zoom out", K::Command},
    ToolButtonEntry{"MMSelRegion", "Mouse Selects Region", "Mouse Mode: Select Region",
                    K::MouseMode},
    ToolButtonEntry{"MMMeasure", "Mouse Measures", "Mouse Mode: Measure", K::MouseMode},
    ToolButtonEntry{"MMSelFix", "Mouse Selects Fix", "Mouse Mode: Select Fix", K::MouseMode},
    ToolButtonEntry{"ShowAP", "Show Airports", "", K::Layer},
    ToolButtonEntry{"ShowRWY", "Show Runways", "", K::Layer},
    ToolButtonEntry{"ShowILS", "Show ILS", "", K::Layer},
    ToolButtonEntry{"ShowMRK", "Show Marker", "", K::Layer},
    ToolButtonEntry{"ShowNDB", "Show NDB", "", K::Layer},
    ToolButtonEntry{"ShowVOR", "Show VOR", "", K::Layer},
    ToolButtonEntry{"ShowIntersections", "Show Intersections", "", K::Layer},
    ToolButtonEntry{"ShowAirwaysLower", "Show Airways", "Show Lower Airways", K::Layer},
    ToolButtonEntry{"ShowAirwaysUpper", "Show Upper Airways", "", K::Layer},
    ToolButtonEntry{"ShowID", "Show Identifications", "", K::Layer},
    ToolButtonEntry{"ShowFR", "Show Frequencies", "", K::Layer},
    ToolButtonEntry{"ShowFP", "Show Charts and Flightplan", "", K::Layer},
    ToolButtonEntry{"ListDet", "List Navaids", "List Aeronautical Info", K::Command},
    ToolButtonEntry{"ShowWX", "Show Weather", "Show Weather Stations", K::Layer},
};

// Each row joins a View item, its button and the style flag the drawing reads. The keys must match
// kButtons exactly: Initial looks up each one and throws on a misspelt key.
constexpr std::array kLayers = {
    LayerPair{"MnuViewAirports", "ShowAP", &MapMenuChecks::Airports},
    LayerPair{"MnuViewRunways", "ShowRWY", &MapMenuChecks::Runways},
    LayerPair{"MnuViewILS", "ShowILS", &MapMenuChecks::Ils},
    LayerPair{"MnuViewMarker", "ShowMRK", &MapMenuChecks::Markers},
    LayerPair{"MnuViewNDB", "ShowNDB", &MapMenuChecks::Ndb},
    LayerPair{"MnuViewVOR", "ShowVOR", &MapMenuChecks::Vor},
    LayerPair{"MnuViewIntersections", "ShowIntersections", &MapMenuChecks::Intersections},
    LayerPair{"MnuViewAirwaysLower", "ShowAirwaysLower", &MapMenuChecks::AirwaysLower},
    LayerPair{"MnuViewAirwaysUpper", "ShowAirwaysUpper", &MapMenuChecks::AirwaysUpper},
    LayerPair{"MnuViewId", "ShowID", &MapMenuChecks::Identifier},
    LayerPair{"MnuViewFreq", "ShowFR", &MapMenuChecks::Frequency},
    LayerPair{"MnuViewShowFP", "ShowFP", &MapMenuChecks::FlightplanAndCharts},
    LayerPair{"MnuViewShowWX", "ShowWX", &MapMenuChecks::WeatherMap},
};

bool IsMouseModeKey(std::string_view key) {
    const ToolButtonEntry* b = FindToolButton(key);
    // An unknown key counts as no mouse mode here; SetPressed then throws on it in Item, before
    // any state has changed.
    return b && b->Kind == ToolButtonKind::MouseMode;
}

}  // namespace

std::span<const ToolButtonEntry> ToolButtons() {
    return kButtons;
}

// The pointer leads into a constant table, so it stays valid for the whole run. Test it for null
// before use.
const ToolButtonEntry* FindToolButton(std::string_view key) {
    for (const ToolButtonEntry& b : kButtons)
        if (key == b.Key) return &b;
    return nullptr;
}

std::span<const LayerPair> LayerPairs() {
    return kLayers;
}

const LayerPair* FindLayerByButton(std::string_view key) {
    for (const LayerPair& p : kLayers)
        if (key == p.ButtonKey) return &p;
    return nullptr;
}

// The reverse way of FindLayerByButton, used when a menu item is set and its button must follow.
const LayerPair* FindLayerByMenuItem(std::string_view item) {
    for (const LayerPair& p : kLayers)
        if (item == p.MenuItem) return &p;
    return nullptr;
}

ToolbarStates ToolbarStates::Initial() {
    ToolbarStates s;
    // The states must exist before the lines below, because Item throws rather than adding a
    // missing key.
    for (const ToolButtonEntry& b : kButtons) s.items_.emplace(b.Key, ToolButtonState{});
    // Gives the mouse mode group its one pressed button from the start.
    s.Item("MMSelRegion").Pressed = true;
    // Layer buttons start as their View items.
    for (const LayerPair& p : kLayers) {
        const MenuItemEntry* item = FindMenuItem(p.MenuItem);
        // A View item missing from the menu tree leaves its button released.
        s.Item(p.ButtonKey).Pressed = item && (item->Initial & kMenuChecked) != 0;
    }
    s.Item("MMSelFix").Enabled = false;
    s.Item("ShowWX").Enabled = false;
    return s;
}

const ToolButtonState& ToolbarStates::Get(std::string_view key) const {
    auto it = items_.find(key);
    // Throwing makes a misspelt key show at once instead of reading as a released button.
    if (it == items_.end()) throw std::out_of_range("no tool button " + std::string(key));
    return it->second;
}

ToolButtonState& ToolbarStates::Item(std::string_view key) {
    auto it = items_.find(key);
    if (it == items_.end()) throw std::out_of_range("no tool button " + std::string(key));
    return it->second;
}

void ToolbarStates::SetPressed(std::string_view key, bool on) {
    // Only pressing clears the group. Releasing a mode button leaves none down, which
    // CurrentMouseMode reads as Select Region.
    if (on && IsMouseModeKey(key)) {
        // Pressing MMMeasure while MMSelRegion is down first releases all three mode buttons, then
        // the last line presses MMMeasure.
        for (const ToolButtonEntry& b : kButtons)
            if (b.Kind == ToolButtonKind::MouseMode) Item(b.Key).Pressed = false;
    }
    // Comes after the loop, which also clears the key being pressed. Layer and command buttons
    // reach this line directly and leave the others as they are.
    Item(key).Pressed = on;
}

}  // namespace vp
