// SPDX-License-Identifier: GPL-3.0-or-later
// The plan window's "Preview Flightplan": the checks before the plan preview opens and the
// title it shows.
#pragma once

#include <string>

#include "flightplan/flight_plan.h"
#include "output/output_state.h"
#include "platform/printer.h"

namespace vp {

inline constexpr const char* kInstallPrinter = "Please install a printer or printer driver !";

// True when the preview may open: a printer exists now (else the warning), the paper is turned to
// portrait and its printable area holds a plan page (else the paper warning).
bool PrepareDirectPlanPreview(Printer& printer, OutputState& state);

// The print dialog's default title for the chart with the plan window open.
std::string DirectPreviewTitle(const FlightPlan& plan);

}  // namespace vp
