// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a design window's chart from its controls: legs and rows deleted, fixes inserted,
// the slot navaids chosen, map objects added as navaids, fix texts typed or named again, tabs
// switched and the map centred on a row.
#pragma once

#include <cstdint>

#include "charts/design_window.h"

namespace vp {

inline constexpr float kInsertBeyondMetres = 9259.25926f;  // 5 NM past the last row's fix
inline constexpr const char* kNavaidInUseMessage = "Navaid already is in use for this segment !";

// The leg chosen in CB_App into the grid (the leg combo's click), and a repaint.
void ShowChosenLeg(DesignWindow& w);
// After the grid was filled anew for a leg's changed properties: the row showing the leg and
// position selected before is selected again (else the chosen leg's first row, else the first),
// and the tab, Insert, Delete and the map's handle follow it as after a click on it.
void SelectTheRowAgain(DesignWindow& w);

void DeleteChartLeg(DesignWindow& w, int32_t leg);
void DeleteGridRow(DesignWindow& w, int32_t row, bool redisplay);
void InsertFixAtRow(DesignWindow& w, int32_t row);
void SelectSegmentNavaid(DesignWindow& w, int slot, int32_t navaid, int32_t row);
// Index of the navaid in the chart's list, appended (and added to both combos) when new.
int32_t AddNavaidToChart(const ChartNavaid& navaid, DesignWindow& w);
void SwitchDesignTab(DesignWindow& w, int previousTab, int32_t row);
void ApplyFixIdText(DesignWindow& w, int32_t row);
void ApplyFixNameText(DesignWindow& w, int32_t row);
void RestoreAutoFixName(DesignWindow& w, int32_t row);
void CenterMapOnRow(DesignWindow& w, int32_t row);

}  // namespace vp
