// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_generation.h"

#include <exception>
#include <optional>
#include <utility>

#include "chartdesign/enroute_default.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/atc_vectors.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_fix_figures.h"
#include "flightplan/plan_join.h"
#include "flightplan/plan_row_build.h"
#include "flightplan/plan_times_fuel.h"
#include "flightplan/procedure_choice.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// The plan a generation started from: what a failed generation puts back.
struct GeneratedPlan {
    Chart PlanChart;
    // Zero marks that there was no plan to keep; PutBackGeneratedPlan then empties the state
    // instead of restoring it.
    int16_t PlanChartGenerated = 0;
    PlanWaypointList PlanWaypoints;
    PlanNavaidList PlanNavaids;
    std::optional<AirplaneData> Airplane;
};

// Copies are taken because the generation builds its chart and rows in the state itself, so this
// has to run before BuildPlanChart.
GeneratedPlan KeepGeneratedPlan(const PlanState& state) {
    if (state.PlanChartGenerated == 0) return {};
    return {state.PlanChart, state.PlanChartGenerated, state.PlanWaypoints, state.PlanNavaids,
            state.GeneratedAirplane};
}

// After a failure the plan generated before stands whole: the rows on show, the preview, the
// print and the files that generation wrote stay one plan. Without one nothing is generated.
void PutBackGeneratedPlan(PlanState& state, GeneratedPlan&& kept) {
    if (kept.PlanChartGenerated == 0) {
        ClearChart(state.PlanChart);
        state.PlanChartGenerated = 0;
        state.PlanWaypoints.clear();
        // The list keeps one blank entry at index 0 rather than becoming empty.
        state.PlanNavaids.assign(1, PlanNavaid{});
        state.GeneratedAirplane.reset();
        return;
    }
    state.PlanChart = std::move(kept.PlanChart);
    state.PlanChartGenerated = kept.PlanChartGenerated;
    state.PlanWaypoints = std::move(kept.PlanWaypoints);
    state.PlanNavaids = std::move(kept.PlanNavaids);
    state.GeneratedAirplane = std::move(kept.Airplane);
}

// Follows one kind of link for one step more than the highest leg number; a chain still inside the
// pool by then has visited some leg twice. With two legs, 1 to 2 to 0 leaves the pool on the
// second step, while 1 to 2 to 1 survives all three. A leg that merely leads into a circle counts
// too.
bool LinksCircle(const Chart& chart, int32_t leg, bool alongNext) {
    int32_t l = leg;
    for (int32_t steps = 0; steps <= chart.Legs.UpperBound(); ++steps) {
        const ChartLeg& x = chart.Legs[static_cast<size_t>(l)];
        l = alongNext ? x.NextLeg.Leg : x.PrevLeg.Leg;
        if (!InPool(chart.Legs, l)) return false;
    }
    return true;
}

// Two rows are the least that will do, because BuildPlanChart copies the route leg from its second
// row on.
void RequireRouteLeg(const Chart& enRoute) {
    const int32_t route = RouteLegOf(enRoute);
    if (LegLength(enRoute, route) < 2)
        throw PlanGenerationError("the en-route chart '" + enRoute.Header.Name +
                                  "' has no route leg with fixes.");
}

}  // namespace

// Both directions are followed from each leg, since next and previous links are stored separately
// and need not mirror each other.
void CheckLegLinks(const Chart& chart) {
    for (int32_t l = 1; l <= chart.Legs.UpperBound(); ++l)
        if (LinksCircle(chart, l, true) || LinksCircle(chart, l, false))
            throw PlanGenerationError("the legs of chart '" + chart.Header.Name +
                                      "' are linked in a circle.");
}

void FillDefaultEnRouteChart(Chart& enRoute, const FlightPlan& plan, const ChartEnv& env) {
    ClearChart(enRoute);
    enRoute.DepAirport = plan.Route.Departure;
    enRoute.DestAirport = plan.Route.Destination;
    BuildDefaultEnRouteLegs(enRoute, env);
    // BuildPlanChart fills the slot only while its kind is something else, so this mark makes the
    // next generation reuse the chart.
    enRoute.Header.Kind = kChartEnRoute;
}

void BuildPlanChart(PlanGen& gen) {
    PlanState& s = gen.State;
    InitPlanChart(gen);
    // The charts the plan flies: the en-route chart always, the others when taken from the lists.
    for (int k = kSlotSid; k <= kSlotApproach; ++k)
        if (k == kSlotEnRoute || gen.Plan().Route.SlotMode[static_cast<size_t>(k)] == kSlotModeList)
            CheckLegLinks(s.RouteCharts[static_cast<size_t>(k)]);
    Chart& enRoute = s.RouteCharts[kSlotEnRoute];
    if (enRoute.Header.Kind != kChartEnRoute) FillDefaultEnRouteChart(enRoute, gen.Plan(), gen.Env);
    RequireRouteLeg(enRoute);
    Chart& plan = gen.PlanChart();
    const int32_t route = RouteLegOf(enRoute);
    int32_t position = 1;
    // Row 1 is the leg's opening row, so a leg of five rows gives rows 2 to 5; a figure on the
    // opening row is kept aside for CarryFixFigures.
    CopyLegFixes(plan, kSectionEnRoute, position, enRoute, route, 2, LegLength(enRoute, route));
    ChartLeg& section = plan.Legs[kSectionEnRoute];
    // The join reads this type to decide which section receives a connection and whether the pilot
    // is warned when trimming empties the section; the display name appears in that warning.
    section.LegType = kSectionCopied;
    section.DisplayName = enRoute.Header.Name;
    section.Name = enRoute.Header.Name;
    section.Ident.clear();
    MergeChartNavaids(enRoute, plan);

    BuildDepartureLegs(gen);
    CheckLegLinks(s.PlanWorkCharts[kWorkSid]);
    const StarEntry star = ChooseStarForArrival(gen);
    CheckLegLinks(s.PlanWorkCharts[kWorkStar]);
    // The approach comes before the arrival because BuildArrivalLegs needs the via found here.
    const int32_t via = BuildApproachPart(gen, star);
    BuildArrivalLegs(gen, star.EntryLeg, via);
    if (gen.Plan().Route.RadarVectorsToIaf != 0) {
        // The vectors go on from the last segment of the nearest filled section up to the STAR
        // via: with that one empty and an arrival present, from the arrival's end.
        const int32_t before = PrevUsedLeg(plan, kSectionStarVia);
        BuildVectorsToApproach(gen, kSectionRadarVectors,
                               SegmentAt(plan, before, LegLength(plan, before)));
    }
    JoinPlanChartLegs(gen);
    // This has to follow the join, which may add the very segment that ends at a figure's fix, and
    // it renumbers the segment pool, so segment numbers taken earlier no longer hold.
    CarryFixFigures(plan);
    s.PlanChartGenerated = kTrue;
}

bool GenerateFlightPlan(PlanGen& gen) {
    PlanState& s = gen.State;
    const PlanGenerationHooks& hooks = s.Hooks;
    // A plane the profile would divide by zero with: nothing is generated, nothing changes.
    const std::string refused = CheckProfilePerformance(gen.Plan().Airplane);
    if (!refused.empty()) {
        ShowMessage("Flightplan generation failed:\r\n" + refused, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (hooks.Hourglass) hooks.Hourglass(true);
    GeneratedPlan before = KeepGeneratedPlan(s);
    bool ok = true;
    bool gridFilled = false;
    try {
        BuildPlanChart(gen);
        BuildPlanWaypoints(gen);
        // A copy of the airplane the rows were computed with, which later changes to the plan's
        // airplane do not reach.
        s.GeneratedAirplane = gen.Plan().Airplane;
        if (hooks.FillGrid) hooks.FillGrid(s);
        // Set only once FillGrid has returned, so a failure in either export after it refills the
        // grid.
        gridFilled = true;
        if (hooks.WriteExternalPlans) hooks.WriteExternalPlans(s);
        if (hooks.WriteFmsExport) hooks.WriteFmsExport(s);
    } catch (const std::exception& e) {
        ok = false;
        // The state is restored before the grid is refilled, because FillGrid takes its rows from
        // it.
        PutBackGeneratedPlan(s, std::move(before));
        // The grid took the failed plan's rows: it shows the plan put back.
        if (gridFilled && hooks.FillGrid) hooks.FillGrid(s);
        if (hooks.Hourglass) hooks.Hourglass(false);
        ShowMessage(std::string("Flightplan generation failed:\r\n") + e.what(), MsgButtons::Ok,
                    MsgIcon::Error);
    }
    if (ok && hooks.Hourglass) hooks.Hourglass(false);
    return ok;
}

}  // namespace vp
