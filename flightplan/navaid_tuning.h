// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning the plan rows: the NAV1 navaid and the second tuning (DME or bearing) by score and
// weight, magnetic courses, heading modes and turn values.
#pragma once

#include <cstdint>

#include "charts/chart_env.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"

namespace vp {

// Heading modes (value Mod 20); +60 on an airway, +100 an intercept leg.
enum HeadingMode : int32_t {
    kModeNone = 0,
    kModeVector = 1,
    kModeDirect = 2,
    kModeRadial = 3,
    kModeLnav = 5,
    kModeLoc = 6,
    kModeIls = 7,
    kModeDmeArc = 8,
    kModeVfr = 11,
};
inline constexpr int32_t kModeAirway = 60;
inline constexpr int32_t kModeIntercept = 100;

void AssignPlanNavaids(const FlightPlan& plan, PlanWaypointList& rows, PlanNavaidList& navaids,
                       const ChartEnv& env);

void ScoreNav1Candidates(PlanWaypointList& rows, size_t target, size_t source,
                         const PlanNavaidList& navaids);
void OfferNav1(PlanWaypoint& row, const PlanNavaidList& navaids, bool sameRow, int32_t score,
               int32_t good, int32_t weight, int32_t index);
void ScoreNav2Candidates(PlanWaypointList& rows, size_t target, size_t source,
                         const PlanNavaidList& navaids);
void OfferNav2(PlanWaypoint& row, const PlanNavaidList& navaids, bool sameRow, int32_t score,
               int32_t weight, int32_t signedIndex);

bool CoursesAligned(float a, float b);
void MagneticCourses(PlanWaypointList& rows, PlanNavaidList& navaids, const ChartEnv& env);
// Course to the navaid (positive) or minus the radial from it.
float RadialToNavaid(const PlanWaypoint& row, const PlanNavaid& navaid, const ChartEnv& env);
int32_t HeadingModeOfRow(const PlanWaypoint& row, const PlanNavaid& nav1);
void SetTurnValue(PlanWaypoint& row, int32_t nextMode);

}  // namespace vp
