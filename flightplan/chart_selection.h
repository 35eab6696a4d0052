// SPDX-License-Identifier: GPL-3.0-or-later
// The engine half of the route page's chart tree: the catalogue around the plan's airports or
// the map view, the previews of clicked charts and legs, and "Select", which takes a chart into
// its route slot and with it, where the chart belongs elsewhere, a new departure or destination
// airport with its runways. The window shows the tree and the pages and forwards clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "charts/chart_tree.h"
#include "core/store/data_store.h"
#include "flightplan/plan_state.h"
#include "flightplan/route_choices.h"

namespace vp {

inline constexpr const char* kSelectEnRouteChartText = "Please select a particular EnRoute Chart!";

struct ChartSelectionServices {
    AirportLabelFn Label;
    // The ATC page takes the published frequencies of the departure (true) or destination.
    std::function<void(bool departure)> TakeFrequencies;
    // The pilot's coordinate format (LatLonMinDegree not 0), read when a question names an
    // airport's position.
    std::function<bool()> DegreesAndMinutes;
};

template <HooksOf<ChartSelectionServices> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Label", h.Label);
    visit("TakeFrequencies", h.TakeFrequencies);
    visit("DegreesAndMinutes", h.DegreesAndMinutes);
}
VP_HOOKS_LISTED(ChartSelectionServices, 3);

// What a tree click asks of the window.
struct TreeClickOutcome {
    int RouteTab = -1;  // the route tab to show; -1 keeps the tab
    bool SelectEnabled = false;
    bool Repaint = false;
};

// What taking a chart changed.
struct ChartTaken {
    bool Taken = false;
    int RouteTab = -1;
    bool FitMap = false;           // both airports became known: fit the map to them once
    bool ClearChartCache = false;  // the airport the drawn candidates hang on changed
};

// True when the new airport may replace the current one: the current one has none, both are one
// airport, or (with ask) the user agrees.
bool ConfirmAirportReplace(const AirportRecord& current, const AirportRecord& replacement, bool ask,
                           const AirportLabelFn& label, bool degreesAndMinutes);
std::string AirportReplaceQuestion(const AirportRecord& current, const AirportRecord& replacement,
                                   const AirportLabelFn& label, bool degreesAndMinutes);

class PlanChartSelection {
  public:
    PlanChartSelection(PlanState& plans, const DataStore& store, ChartSelectionServices services);

    TreeModel& Tree() { return tree_; }
    const TreeModel& Tree() const { return tree_; }
    const TreeAirportList& Airports() const { return airports_; }
    // The hooks the selection and its tree run (the check of the wiring reads them).
    ChartSelectionServices& Services() { return services_; }
    ChartTreeServices& TreeServices() { return treeServices_; }

    // The route slots' charts of a plan just read. A chart that cannot be read leaves its slot
    // reset (airports kept); the warning naming them, empty when all were read.
    std::string LoadSlotCharts(const AirportRecord& emptyAirport);

    // An empty tree with its airport list (a stored plan's tree is built afresh).
    void ClearTree();
    // The airports of the catalogue's charts inside the view (a new plan, "Refresh").
    void FillAllChartsTree(const ViewRect& view);
    // The tree around the plan's airports; quiet takes no frequencies and selects nothing.
    void BuildPlanChartTree(bool quiet);
    void Expand(TreeNodeId node);
    void Collapse(TreeNodeId node);
    TreeClickOutcome NodeClick(TreeNodeId node, bool previewCharts);
    // "Preview Charts" cleared: true when a preview was dropped.
    bool DropPreview();

    // "Select" for the selected node: a chart node takes its chart, a leg node also ticks its
    // leg in the slot's list.
    ChartTaken SelectClicked();
    // index is the chart node's catalogue slot; an airport node under a group (kind 5) stands
    // for its only en-route chart.
    ChartTaken ApplyChartSelection(int32_t index, int nodeKind, TreeNodeId node);

  private:
    ChartTaken TakeProcedureChart(int32_t index, int slot);
    ChartTaken TakeEnRouteChart(int32_t index, int nodeKind, TreeNodeId node);
    // A stored chart into chart; a file that cannot be read is reported and leaves it alone.
    bool ReadCatalogueChart(int32_t index, Chart& chart);
    bool ProcedureReplacesAirport(const Chart& chart, int slot) const;
    bool SetDepartureAirport(const Chart& chart, int slot, bool quiet);
    bool SetDestinationAirport(const Chart& chart, int slot);
    void SelectTreeLegInList(int32_t index, TreeNodeId legNode);
    void ExpandNode(TreeNodeId node);
    void ExpandAirportGroups(TreeNodeId root, const AirportRecord& airport, bool departure);
    // The program's own default (degrees and minutes) where no setting was wired.
    bool DegreesAndMinutes() const {
        return !services_.DegreesAndMinutes || services_.DegreesAndMinutes();
    }

    PlanState& plans_;
    const DataStore& store_;
    ChartSelectionServices services_;
    // The expansion of a chart node reads the chart's file from the store.
    ChartTreeServices treeServices_;
    TreeModel tree_;
    TreeAirportList airports_;
    bool quiet_ = false;  // the tree is built without taking frequencies
};

// The route tab of a tree group ("SIDs" 1 ...), and of a chart kind (SID 1, en route 2 ...).
int RouteTabOfGroup(const std::string& groupText);
int RouteTabOfKind(int kind);

}  // namespace vp
