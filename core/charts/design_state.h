// The chart design state shared by the design windows, one element per ChartKind 0..5; lives
// for the whole run. The active design window itself is held by the window layer.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/charts/chart_codes.h"
#include "core/charts/chart_record.h"

namespace vp {

// The selected grid row of the active design window; Segment 0 when the position is gone.
struct DesignSelection {
    int32_t Kind = 0;
    int32_t Leg = 0;
    int32_t Position = 0;
    int32_t Segment = 0;
};

// Scratch record of the fix being edited: the neighbours of a dragged fix (500 = none) and the
// navaid cell texts of a grid row, per navaid slot.
struct FixEditState {
    float PrevLon = kNoPosition, PrevLat = kNoPosition;
    float NextLon = kNoPosition, NextLat = kNoPosition;
    std::array<std::string, 2> NavaidText;
    std::array<int16_t, 2> SlotValid{};
    std::array<std::string, 2> DistText;
    std::array<std::string, 2> RadialText;
};

struct ChartDesignState {
    std::array<Chart, kChartKindCount> ChartDesigns;
    std::array<int16_t, kChartKindCount> DesignWindowOpen{};
    std::array<int16_t, kChartKindCount> DesignAwaitingAirport{};
    GridRowIndexTable GridRowIndex;
    DesignSelection Selection;
    int16_t ActiveDesignKind = 0;
    int16_t DesignFormFilling = 0;  // -1 while controls are being filled
    FixEditState FixEdit;
    int16_t FixDragActive = 0;
    int16_t SpinPreviewShown = 0;  // a holding or procedure-turn preview of a spin step is shown
    int16_t NavaidTabShown = 0;
    // The chart file dialog's exchange with its opener: "Open" or "SaveAs" (and "X" while the
    // dialog fills the name box), the kind of the chart to save, and the result (-1 cancelled,
    // else the new slot, or 0 for a chart that had one).
    std::string ChartFileDialogMode;
    int16_t ChartFileDialogKind = 0;
    int16_t ChartFileDialogResult = 0;
};

// How many chart kinds have their design window open (the cascade of a window opening now).
inline int OpenDesignWindowCount(const ChartDesignState& d) {
    int n = 0;
    for (int16_t open : d.DesignWindowOpen)
        if (open != 0) ++n;
    return n;
}

}  // namespace vp
