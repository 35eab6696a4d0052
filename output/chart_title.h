// SPDX-License-Identifier: GPL-3.0-or-later
// The default title of the print dialog, from what is open and chosen.
#pragma once

#include <string>

#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "output/output_state.h"

namespace vp {

// What the default title reads of the program; gathered by the dialog.
struct ChartTitleFacts {
    bool PlanWindowVisible = false;
    bool PlanPageVisible = false;  // the plan window's "&FP" page (plan generated)
    const FlightPlan* Plan = nullptr;
    int ActiveDesignKind = 0;
    const Chart* Design = nullptr;  // ChartDesigns(ActiveDesignKind)
    bool IcaoFirst = false;
    std::string AreaCaption;
};

inline constexpr const char* kNoFlightplanTitle = "No Flightplan selected !";

std::string GenChartDefName(PrintChoice choice, const ChartTitleFacts& facts);

// The print-what choice: orientation, colour-fill switch and the default title follow it.
void ChoosePrintWhat(PrintDialogModel& model, PrintChoice choice, const ChartTitleFacts& facts);

}  // namespace vp
