// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_store_commands.h"

#include "flightplan/plan_files.h"
#include "flightplan/template_files.h"

namespace vp {

namespace {

// Runs the plan file dialog in its two modes and carries out the Save command. Mode and result
// travel through the shared plan state: the mode is set before the opener is called and the result
// is read after it. Results pass through unchanged, with -1 for a dialog that was not shown or a
// save that failed.
constexpr int kCancelled = -1;

int ShowPlanDialog(PlanState& plans, const char* mode, const PlanFileDialogOpener& open) {
    plans.PlanFileDialogMode = mode;
    // Preset so that an opener which returns true without storing a result counts as cancelled,
    // not as the result of an earlier dialog.
    plans.PlanFileDialogResult = kCancelled;
    if (!open || !open(plans)) return kCancelled;
    return plans.PlanFileDialogResult;
}

}  // namespace

int ShowOpenFlightPlanDialog(PlanState& plans, const PlanFileDialogOpener& open) {
    return ShowPlanDialog(plans, kPlanDialogOpen, open);
}

int ShowSaveFlightPlanAsDialog(FlightPlan& plan, PlanState& plans,
                               const PlanFileDialogOpener& open) {
    // The dialog saves the plan state's current plan; another plan is handed over and back.
    const bool handedOver = &plan != &plans.CurrentPlan;
    FlightPlan kept;
    if (handedOver) {
        kept = std::move(plans.CurrentPlan);
        plans.CurrentPlan = plan;
    }
    const int result = ShowPlanDialog(plans, kPlanDialogSaveAs, open);
    if (handedOver) {
        // Moved back whatever the result, so changes the dialog made to the plan reach the caller.
        plan = std::move(plans.CurrentPlan);
        plans.CurrentPlan = std::move(kept);
    }
    return result;
}

int SaveFlightPlanCommand(FlightPlan& plan, DataStore& store, const PlanTemplates& templates,
                          PlanState& plans, const SyncPlanHeaderFn& syncHeader,
                          const PlanFileDialogOpener& open) {
    WriteCallSigns(store, templates);
    if (syncHeader) syncHeader(plan);
    if (plan.Header.FileNumber <= 0) return ShowSaveFlightPlanAsDialog(plan, plans, open);
    return SaveFlightPlan(plan, store) ? 0 : kCancelled;
}

}  // namespace vp
