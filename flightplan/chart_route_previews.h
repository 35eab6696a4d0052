// SPDX-License-Identifier: GPL-3.0-or-later
// What the open plan's route will be made of, drawn over the map before the plan is generated:
// the en-route chart, the procedure legs picked from the plan window's lists, the charts ATC may
// choose from and a "Vectors" label where radar vectors are a candidate.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "charts/chart_cache.h"
#include "charts/chart_draw_view.h"
#include "flightplan/flight_plan.h"

namespace vp {

inline constexpr Colour kRoutePreviewColor = MakeColour(0, 192, 0);
inline constexpr Colour kCandidateChartColor = MakeColour(0, 0, 192);
inline constexpr Colour kVectorsLineColor = MakeColour(0, 0, 255);
inline constexpr int kPreviewBoldWidth = 30;
inline constexpr int kPreviewThinWidth = 15;

using RouteChartArray = std::array<Chart, kRouteSlots>;
// A stored chart by its number; an empty chart when it cannot be read.
using CandidateChartLoader = std::function<const Chart&(int32_t chartNumber)>;

// Charts from the cache, read on first use without any message box (drawing never stops).
CandidateChartLoader CandidateLoaderOf(ChartCache& cache);

struct RoutePreviewInput {
    const RouteChartArray& RouteCharts;
    const FlightPlan& Plan;
    CandidateChartLoader Candidates;
    int32_t PreviewRoutes = 1;
    int32_t PreviewAtcRoutes = 0;
};

void DrawRoutePreviews(ChartDrawView& v, const RoutePreviewInput& in);
// Every selected candidate of a chart list (Id -1: the radar-vectors label of the slot).
void DrawListedCharts(ChartDrawView& v, const Table1<ChoiceEntry>& list,
                      const RoutePreviewInput& in, int slot);
// Every selected leg of a leg list with the legs it is chained to.
void DrawListedLegs(ChartDrawView& v, const Chart& chart, const Table1<ChoiceEntry>& list);
// The radar-vectors candidate of slot 1, 3 or 4, placed along the en-route chart's route leg.
void DrawVectorsLabel(ChartDrawView& v, int slot, const FlightPlan& plan,
                      const RouteChartArray& routeCharts);

}  // namespace vp
