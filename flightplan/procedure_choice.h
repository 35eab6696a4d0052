// SPDX-License-Identifier: GPL-3.0-or-later
// The SID, STAR and approach of the plan: from the lists, drawn as the controller would, or
// flown visually or on vectors, and copied into their plan-chart sections.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_generation_context.h"

namespace vp {

// Cost of a continuation: (1 + |angle|) × distance, the angle brought into -180..180.
double ContinuationCost(float angle, double distance);

// Where the en-route part starts or ends and its course there. Without a route leg: the
// airport and the course between the airports.
struct RouteEnd {
    float Lon = 0, Lat = 0;
    float Course = 0;  // true
};
RouteEnd EnRouteStart(const Chart& enRoute, const ChartEnv& env);
RouteEnd EnRouteExit(const Chart& enRoute, const ChartEnv& env);
// The route leg of an en-route chart (LegType 5), 0 when none.
int32_t RouteLegOf(const Chart& enRoute);

// Runway legs among allowed whose NextLeg chain reaches leg or one of the legs before it.
Table1<int32_t> FindRunwayTransitions(const Chart& chart, const Table1<int32_t>& allowed,
                                      int32_t leg);

void ChooseSidMainLeg(PlanGen& gen, const Chart& sid, const Table1<int32_t>& runwayLegs,
                      const Table1<ChoiceEntry>& legChoices, const RouteEnd& start);
void BuildDepartureLegs(PlanGen& gen);

// A chart drawn from the chosen entries ("(Vectors)" counts); out stays empty for vectors, a
// chart that cannot be loaded, or no store.
void LoadRandomAirportChart(PlanGen& gen, Chart& out, const Table1<ChoiceEntry>& choices);

struct StarEntry {
    int32_t EntryLeg = 0;
    Table1<int32_t> Vias;  // element 0 the leg the entry chain ends in, then allowed vias
};
StarEntry ChooseStarForArrival(PlanGen& gen);
StarEntry ChooseStarEntry(PlanGen& gen, const Chart& star, const Table1<ChoiceEntry>& legChoices,
                          const RouteEnd& exit);
bool ViaBranchesAfterEntry(const Chart& star, int32_t finalLeg, int32_t entryPosition, int32_t via);

// Returns the chosen via (0 none).
int32_t BuildApproachPart(PlanGen& gen, const StarEntry& star);
void SelectChartsForWindRunway(PlanGen& gen, float wind, Chart& out,
                               const Table1<ChoiceEntry>& choices);
int32_t MatchApproachToStarExit(PlanGen& gen, const Chart& approach,
                                const Table1<ChoiceEntry>& transitions, const Table1<int32_t>& vias,
                                const Chart& star);
int32_t ChooseApproachTransition(PlanGen& gen, const Chart& star, const Table1<int32_t>& vias);

void BuildArrivalLegs(PlanGen& gen, int32_t entryLeg, int32_t via);
void LinkStarToApproach(PlanGen& gen, const Chart& star, int32_t entryLeg, int32_t via);

// The STAR chart the arrival uses: the listed one in list mode, else the drawn one.
const Chart& ArrivalStarChart(PlanGen& gen);

}  // namespace vp
