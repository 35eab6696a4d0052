// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/fix_on_navaid.h"

#include "charts/chart_navaid_slots.h"
#include "charts/chart_pools.h"

namespace vp {

// Ties a segment to a chart navaid and names its end fix after it. The slot is written first, so a
// segment without a valid end fix still gets the navaid, while the naming is left out.
void PutFixOnNavaid(Chart& chart, int32_t segment, int32_t navaid) {
    if (!InPool(chart.Segments, segment) || !InPool(chart.Navaids, navaid)) return;
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    const ChartNavaid& n = chart.Navaids[static_cast<size_t>(navaid)];
    SetNavaidSlot(s, FindNavaidSlot(s, navaid, true), navaid, kFalse, kTrue);
    if (!InPool(chart.Waypoints, s.ToFix)) return;
    ChartWaypoint& f = chart.Waypoints[static_cast<size_t>(s.ToFix)];
    f.Ident = n.Ident;
    f.Name = n.Name;
    f.DisplayName = JoinIdAndName(f.Ident, f.Name);
    f.NameSetByUser = kTrue;
}

}  // namespace vp
