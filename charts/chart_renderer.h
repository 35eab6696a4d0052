// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a chart as it would be flown: every segment of every leg with its turns, the airway
// names, holdings and procedure turns, the fix symbols and identifiers and, for the chart of the
// active design window, the edit handle of the selected fix. Nothing is kept between calls: the
// chart is drawn from the record onto whatever the surface shows.
#pragma once

#include <cstdint>

#include "charts/chart_draw_view.h"

namespace vp {

// The whole chart; the colour mask is ORed into every leg's colour, the width is in twips.
void DrawChart(ChartDrawView& v, const Chart& chart, Colour colourMask, int widthTwips,
               bool noEditHandle);
// One leg with the legs it branches from (not on a STAR) and the legs it runs into.
void DrawChartLegChain(ChartDrawView& v, const Chart& chart, int32_t leg, Colour colourMask,
                       int widthTwips);
// Positions first..last of a leg.
void DrawLegSegments(ChartDrawView& v, const Chart& chart, int32_t leg, int32_t firstPosition,
                     int32_t lastPosition, Colour colourMask, int widthTwips);
// One segment by its type, with its airway label, holding and procedure turn.
void DrawSegment(ChartDrawView& v, const Chart& chart, int32_t segment, int32_t leg,
                 int32_t position);

}  // namespace vp
