// SPDX-License-Identifier: GPL-3.0-or-later
// Leg lengths, the vertical profile, then times and fuel of the plan rows, summed backward from
// the destination with a 45-minute reserve.
#pragma once

#include <string>

#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_rows.h"
#include "flightplan/vertical_profile.h"

namespace vp {

inline constexpr double kReserveMinutes = 45;

// The performance values the profile divides by; empty when all are above 0, else the
// message that names the first one that is not.
std::string CheckProfilePerformance(const AirplaneData& plane);

// LegNm (at least 0.1) and TotalNm (the unrounded running sum) of every row.
void ComputeLegLengths(PlanWaypointList& rows, const PlanNavaidList& navaids);
// LegTime, VerticalSpeed, LegTimeToDest, then fuel, remaining distance and times to the
// destination and to the top of climb or descent.
void ComputeTimesAndFuel(PlanWaypointList& rows, const ProfileContext& ctx);

// The generation's plan, settings and variation.
ProfileContext ProfileContextOf(const PlanGen& gen);

// Everything in order: lengths, climb, descent, times and fuel. False (rows untouched) when
// CheckProfilePerformance refuses the plane.
bool ComputeLegTimesAndFuel(PlanWaypointList& rows, const PlanNavaidList& navaids,
                            const ProfileContext& ctx);

}  // namespace vp
