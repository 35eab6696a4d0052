// SPDX-License-Identifier: GPL-3.0-or-later
// The legs flown under visual rules: from the departure airport to the first en-route fix,
// from the en-route exit straight to the approach, and the approach fix before the airport.
#pragma once

#include "flightplan/plan_generation_context.h"

namespace vp {

void BuildVisualDeparture(PlanGen& gen);
void BuildVisualArrival(PlanGen& gen);
void BuildVisualApproach(PlanGen& gen);

}  // namespace vp
