// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_combos.h"

#include "charts/chart_pools.h"

namespace vp {

// Fills the leg and fix lists from a chart's pools and converts between stored values and control
// states. The item data of an entry is its pool index, which is how a selection leads back to the
// chart. A negative legToSelect leaves the list without a selection.
void FillLegCombo(ComboList& combo, const Chart& chart, int32_t legToSelect) {
    combo.Clear();
    for (int32_t i = 1; i <= chart.Legs.UpperBound(); ++i) AddLegToCombo(combo, chart, i, false);
    if (legToSelect >= 0 && combo.Count() > 0) {
        const int at = combo.Find(legToSelect);
        combo.Selected = at >= 0 ? at : 0;
    }
    combo.Enabled = true;
}

void AddLegToCombo(ComboList& combo, const Chart& chart, int32_t leg, bool select) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    if (!InPool(chart.Legs, leg) || l.Segments.UpperBound() < 1) return;
    combo.Add(l.DisplayName, leg);
    if (select) combo.Selected = combo.Count() - 1;
}

// Appends without clearing, so the caller empties the list first if it wants this leg alone. Only
// end fixes are looked at; the leg's start fix is missing unless a segment also ends there.
void FillLegFixNameCombo(ComboList& combo, const Chart& chart, int32_t leg) {
    const ChartLeg& l = PoolAt(chart.Legs, leg);
    for (int32_t p = 1; p <= l.Segments.UpperBound(); ++p) {
        const int32_t fix = PoolAt(chart.Segments, l.Segments[static_cast<size_t>(p)]).ToFix;
        if (!InPool(chart.Waypoints, fix)) continue;
        const ChartWaypoint& w = chart.Waypoints[static_cast<size_t>(fix)];
        if (w.NameSetByUser != 0) combo.Add(w.DisplayName, fix);
    }
}

int32_t SegmentTypeToOption(int32_t segmentType, bool& flyOver) {
    // Type 5 gives option 1 with flyOver true; a type that is not fly-over comes back unchanged
    // with flyOver false.
    flyOver = segmentType == kSegmentStandardFlyOver || segmentType == kSegmentInterceptFlyOver;
    if (segmentType == kSegmentStandardFlyOver) return kSegmentStandard;
    if (segmentType == kSegmentInterceptFlyOver) return kSegmentIntercept;
    return segmentType;
}

int32_t SelectedLineType(const std::array<bool, 3>& optionValues) {
    // Counts down so that the highest option wins: {true, false, true} gives 3.
    for (int i = 3; i >= 1; --i)
        if (optionValues[static_cast<size_t>(i - 1)]) return i;
    return 0;
}

void EnableSpinPair(SpinPairState& pair, bool enabled, Colour buttonFace) {
    pair.Enabled = enabled;
    pair.ForeColour = enabled ? kSpinEnabledColour : buttonFace;
}

}  // namespace vp
