// A new plan and the resets of its route slots.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "flightplan/com_frequency.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_state.h"

namespace vp {

inline constexpr float kDefaultCruiseAltitude = 7620.0f;  // metres, 25000 ft
inline constexpr int kNewPlanWeatherAreas = 3;

// The settings a new plan takes its defaults from.
struct NewPlanSettings {
    int32_t defWeatherType = 0;  // DefWeatherType of section FlightPlanner
    AtcComDefaults atcComDefaults;
    AirportRecord emptyAirport;  // element 0 of the airport table
};

// Makes the plan a new, empty plan. The route reset also clears the preview and the route
// charts of `state`.
void InitNewPlan(FlightPlan& plan, PlanState& state, const NewPlanSettings& settings);

void ResetPlanRoute(PlanRoute& route, PlanState& state, const AirportRecord& emptyAirport);
void ResetEnRouteSlot(PlanRoute& route, PlanState& state, bool clearAirports,
                      const AirportRecord& emptyAirport);
void ResetSidSlot(PlanRoute& route, PlanState& state);
void ResetStarSlot(PlanRoute& route, PlanState& state);
void ResetApproachSlot(PlanRoute& route, PlanState& state);
// The matching reset of one slot (departure and destination: mode 1 and an empty header).
void ResetRouteSlot(PlanRoute& route, PlanState& state, int slot,
                    const AirportRecord& emptyAirport);

void SetNewPlanTargets(ExportTargets& t);
void SetNewPlanAtc(AtcSetup& atc, const AtcComDefaults& stored);
void SetNewPlanCopilot(CopilotSetup& c);
void SetNewPlanAirplane(AirplaneData& a);

}  // namespace vp
