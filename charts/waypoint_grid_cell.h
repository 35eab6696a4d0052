// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a chart text into a design window's waypoint grid through a small interface the
// window implements (columns 0 "ID", 1 "Hdg", 2 "Len", 3 "Alt", 4 "Navaids").
#pragma once

#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/charts/design_state.h"

namespace vp {

inline constexpr int kGridNavaidsColumn = 4;

class WaypointGridView {
  public:
    virtual ~WaypointGridView() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual int32_t CurrentRow() const = 0;
    virtual void SetCurrentRow(int32_t row) = 0;
    virtual void SetCurrentColumn(int column) = 0;
    // The selection runs from the current cell to this column.
    virtual void SetSelectionEndColumn(int column) = 0;
    virtual void SetCellText(int32_t row, int column, const std::string& text) = 0;
};

// The "Navaids" cell of a row from FormatFixNavaids; the current row is kept, the selection
// covers columns 1 to 4, and the grid is hidden while it changes.
void WriteGridNavaidCell(WaypointGridView& grid, int32_t row, FixEditState& state,
                         const Chart& chart, int32_t segment, const ChartEnv& env);

}  // namespace vp
