// SPDX-License-Identifier: GPL-3.0-or-later
// The tool buttons of TB_Main as data: key, tool tip, description and kind, the pairs of layer
// buttons and View items, and the live state (enabled, pressed) of every button.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "mainwindow/map/map_context.h"

namespace vp {

enum class ToolButtonKind { Command, MouseMode, Layer };

struct ToolButtonEntry {
    const char* Key;
    const char* ToolTip;
    const char* Description;  // empty when the button carries one text only
    ToolButtonKind Kind;
};

// The buttons in their order; "ShowWX" is the last one.
std::span<const ToolButtonEntry> ToolButtons();
const ToolButtonEntry* FindToolButton(std::string_view key);

// A View item, its toolbar button and the switch of the map drawing it stands for.
struct LayerPair {
    const char* MenuItem;
    const char* ButtonKey;
    bool MapMenuChecks::*Check;
};

std::span<const LayerPair> LayerPairs();
const LayerPair* FindLayerByButton(std::string_view key);
const LayerPair* FindLayerByMenuItem(std::string_view item);

struct ToolButtonState {
    bool Enabled = true;
    bool Pressed = false;
};

class ToolbarStates {
  public:
    // Layer buttons as their View items start, "MMSelRegion" pressed; every button enabled except
    // "MMSelFix" (until a design window shows a chart) and "ShowWX" (until the simulator's weather
    // is loaded).
    static ToolbarStates Initial();

    const ToolButtonState& Get(std::string_view key) const;
    bool Enabled(std::string_view key) const { return Get(key).Enabled; }
    bool Pressed(std::string_view key) const { return Get(key).Pressed; }
    void SetEnabled(std::string_view key, bool on) { Item(key).Enabled = on; }
    // Pressing a mouse-mode button releases the other two.
    void SetPressed(std::string_view key, bool on);

    const std::map<std::string, ToolButtonState, std::less<>>& All() const { return items_; }

  private:
    ToolButtonState& Item(std::string_view key);
    std::map<std::string, ToolButtonState, std::less<>> items_;
};

}  // namespace vp
