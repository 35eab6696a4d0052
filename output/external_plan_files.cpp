// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/external_plan_files.h"

#include "output/fs2000_plan.h"
#include "output/own_plan_format.h"

namespace vp {

void WriteExternalFlightPlans(const PlanFileData& data) {
    WriteOwnFlightPlan(data);
    WriteFs2000Plan(data);
}

}  // namespace vp
