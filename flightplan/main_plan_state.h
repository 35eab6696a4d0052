// The flight plan's run-long states as the main window's state holds them, and what flight
// planning adds to the main window's start and end.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flightplan/plan_state.h"
#include "flightplan/plan_templates.h"
#include "mainwindow/shell/main_state.h"

namespace vp {

inline PlanState& PlanOf(MainState& state) {
    return state.Attached.Get<PlanState>();
}
inline PlanTemplates& TemplatesOf(MainState& state) {
    return state.Attached.Get<PlanTemplates>();
}

// Once, before the start: the call signs and templates are read and written with the data
// store, the start clears the plan chart, and catalogue deletes renumber the open chart
// designs and plan.
void InstallPlanState(MainState& state);

}  // namespace vp
