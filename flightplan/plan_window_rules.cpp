// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_window_rules.h"

namespace vp {

std::string FlightPlanCaption(const FlightPlan& plan) {
    return "Flightplan: " + (plan.Header.FileNumber > 0 ? plan.Header.Name : std::string("(New)"));
}

bool PlanButtonsEnabled(const FlightPlan& plan) {
    return !plan.Route.Departure.Name.empty() && !plan.Route.Destination.Name.empty();
}

}  // namespace vp
