// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/toolbar/design_mode_layers.h"

#include <array>

namespace vp {

namespace {

// Switches map layers to suit the active chart design kind, driven by a table with one row per
// kind and one column per View item. SetDesignModeLayers finds the row, then writes each On or Off
// to the menu check and to the paired button, so the two stay equal. Keep leaves the user's choice
// alone.
enum Preset : int8_t { Keep = -1, Off = 0, On = 1 };

// Columns in this order.
constexpr std::array<const char*, 8> kLayerItems = {
    "MnuViewAirports", "MnuViewRunways", "MnuViewILS",           "MnuViewMarker",
    "MnuViewNDB",      "MnuViewVOR",     "MnuViewIntersections", "MnuViewId",
};

struct DesignPreset {
    int Kind;
    const char* Form;
    std::array<Preset, 8> Layers;
};

// Layers are matched to kLayerItems by position, so a reordering there must be repeated in each
// row.
constexpr std::array kPresets = {
    DesignPreset{0, "", {Keep, Off, Off, Off, Keep, Keep, Keep, Keep}},
    DesignPreset{2, "FSID", {On, On, Off, Off, On, On, On, On}},
    DesignPreset{3, "FEnRoute", {On, Off, Off, Off, On, On, Keep, On}},
    DesignPreset{4, "FSTAR", {On, On, Off, Off, On, On, On, On}},
    DesignPreset{5, "FApproach", {On, On, On, On, On, On, Keep, On}},
};

}  // namespace

const char* SetDesignModeLayers(int kind, int16_t& activeDesignKind, MenuStates& menus,
                                ToolbarStates& buttons) {
    // Set before the lookup, so a kind without a row still becomes active.
    activeDesignKind = static_cast<int16_t>(kind);
    for (const DesignPreset& p : kPresets) {
        if (p.Kind != kind) continue;
        for (size_t i = 0; i < kLayerItems.size(); ++i) {
            // For kind 3 this leaves Intersections as it was, while Runways, ILS and Marker go
            // off.
            if (p.Layers[i] == Keep) continue;
            const bool on = p.Layers[i] == On;
            menus.SetChecked(kLayerItems[i], on);
            if (const LayerPair* pair = FindLayerByMenuItem(kLayerItems[i]))
                buttons.SetPressed(pair->ButtonKey, on);
        }
        return p.Form;
    }
    return "";
}

}  // namespace vp
