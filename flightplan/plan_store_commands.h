// The commands through which the flight-plan window opens and stores plans: the flight-plan
// file dialog in its Open (modeless) and Save As (modal) forms, and Save.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/store/data_store.h"
#include "flightplan/plan_state.h"
#include "flightplan/plan_templates.h"

namespace vp {

inline constexpr const char* kPlanDialogOpen = "Open";
inline constexpr const char* kPlanDialogSaveAs = "SaveAs";

// Shows the flight-plan file dialog for the mode in the plan state (modal for Save As, else
// beside the main window without waiting); false when it cannot be shown. Comes with the
// flight-plan window; until then the commands answer -1.
using PlanFileDialogOpener = std::function<bool(PlanState& plans)>;
// Refreshes a plan's header from its airports and route.
using SyncPlanHeaderFn = std::function<void(FlightPlan& plan)>;

int ShowOpenFlightPlanDialog(PlanState& plans, const PlanFileDialogOpener& open);
int ShowSaveFlightPlanAsDialog(FlightPlan& plan, PlanState& plans,
                               const PlanFileDialogOpener& open);
// Writes the call signs first (also when the save is then cancelled), refreshes the header,
// then saves in place (0) or through Save As.
int SaveFlightPlanCommand(FlightPlan& plan, DataStore& store, const PlanTemplates& templates,
                          PlanState& plans, const SyncPlanHeaderFn& syncHeader,
                          const PlanFileDialogOpener& open);

}  // namespace vp
