// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a design window's grid of fixes as wide as their texts: the column's sample,
// its header and every cell, measured with the grid's own font together with the room the style
// leaves around a cell's or a header's text; the grid as wide as its columns.
#pragma once

#include <array>

#include "charts/design_window.h"

class QTableWidget;

namespace vp {

// Pixel widths of the columns for the grid's state (its sample widths in twips and its texts).
std::array<int, kGridColumns> DesignGridColumnWidths(const QTableWidget& grid,
                                                     const DesignGridState& state);

// Sets the columns to those widths and keeps the grid wide enough to show them all beside its
// vertical scroll bar; the last column takes any room beyond.
void FitDesignGridColumns(QTableWidget& grid, const DesignGridState& state);

}  // namespace vp
