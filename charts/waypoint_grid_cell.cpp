// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/waypoint_grid_cell.h"

#include "charts/chart_fix_texts.h"

namespace vp {

void WriteGridNavaidCell(WaypointGridView& grid, int32_t row, FixEditState& state,
                         const Chart& chart, int32_t segment, const ChartEnv& env) {
    constexpr int kFirstSelectedColumn = 1;
    grid.SetVisible(false);
    // Remembered before the cell is written, so that the row can be set again whatever the writing
    // does to it.
    const int32_t current = grid.CurrentRow();
    grid.SetCellText(row, kGridNavaidsColumn, FormatFixNavaids(state, chart, segment, env));
    grid.SetCurrentRow(current);
    // Row and column have to be set before the selection end, because the selection runs from the
    // current cell.
    grid.SetCurrentColumn(kFirstSelectedColumn);
    grid.SetSelectionEndColumn(kGridNavaidsColumn);
    grid.SetVisible(true);
}

}  // namespace vp
