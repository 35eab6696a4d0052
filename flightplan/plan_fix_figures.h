// SPDX-License-Identifier: GPL-3.0-or-later
// Holdings and procedure turns designed at the first fix of a chart leg, on the leg's opening
// row: the plan flies them at that fix, on whatever segment of the plan chart ends there once
// the sections are joined (the end of the section before, a connection or radar vectors).
#pragma once

#include "core/charts/chart_record.h"

namespace vp {

// Whether a segment holds a holding or a procedure turn at its end fix.
bool HasFixFigure(const ChartSegment& s);

// Puts each opening row's figure, kept aside by CopyLegFixes, on the segment of sections 1 to
// 7 that ends at its fix just before the segment going on from there, when that segment ends
// at the same position; the figure designed where the plan goes on from the fix replaces one
// of the same kind designed at the end of the section before. The kept-aside rows then leave
// the chart. A fix the plan no longer flies, or flies first (the take-off), carries none.
void CarryFixFigures(Chart& plan);

}  // namespace vp
