// SPDX-License-Identifier: GPL-3.0-or-later
// "1) Flight Information" of the printed plan: airports, call sign and totals, airplane and
// the speed table.
#pragma once

#include <string>

#include "output/plan_page_inputs.h"
#include "platform/canvas.h"

namespace vp {

// True when the page is full. Without room for the whole section on the page the plan ends
// (Section 7) with nothing drawn; otherwise it moves on to the departure airport.
bool PrintFlightInfoSection(Canvas& c, double limit, const PlanPageInputs& in, PlanPageState& st);

// The call sign cell: "Callsign FlightNumber", the number alone without a call sign ("(none)"
// or empty), and " Heavy" for a heavy airplane.
std::string CallsignText(const FlightPlan& plan, const AirplaneData& airplane);

}  // namespace vp
