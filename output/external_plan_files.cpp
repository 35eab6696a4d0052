// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/external_plan_files.h"

#include "output/efis_plan.h"
#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"
#include "output/proflight_plan.h"

namespace vp {

void WriteExternalFlightPlans(const PlanFileData& data) {
    WriteOwnFlightPlan(data);
    WriteFs2000Plan(data);
    WriteEfisPlan(data);
    WriteProFlightPlan(data);
}

}  // namespace vp
