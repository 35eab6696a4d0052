// The shared plan state: the open plan and the charts around it, one instance for the run.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/charts/chart_record.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_print_link.h"
#include "flightplan/plan_random.h"
#include "flightplan/plan_rows.h"
#include "platform/hook_list.h"

namespace vp {

inline constexpr int kPlanSections = 9;  // JoinSegments 0..8

struct PlanState;

// What generation leaves to the plan window, the external plan files and the main window's
// pointer: each is skipped while unset.
struct PlanGenerationHooks {
    std::function<void(PlanState&)> FillGrid;            // the plan grid
    std::function<void(PlanState&)> WriteExternalPlans;  // enabled external plan files
    std::function<void(PlanState&)> WriteFmsExport;      // "F0000000"
    std::function<void(bool busy)> Hourglass;            // busy pointer on and off
};

// Every hook by name (the check of the program's wiring).
template <HooksOf<PlanGenerationHooks> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("FillGrid", h.FillGrid);
    visit("WriteExternalPlans", h.WriteExternalPlans);
    visit("WriteFmsExport", h.WriteFmsExport);
    visit("Hourglass", h.Hourglass);
}
VP_HOOKS_LISTED(PlanGenerationHooks, 4);

struct PlanState {
    FlightPlan CurrentPlan;
    std::array<Chart, kRouteSlots> RouteCharts;  // the chart of each route slot
    Chart PlanChart = ClearedChart();            // no airports until a plan is generated
    int16_t PlanChartGenerated = 0;
    Chart PreviewChart;
    int32_t PreviewChartIndex = 0;
    int32_t PreviewLeg = 0;
    int32_t PreviewLastLeg = 0;
    std::array<Chart, kRouteSlots> PlanWorkCharts;
    std::array<ChartSegment, kPlanSections> JoinSegments;
    std::string PlanFileDialogMode;  // "Open" or "SaveAs"
    int16_t PlanFileDialogResult = 0;
    int16_t ListUpdateGuard = 0;
    PlanWaypointList PlanWaypoints;
    PlanNavaidList PlanNavaids;
    // The airplane the rows were generated with (none while no rows are): the printed plan
    // describes it, whatever the Airplane page was changed to since.
    std::optional<AirplaneData> GeneratedAirplane;
    // The one random source of generation; shared so the state stays copyable.
    std::shared_ptr<PlanRandom> Random = std::make_shared<FixedStartRandom>();
    PlanGenerationHooks Hooks;
    PlanPrintLink PrintLink;
};

}  // namespace vp
