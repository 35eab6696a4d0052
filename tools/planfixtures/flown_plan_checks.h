// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own sums over a generated plan's rows, each answering with what it found wrong (one
// line each, empty when nothing): every leg climbed or descended within the plane's rates, and
// radar vectors of the set length turning at most the set angle.
#pragma once

#include <cstddef>
#include <string>

#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"

namespace vp::planfix {

// The legs whose climb or descent, the height between their rows over the leg's length at its
// ground speed, is steeper than the plane's climb or descent rate. A leg that begins or ends on
// an at or at-or-above restriction it meets is left out: the profile meets those whatever the
// distance.
std::string LegsBeyondTheRates(const PlanWaypointList& rows, const AirplaneData& plane);

// Vectors flown from the row before first to row last: each leg segNm long but one (the leg
// that intercepts), each turn at most maxTurn degrees (and half a degree), from the course flown
// into the row before first to the course flown on after last.
std::string VectorsBeyondTheirRules(const PlanWaypointList& rows, size_t first, size_t last,
                                    double segNm, double maxTurn);

}  // namespace vp::planfix
