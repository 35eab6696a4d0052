// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/toolbar/toolbar_buttons.h"

#include <array>
#include <stdexcept>

#include "mainwindow/menus/menu_tree.h"

namespace vp {

namespace {

using K = ToolButtonKind;

constexpr std::array kButtons = {
    ToolButtonSpec{"ZoomIn", "Zoom Map In", "Zoom in", K::Command},
    ToolButtonSpec{"ZoomOut", "Zoom MapOut", "Zoom out", K::Command},
    ToolButtonSpec{"MMSelRegion", "Mouse Selects Region", "Mouse Mode: Select Region",
                   K::MouseMode},
    ToolButtonSpec{"MMMeasure", "Mouse Measures", "Mouse Mode: Measure", K::MouseMode},
    ToolButtonSpec{"MMSelFix", "Mouse Selects Fix", "Mouse Mode: Select Fix", K::MouseMode},
    ToolButtonSpec{"ShowAP", "Show Airports", "", K::Layer},
    ToolButtonSpec{"ShowRWY", "Show Runways", "", K::Layer},
    ToolButtonSpec{"ShowILS", "Show ILS", "", K::Layer},
    ToolButtonSpec{"ShowMRK", "Show Marker", "", K::Layer},
    ToolButtonSpec{"ShowNDB", "Show NDB", "", K::Layer},
    ToolButtonSpec{"ShowVOR", "Show VOR", "", K::Layer},
    ToolButtonSpec{"ShowIntersections", "Show Intersections", "", K::Layer},
    ToolButtonSpec{"ShowAirwaysLower", "Show Airways", "Show Lower Airways", K::Layer},
    ToolButtonSpec{"ShowAirwaysUpper", "Show Upper Airways", "", K::Layer},
    ToolButtonSpec{"ShowID", "Show Identifications", "", K::Layer},
    ToolButtonSpec{"ShowFR", "Show Frequencies", "", K::Layer},
    ToolButtonSpec{"ShowFP", "Show Charts and Flightplan", "", K::Layer},
    ToolButtonSpec{"ListDet", "List Navaids", "List Aeronautical Info", K::Command},
    ToolButtonSpec{"ShowWX", "Show Weather", "Show Weather Stations", K::Layer},
};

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
    const ToolButtonSpec* b = FindToolButton(key);
    return b && b->Kind == ToolButtonKind::MouseMode;
}

}  // namespace

std::span<const ToolButtonSpec> ToolButtons() {
    return kButtons;
}

const ToolButtonSpec* FindToolButton(std::string_view key) {
    for (const ToolButtonSpec& b : kButtons)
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

const LayerPair* FindLayerByMenuItem(std::string_view item) {
    for (const LayerPair& p : kLayers)
        if (item == p.MenuItem) return &p;
    return nullptr;
}

ToolbarStates ToolbarStates::Initial() {
    ToolbarStates s;
    for (const ToolButtonSpec& b : kButtons) s.items_.emplace(b.Key, ToolButtonState{});
    s.Item("MMSelRegion").Pressed = true;
    // Layer buttons start as their View items.
    for (const LayerPair& p : kLayers) {
        const MenuItemSpec* item = FindMenuItem(p.MenuItem);
        s.Item(p.ButtonKey).Pressed = item && (item->Initial & kMenuChecked) != 0;
    }
    s.Item("MMSelFix").Enabled = false;
    s.Item("ShowWX").Enabled = false;
    return s;
}

const ToolButtonState& ToolbarStates::Get(std::string_view key) const {
    auto it = items_.find(key);
    if (it == items_.end()) throw std::out_of_range("no tool button " + std::string(key));
    return it->second;
}

ToolButtonState& ToolbarStates::Item(std::string_view key) {
    auto it = items_.find(key);
    if (it == items_.end()) throw std::out_of_range("no tool button " + std::string(key));
    return it->second;
}

void ToolbarStates::SetPressed(std::string_view key, bool on) {
    if (on && IsMouseModeKey(key)) {
        for (const ToolButtonSpec& b : kButtons)
            if (b.Kind == ToolButtonKind::MouseMode) Item(b.Key).Pressed = false;
    }
    Item(key).Pressed = on;
}

}  // namespace vp
