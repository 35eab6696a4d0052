// SPDX-License-Identifier: GPL-3.0-or-later
// The waypoint grid of a design window: which rows a leg shows (the legs leading into it, the
// leg, the legs it runs into), their cells, the selected row and the selection record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "charts/design_window.h"

namespace vp {

// Column headers and widths (twips of the sample texts in the window's font).
void SetupWaypointGrid(DesignGridState& grid,
                       const std::function<int(const std::string&)>& textWidth);

// Appends (leg, position) rows from first to last (-1: the leg's end); an open last segment
// has no row, and a reversed range adds nothing.
void AddLegRowsToGrid(GridRowList& rows, const Chart& chart, int32_t leg, int32_t first,
                      int32_t last);
// Rows of the legs that lead into a leg; returns the first position of the leg's own rows.
int32_t AddPredecessorRows(GridRowList& rows, const Chart& chart, int32_t leg);
// Every row the grid shows for a leg, from index 1.
GridRowList GridRowsForLeg(const Chart& chart, int32_t leg);

// Rebuilds the grid and the row index of the window for a leg; row 1 current, columns 1..4.
void FillGridForLeg(DesignWindow& w, int32_t leg);

// Makes a row the selection: tab, scrolling, Insert/Delete, the map's edit handle.
void SelectGridRow(DesignWindow& w, int32_t row, bool filling);

void SetDesignSelection(ChartDesignState& design, int32_t kind, int32_t leg, int32_t position);

// A box of half size h degrees of latitude around a point (longitudes widened by 1/cos lat).
ViewRect BoxAroundPoint(float lon, float lat, float halfSize);

}  // namespace vp
