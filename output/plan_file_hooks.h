// SPDX-License-Identifier: GPL-3.0-or-later
// Hands generation its last two steps: the external plan files and the flight-management
// export. The export-targets page supplies the names and folders when generation asks.
#pragma once

#include <functional>

#include "flightplan/plan_state.h"
#include "output/plan_file_inputs.h"

namespace vp {

// targets is read at every generation; env (world tables and variation grid) may be null and
// must outlive the hooks.
void InstallPlanFileHooks(PlanGenerationHooks& hooks, std::function<PlanFileTargets()> targets,
                          const ChartEnv* env);

}  // namespace vp
