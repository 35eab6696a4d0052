// The chart catalogue tree below a top-level airport node: the five groups "Departures to",
// "SIDs", "STARs", "Approaches" and "Arrivals from" with their charts, the content lines of a
// chart node, and the flight-plan variant of the airport level. Filled lazily: an airport or
// chart node carries one empty placeholder child until it is expanded.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/charts/chart_record.h"
#include "core/store/catalogue_tree.h"
#include "platform/hook_list.h"

namespace vp {

// Images of content lines.
inline constexpr int32_t kImageRouteLine = 8;
inline constexpr int32_t kImageContentFirst = 9;
inline constexpr int32_t kImageContentSecond = 10;
inline constexpr int32_t kIdentsPerRouteLine = 5;

// What the tree needs from its neighbours.
struct ChartTreeServices {
    AirportLabelFn Label;
    // Reads the chart of a catalogue slot (the store's LoadChart); false leaves it empty.
    std::function<bool(int32_t fileNumber, Chart& chart)> LoadChart;
};

template <HooksOf<ChartTreeServices> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Label", h.Label);
    visit("LoadChart", h.LoadChart);
}
VP_HOOKS_LISTED(ChartTreeServices, 2);

// After the window removed the placeholder: an airport node gets its groups, a chart node its
// content lines (read from its file); other nodes nothing.
void ExpandChartTreeNode(TreeModel& tree, const TreeAirportList& treeAirports, TreeNodeId node,
                         const Table1<ChartHeader>& catalogue, const ChartTreeServices& services);
void FillAirportChartNodes(TreeModel& tree, const TreeAirportList& treeAirports, TreeNodeId node,
                           const Table1<ChartHeader>& catalogue, const AirportLabelFn& label);

void AddDeparturesToNode(TreeModel& tree, TreeAirportList& scratchAirports, TreeNodeId node,
                         const Table1<ChartHeader>& catalogue, const AirportRecord& airport,
                         const AirportLabelFn& label);
void AddSidsNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                 const AirportRecord& airport);
void AddStarsNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                  const AirportRecord& airport);
void AddApproachesNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                       const AirportRecord& airport);
void AddArrivalsFromNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                         const AirportRecord& airport, const AirportLabelFn& label);

// The content lines of a chart node from the chart itself.
void AddChartContentNodes(TreeModel& tree, TreeNodeId node, const Chart& chart);

// A top-level node with its placeholder gets "Departures to" and "Arrivals from" of the plan
// catalogue.
void ExpandPlanTreeNode(TreeModel& tree, TreeAirportList& scratchAirports,
                        const TreeAirportList& treeAirports, TreeNodeId node,
                        const Table1<ChartHeader>& planCatalogue, const AirportLabelFn& label);

// The airport index a node's tag holds; 0 with a message when it holds none.
int32_t TagToAirportIndex(const std::string& tag);

// The catalogue slot a chart node's tag holds; 0 when it holds none.
int32_t TagToSlot(const std::string& tag);

}  // namespace vp
