// SPDX-License-Identifier: GPL-3.0-or-later
// "Generate Flightplans": the plan chart from the route slots, the rows from the plan chart,
// then the window's grid, the external files and the flight-management export through hooks.
#pragma once

#include "flightplan/plan_generation_context.h"

namespace vp {

// The whole generation. A failure inside shows "Flightplan generation failed:" with the
// reason, puts back the plan generated before (plan chart, rows and navaids; the grid refilled
// when it had taken the new rows) or, without one, leaves them empty and PlanChartGenerated 0,
// and returns false.
bool GenerateFlightPlan(PlanGen& gen);

void BuildPlanChart(PlanGen& gen);

// The en-route chart of a plan that has none: the en-route design's default chart between the
// plan's two airports (great-circle route leg "WP" from "WP/1" to "WP/2", each a third of the
// distance or 80 NM from its airport, and the open last segment with its minimum altitude).
void FillDefaultEnRouteChart(Chart& enRoute, const FlightPlan& plan, const ChartEnv& env);

// Throws a PlanGenerationError when a chart's leg links run in a circle.
void CheckLegLinks(const Chart& chart);

}  // namespace vp
