// SPDX-License-Identifier: GPL-3.0-or-later
// Generation's external plan files and flight-management export, fed from the flight-plan
// window's export page (own-format name and folders) and the settings of the run.
#pragma once

#include "flightplan/ui/export_page.h"
#include "output/plan_file_inputs.h"

namespace vp {

class Main;

// The writers' inputs as they stand now.
PlanFileTargets PlanFileTargetsOf(const MainState& state, const ExportPageBoxes& boxes);

// Installs the plan-file hooks of main's plan state over the page's boxes.
void InstallExportTargetFiles(Main& main, const ExportPage& page);

}  // namespace vp
