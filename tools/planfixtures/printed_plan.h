// SPDX-License-Identifier: GPL-3.0-or-later
// A generated-looking plan for the printed pages: two airports with runways, call sign,
// airplane, weather areas and plan rows with every column filled, without running generation.
#pragma once

#include <cstddef>

#include "flightplan/plan_state.h"

namespace vp::planfix {

struct PrintedPlanShape {
    size_t Rows = 6;        // plan rows including the take-off row 0
    size_t DepRunways = 2;  // runways of the departure list (element 0 spare)
    size_t DestRunways = 2;
    bool Remarks = true;  // a top of climb/descent remark on every row
};

// Fills state's plan, rows and navaids. Rows climb to FL200 and descend again; row 0 is the
// take-off at AAAA, the last row BBBB.
void MakePrintedPlan(PlanState& state, const PrintedPlanShape& shape = {});

}  // namespace vp::planfix
