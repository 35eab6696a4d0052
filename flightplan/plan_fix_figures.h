// SPDX-License-Identifier: GPL-3.0-or-later
// Holdings and procedure turns designed at the first fix of a chart leg, on the leg's opening
// row: the plan flies them at that fix, on whatever segment of the plan chart ends there once
// the sections are joined (the end of the section before, a connection or radar vectors).
#pragma once

#include "core/charts/chart_record.h"

namespace vp {

// Whether a segment holds a holding or a procedure turn at its end fix.
bool HasFixFigure(const ChartSegment& s);

// The from-fix of a segment CopyLegFixes keeps aside for its figure: a leg's opening row (the
// next pool entry is the segment copied on from its fix), or the segment after the positions
// copied (the previous pool entry is the segment copied last).
inline constexpr int32_t kOpeningFigure = 0;
inline constexpr int32_t kFigureAfterCopy = -1;

// Puts the figures kept aside by CopyLegFixes on the segments of sections 1 to 7 that end at
// their fixes once the sections are joined (the segment flown into the fix a leg goes on from,
// the one flown after a leg's copied end), when those end at the same position. Where two hold
// one at the same fix, the one designed where the plan goes on from the fix (a leg's opening
// row) replaces the other of the same kind. The kept-aside segments then leave the chart. A fix
// the plan no longer flies, or flies first (the take-off), carries none.
void CarryFixFigures(Chart& plan);

}  // namespace vp
