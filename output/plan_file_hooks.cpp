// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_file_hooks.h"

#include <utility>

#include "flightplan/fms_export.h"
#include "output/external_plan_files.h"

namespace vp {

// Installs two generation hooks that call targets anew on each run, so changed names and folders
// take effect without reinstalling. Without env or its world tables, the external files get no
// intersections.
void InstallPlanFileHooks(PlanGenerationHooks& hooks, std::function<PlanFileTargets()> targets,
                          const ChartEnv* env) {
    // Copies targets; the second hook moves it, so this one must be built first.
    hooks.WriteExternalPlans = [targets, env](PlanState& s) {
        const PlanFileTargets t = targets();
        const IntersectionSet* intersections = env && env->World ? &env->Intersections() : nullptr;
        WriteExternalFlightPlans(
            {s.CurrentPlan, s.PlanChart, s.PlanWaypoints, s.PlanNavaids, t, intersections, env});
    };
    hooks.WriteFmsExport = [targets = std::move(targets)](PlanState& s) {
        WriteFmsExport(targets().HomeFolder, kFmsExportName, s.CurrentPlan.Airplane,
                       s.PlanWaypoints, s.PlanNavaids);
    };
}

}  // namespace vp
