// SPDX-License-Identifier: GPL-3.0-or-later
// "Generate Flightplans": the plan chart from the route slots, the rows from the plan chart,
// then the window's grid, the external files and the flight-management export through hooks.
#pragma once

#include "flightplan/plan_generation_context.h"

namespace vp {

// The whole generation. A failure inside shows "Flightplan generation failed:" with the
// reason, leaves the plan chart and rows empty and PlanChartGenerated 0, and returns false.
bool GenerateFlightPlan(PlanGen& gen);

void BuildPlanChart(PlanGen& gen);

// A direct route for a plan without en-route chart: departure leg, route leg "WP" through
// "WP/1" and "WP/2" (10 NM from each airport towards the other, or the airports themselves
// when they lie closer), destination leg.
void BuildDirectEnRouteLegs(Chart& chart, const ChartEnv& env);

// Throws a PlanGenerationError when a chart's leg links run in a circle.
void CheckLegLinks(const Chart& chart);

}  // namespace vp
