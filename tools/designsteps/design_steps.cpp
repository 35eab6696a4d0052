// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designsteps/design_steps.h"

#include "chartdesign/design_edit.h"
#include "chartdesign/design_spins.h"
#include "core/geo/geodesy.h"

namespace vp::designsteps {

// Edits a design window through its own steps and reads the result back. InsertFixOnNavaid inserts
// a row, gives it a navaid and spins the distance down, asking FixOfRow after each spin where the
// fix stands. The reference returned here points into the window's chart, so fetch it again after
// an edit.
const ChartWaypoint& FixOfRow(DesignWindow& w, int32_t row) {
    const Chart& chart = w.ChartOf();
    const int32_t seg = SegmentOfRow(chart, w.RowIndex(), row);
    return chart.Waypoints[static_cast<size_t>(chart.Segments[static_cast<size_t>(seg)].ToFix)];
}

std::vector<std::string> GridIdents(DesignWindow& w) {
    std::vector<std::string> ids;
    const DesignGridState& g = w.Controls().Grid;
    for (int32_t r = 1; r < g.Rows(); ++r) ids.push_back(g.Text(r, 0));
    return ids;
}

int32_t ChartNavaidByIdent(const Chart& chart, const std::string& ident) {
    for (int32_t n = 1; n <= chart.Navaids.UpperBound(); ++n)
        if (chart.Navaids[static_cast<size_t>(n)].Ident == ident) return n;
    return 0;
}

bool InsertFixOnNavaid(DesignWindow& w, int32_t row, int32_t navaid) {
    InsertFixAtRow(w, row);
    const int32_t fixRow = row + 1;
    SelectSegmentNavaid(w, 0, navaid, fixRow);
    // A copy, so the target stays put while the spins edit the chart.
    const ChartNavaid aid = w.ChartOf().Navaids[static_cast<size_t>(navaid)];
    auto metresOff = [&] {
        const ChartWaypoint& fix = FixOfRow(w, fixRow);
        return RhumbDistance(aid.Lon, aid.Lat, fix.Lon, fix.Lat);
    };
    // Ends the loop when the fix never arrives; the result is then false.
    constexpr int kMostSteps = 400;
    for (int step = 0; step < kMostSteps && metresOff() > 1; ++step)
        SpinNavaidDistance(w, fixRow, 0, -1);
    return metresOff() <= 1;
}

}  // namespace vp::designsteps
