// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of window tests that design a chart as a pilot does: a fix put onto a radio aid by its
// navaid slot and distance spin, and the fix a grid row stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/design_window.h"

namespace vp::designsteps {

// The fix that grid row `row` of the window's shown leg stands for.
const ChartWaypoint& FixOfRow(DesignWindow& w, int32_t row);

// The fix idents of the grid's rows, the first data row first.
std::vector<std::string> GridIdents(DesignWindow& w);

// Index of the chart navaid with this ident, 0 when the chart has none.
int32_t ChartNavaidByIdent(const Chart& chart, const std::string& ident);

// A fix inserted after grid row `row`, referenced to navaid in slot 0 and its distance stepped
// down 1 NM at a time until the fix stands on the navaid. True when it is within 1 m.
bool InsertFixOnNavaid(DesignWindow& w, int32_t row, int32_t navaid);

}  // namespace vp::designsteps
