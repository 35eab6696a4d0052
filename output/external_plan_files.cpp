// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/external_plan_files.h"

#include "output/efis_plan.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "output/proflight_plan.h"

namespace vp {

// Runs the plan writers in a fixed order on the same data. Their return values are dropped, so one
// that returns false does not hold up the next; the own format is not tested against NotFound.
void WriteExternalFlightPlans(const PlanFileData& data) {
    auto wanted = [&data](ExportTarget target) {
        return !data.Targets.NotFound[static_cast<size_t>(target)];
    };
    WriteOwnFlightPlan(data);
    if (wanted(ExportTarget::Fs2000)) WriteFs2000Plan(data);
    if (wanted(ExportTarget::Efis98)) WriteEfisPlan(data);
    if (wanted(ExportTarget::ProFlight)) WriteProFlightPlan(data);
}

}  // namespace vp
