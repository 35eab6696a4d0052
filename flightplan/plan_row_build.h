// SPDX-License-Identifier: GPL-3.0-or-later
// The plan rows from the plan chart: the take-off row, one row per segment of sections 1 to
// 7, the navaid table, then tuning, the profile hook, ATC frequency classes and fly-over flags.
#pragma once

#include <cstdint>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/plan_rows.h"

namespace vp {

void BuildPlanWaypoints(PlanGen& gen);
// The take-off row: on the first fix of section 1, else on the departure runway's axis (the
// airport's centre when it has no runway).
PlanWaypoint TakeoffRow(const Chart& chart, const ChartEnv& env);
void BuildPlanNavaidList(const Chart& chart, PlanNavaidList& navaids);
void AddChartLegToPlan(const FlightPlan& plan, const Chart& chart, int32_t section,
                       PlanWaypointList& rows, const ChartEnv& env);
void ChartFixToPlanRow(PlanWaypoint& row, const Chart& chart, int32_t section, int32_t segment,
                       const ChartEnv& env);
int32_t PlanAltitudeCategory(const FlightPlan& plan, const PlanWaypoint& row);

// ATC frequency classes.
inline constexpr int32_t kAtcTower = 3;
inline constexpr int32_t kAtcDeparture = 4;
inline constexpr int32_t kAtcCenter = 11;
inline constexpr int32_t kAtcArrival = 21;
inline constexpr int32_t kAtcDestTower = 22;

}  // namespace vp
