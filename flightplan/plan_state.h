// The shared plan state: the open plan and the charts around it, one instance for the run.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_record.h"
#include "flightplan/flight_plan.h"

namespace vp {

inline constexpr int kPlanSections = 9;  // JoinSegments 0..8

struct PlanState {
    FlightPlan CurrentPlan;
    std::array<Chart, kRouteSlots> RouteCharts;  // the chart of each route slot
    Chart PlanChart;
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
};

}  // namespace vp
