// SPDX-License-Identifier: GPL-3.0-or-later
// The leg and fix lists, option buttons and spin pairs the design windows and leg dialogs
// share, filled into plain records that the windows copy into their controls.
#pragma once

#include <array>
#include <cstdint>

#include "charts/chart_combo_list.h"
#include "core/charts/chart_record.h"
#include "platform/canvas.h"

namespace vp {

// Every leg with segments by its display name (item data = leg index), enabled; the entry of
// legToSelect (0 or more) is selected, the first one when that leg is not listed.
void FillLegCombo(ComboList& combo, const Chart& chart, int32_t legToSelect);
// Adds one leg when it has segments, selected when asked.
void AddLegToCombo(ComboList& combo, const Chart& chart, int32_t leg, bool select);
// Adds the user-named fixes of a leg (item data = waypoint index).
void FillLegFixNameCombo(ComboList& combo, const Chart& chart, int32_t leg);

// The "Segment Type" option (1..3) of a segment type and the fly-over check box: types 5 and 6
// are options 1 and 2 flown over the fix.
int32_t SegmentTypeToOption(int32_t segmentType, bool& flyOver);
// Index 1..3 of the set option (the highest when several are), 0 when none.
int32_t SelectedLineType(const std::array<bool, 3>& optionValues);

// A fine and a coarse spin button working as one.
struct SpinPairState {
    bool Enabled = false;
    Colour ForeColour = 0;
};
inline constexpr Colour kSpinEnabledColour = MakeColour(0, 255, 0);
void EnableSpinPair(SpinPairState& pair, bool enabled, Colour buttonFace);

}  // namespace vp
