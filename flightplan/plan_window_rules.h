// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window's caption and when its plan commands may run.
#pragma once

#include <string>

#include "flightplan/flight_plan.h"

namespace vp {

// "Flightplan: " with the plan's name, or "(New)" for a plan never saved.
std::string FlightPlanCaption(const FlightPlan& plan);

// Exit, Save, Save As and both Generate buttons need both airports.
bool PlanButtonsEnabled(const FlightPlan& plan);

}  // namespace vp
