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

// Before a save, the header follows the plan's airports. A plan never saved, or one whose two
// airports both changed, gets a fresh header as a new plan (file number 0, named after its
// en-route chart); when one airport changed, that end is refreshed and the file number kept,
// so the catalogue lists the plan under its airports.
void RefreshPlanHeader(FlightPlan& plan);

}  // namespace vp
