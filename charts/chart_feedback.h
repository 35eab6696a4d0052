// SPDX-License-Identifier: GPL-3.0-or-later
// Feedback of fix editing, always in the inverting pen and the fix handle colour: the edit
// handle of the selected fix, the radials and DME circles that tie it to its navaids, and the
// rubber band of a dragged fix. Each is removed by drawing it again with the same values.
#pragma once

#include <cstdint>

#include "charts/chart_draw_view.h"

namespace vp {

// DME circle and radial line of each navaid slot whose distance or radial fixes the end.
void DrawFixReferenceLines(ChartDrawView& v, const Chart& chart, int32_t segment);
// The whole radial through the fix, the navaid's range either side of it; none for a fix
// within 30 m of its navaid or a slot without navaid.
void DrawFixRadialLine(ChartDrawView& v, const Chart& chart, int32_t segment, int slot,
                       Colour colour);
// The circle of the fix's distance from the slot's navaid, round on the ground.
void DrawFixDmeCircle(ChartDrawView& v, const Chart& chart, int32_t segment, int slot,
                      Colour colour);
// Rubber band of a fix dragged to (x, y): lines to the neighbours below 500, the 2 mm circle and
// a dotted line to the reference point (600, 600 for none).
void DrawDragFeedback(ChartDrawView& v, const FixEditState& neighbours, float x, float y,
                      float refLon, float refLat);
// Handle of the selected fix (while Select Fix is down or when forced), with its reference
// lines while the navaid tab is shown. Never on a printer, never for a segment outside the pool.
void DrawFixEditHandle(ChartDrawView& v, const Chart& chart, int32_t segment, bool force);

}  // namespace vp
