// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/chart_selection.h"

#include <array>
#include <filesystem>

#include "charts/chart_files.h"
#include "charts/chart_upkeep.h"
#include "charts/file_chart_model.h"
#include "core/geo/geodesy.h"
#include "core/store/store_paths.h"
#include "core/text/text_formats.h"
#include "flightplan/plan_defaults.h"
#include "platform/message_service.h"
#include "platform/message_text.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Keeps the plan window's chart tree in step with the plan and moves charts picked in the tree
// into the route's slots. A click goes through NodeClick, which chooses the tab and loads the
// preview; SelectClicked then takes the chart through ApplyChartSelection, which splits into the
// en-route and the procedure path. Both paths read the chart and ask about replaced airports
// before they change the plan, then set the airports, which rebuilds the tree and resets slots
// that no longer fit. Plan, slot charts and preview live in the shared plan state, while catalogue
// entries are addressed by 1-based index.
constexpr int kGroupLevel = 2, kChartLevel = 3, kLegLevel = 4;
// Marks an airport listed under a group and is not a count of steps from the root: NodeClick finds
// the group as this node's direct parent.
constexpr int kOtherAirportLevel = 5;

struct GroupTab {
    const char* Text;
    int Tab;
};
// Matched by exact text against the group nodes, so a text changed here must change in the tree as
// well.
constexpr std::array<GroupTab, 5> kGroupTabs = {{{kDeparturesToText, kSlotDeparture},
                                                 {"SIDs", kSlotSid},
                                                 {"STARs", kSlotStar},
                                                 {"Approaches", kSlotApproach},
                                                 {kArrivalsFromText, kSlotDestination}}};

// The slot a chart kind goes into; 0 for kinds without one.
int SlotOfKind(int kind) {
    switch (kind) {
        case kChartSid:
            return kSlotSid;
        case kChartEnRoute:
            return kSlotEnRoute;
        case kChartStar:
            return kSlotStar;
        case kChartApproach:
            return kSlotApproach;
        default:
            return 0;
    }
}

// An airport without a name counts as not set; the whole selection logic uses this test for a
// missing departure or destination.
bool HasName(const AirportRecord& a) {
    return !a.Name.empty();
}

// Same airport by the store's key (name, code, position) or by the scenery's test.
bool OneAirport(const AirportRecord& a, const AirportRecord& b) {
    return SameAirportRecord(a, b) || IsSameAirport(a, b);
}

// Longitude is written before latitude.
std::string Located(const AirportRecord& a, const AirportLabelFn& label, bool degreesAndMinutes) {
    return "'" + label(a.Name, a.Icao) + "' at [" + FormatLon(a.Lon, 0, degreesAndMinutes) + ", " +
           FormatLat(a.Lat, 0, degreesAndMinutes) + "]";
}

void RemoveChildrenExcept(TreeModel& tree, TreeNodeId parent,
                          std::initializer_list<std::string> keep) {
    // Works on a copy of the child list, because Remove changes the tree during the loop.
    const std::vector<TreeNodeId> children = tree.Children(parent);
    for (TreeNodeId child : children) {
        bool kept = false;
        for (const std::string& text : keep) kept = kept || tree.Node(child).Text == text;
        if (!kept) tree.Remove(child);
    }
}

}  // namespace

// A text outside the table falls back to the departure tab.
int RouteTabOfGroup(const std::string& groupText) {
    for (const GroupTab& g : kGroupTabs)
        if (groupText == g.Text) return g.Tab;
    return kSlotDeparture;
}

int RouteTabOfKind(int kind) {
    return SlotOfKind(kind);
}

std::string AirportReplaceQuestion(const AirportRecord& current, const AirportRecord& replacement,
                                   const AirportLabelFn& label, bool degreesAndMinutes) {
    return "Do you really want to replace Airport\r\n\t" +
           Located(current, label, degreesAndMinutes) + "\r\nwith Airport \r\n\t" +
           Located(replacement, label, degreesAndMinutes) + "\r\n";
}

bool ConfirmAirportReplace(const AirportRecord& current, const AirportRecord& replacement, bool ask,
                           const AirportLabelFn& label, bool degreesAndMinutes) {
    if (!HasName(current)) return true;
    if (OneAirport(current, replacement)) return true;
    // Without permission to ask, a real change of airport is refused, not made silently. An unset
    // or identical airport has already been accepted above.
    if (!ask) return false;
    return ShowMessage(AirportReplaceQuestion(current, replacement, label, degreesAndMinutes),
                       MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok;
}

// Both callbacks capture this object's address, so a copied or moved selection would still call
// into the old one.
PlanChartSelection::PlanChartSelection(PlanState& plans, const DataStore& store,
                                       ChartSelectionServices services)
    : plans_(plans), store_(store), services_(std::move(services)) {
    treeServices_.Label = [this](const std::string& name, const std::string& icao) {
        return services_.Label(name, icao);
    };
    treeServices_.LoadChart = [this](int32_t n, Chart& c) { return LoadChart(store_, n, c); };
}

// Returns the warning text for the caller to show, or an empty string when every stored chart was
// loaded. Slots without a stored chart are skipped and their loaded chart is left as it is.
std::string PlanChartSelection::LoadSlotCharts(const AirportRecord& emptyAirport) {
    PlanRoute& route = plans_.CurrentPlan.Route;
    const Table1<ChartHeader>& catalogue = store_.ChartCatalog;
    std::string missing;
    for (int k = 0; k < kRouteSlots; ++k) {
        // A copy, because the reset below works on the route that holds this header and the name
        // is still needed for the warning.
        const ChartHeader header = route.SlotChart[static_cast<size_t>(k)];
        if (header.Kind <= 0 || header.Number == 0) continue;
        // The plan's chart number is looked up afresh and the file number comes from the catalogue
        // entry found, so the plan's own file number is not relied on.
        const int32_t index = LookupCatalogNumber(catalogue, header.Number);
        Chart chart;
        if (index > 0 &&
            LoadChart(store_, catalogue[static_cast<size_t>(index)].FileNumber, chart)) {
            plans_.RouteCharts[static_cast<size_t>(k)] = std::move(chart);
            continue;
        }
        // The plan keeps its airports: the other slots still hang on them.
        ClearChart(plans_.RouteCharts[static_cast<size_t>(k)]);
        ResetRouteSlot(route, plans_, k, emptyAirport);
        missing += "\r\n\t'" + header.Name + "'";
    }
    if (missing.empty()) return {};
    return "Warning: The following Charts are not available anymore:" + missing +
           "\r\nPlease replace them.";
}

// The airport list is filled together with the tree's airport nodes, so both are emptied together.
void PlanChartSelection::ClearTree() {
    tree_.Clear();
    airports_.Reset();
}

void PlanChartSelection::FillAllChartsTree(const ViewRect& view) {
    tree_.Clear();
    airports_.Reset();
    const PlanRoute& route = plans_.CurrentPlan.Route;
    ListCataloguesInArea(tree_, store_.ChartCatalog, airports_, view, route.Departure,
                         route.Destination, true, kCatalogueItemWord, services_.Label);
}

void PlanChartSelection::ExpandNode(TreeNodeId node) {
    if (!tree_.Exists(node)) return;
    // Children are built on first opening. The placeholder has to go first; otherwise it would
    // stay among the real children and the node would be filled again next time.
    if (tree_.HasPlaceholder(node)) {
        tree_.Remove(tree_.Children(node).front());
        ExpandChartTreeNode(tree_, airports_, node, store_.ChartCatalog, TreeServices());
    }
    tree_.Node(node).Expanded = true;
}

void PlanChartSelection::Expand(TreeNodeId node) {
    ExpandNode(node);
}

void PlanChartSelection::Collapse(TreeNodeId node) {
    // The children stay in the tree, so opening the node again does not rebuild them.
    if (tree_.Exists(node)) tree_.Node(node).Expanded = false;
}

// Fills an airport root that still has its placeholder with the groups of one side, departure or
// destination. A root filled earlier is not rebuilt; it only loses the groups that do not belong
// to that side.
void PlanChartSelection::ExpandAirportGroups(TreeNodeId root, const AirportRecord& airport,
                                             bool departure) {
    const Table1<ChartHeader>& catalogue = store_.ChartCatalog;
    if (tree_.HasPlaceholder(root)) {
        tree_.Remove(tree_.Children(root).front());
        // Sorting is switched off before the groups are added, so they stay in the order of the
        // calls below.
        tree_.SetSorted(root, false);
        if (departure) {
            // The call needs an airport list to fill; this one is thrown away, so the airports
            // under the group do not enter airports_.
            TreeAirportList scratch;
            AddDeparturesToNode(tree_, scratch, root, catalogue, airport, services_.Label);
            AddSidsNode(tree_, root, catalogue, airport);
        } else {
            AddArrivalsFromNode(tree_, root, catalogue, airport, services_.Label);
            AddStarsNode(tree_, root, catalogue, airport);
            AddApproachesNode(tree_, root, catalogue, airport);
        }
        tree_.Node(root).Expanded = true;
    } else if (departure) {
        RemoveChildrenExcept(tree_, root, {"SIDs", kDeparturesToText, ""});
    } else {
        RemoveChildrenExcept(tree_, root, {kArrivalsFromText, "STARs", "Approaches", ""});
    }
    // The callback is optional, and quiet_ is set by BuildPlanChartTree for the length of its two
    // calls here.
    if (services_.TakeFrequencies && !quiet_) services_.TakeFrequencies(departure);
}

// Makes sure that the plan's airports have their roots and groups, then settles the selection. A
// quiet call stops after the roots: it reports no frequencies, removes no other airports and
// selects nothing.
void PlanChartSelection::BuildPlanChartTree(bool quiet) {
    const PlanRoute& route = plans_.CurrentPlan.Route;
    if (!HasName(route.Departure) && !HasName(route.Destination)) return;
    // Read before the tree is changed, since the groups removed below may contain the selected
    // node.
    const TreeNodeId selected = tree_.Selected();
    const std::string depLabel =
        HasName(route.Departure) ? services_.Label(route.Departure.Name, route.Departure.Icao) : "";
    const std::string destLabel =
        HasName(route.Destination) ? services_.Label(route.Destination.Name, route.Destination.Icao)
                                   : "";
    quiet_ = quiet;
    if (HasName(route.Departure)) {
        const TreeNodeId root =
            FindOrAddAirportRootNode(tree_, airports_, route.Departure, services_.Label);
        ExpandAirportGroups(root, route.Departure, true);
    }
    if (HasName(route.Destination)) {
        const TreeNodeId root =
            FindOrAddAirportRootNode(tree_, airports_, route.Destination, services_.Label);
        ExpandAirportGroups(root, route.Destination, false);
    }
    quiet_ = false;
    if (quiet) return;
    // With a selection that survived, the tree is cut down to the plan's own airports. Otherwise
    // the code below opens the way to the plan's en-route chart.
    if (selected != 0 && tree_.Exists(selected)) {
        const std::vector<TreeNodeId> roots = tree_.Children(kTreeTop);
        for (TreeNodeId root : roots) {
            const std::string& text = tree_.Node(root).Text;
            if (text != depLabel && text != destLabel && !text.empty()) tree_.Remove(root);
        }
        // Tested again because the selected node may have stood under one of the roots just
        // removed.
        if (tree_.Exists(selected)) tree_.Select(selected);
        return;
    }
    // The way from departure to destination needs both airports.
    if (depLabel.empty() || destLabel.empty()) return;
    const TreeNodeId depRoot =
        FindOrAddAirportRootNode(tree_, airports_, route.Departure, services_.Label);
    const TreeNodeId group = FindOrAddTreeNode(tree_, depRoot, kDeparturesToText,
                                               ChartGroupInfo(kChartEnRoute, 2).Image);
    const TreeNodeId other = FindOrAddAirportChildNode(tree_, airports_, group, route.Destination,
                                                       kImageArrivalsFrom, services_.Label);
    ExpandNode(other);
    const int32_t enRoute = route.SlotChart[kSlotEnRoute].FileNumber;
    for (TreeNodeId chart : tree_.Children(other)) {
        if (TagToSlot(tree_.Node(chart).Tag) != enRoute) continue;
        tree_.Select(chart);
        ExpandNode(chart);
        // ExpandNode may have changed the tree, so the loop must end here and not go on over the
        // children.
        break;
    }
}

// Selects the node and reports the tab to show, whether the select button applies and whether the
// map needs a repaint. The plan's route is left alone; only the preview state changes, and only
// when previews are on.
TreeClickOutcome PlanChartSelection::NodeClick(TreeNodeId node, bool previewCharts) {
    TreeClickOutcome out;
    if (!tree_.Exists(node)) return out;
    tree_.Select(node);
    const int depth = TreeNodeDepth(tree_, node);
    TreeNodeId chartNode = 0;
    switch (depth) {
        case kGroupLevel:
            out.RouteTab = RouteTabOfGroup(tree_.Node(node).Text);
            break;
        case kChartLevel:
        case kLegLevel: {
            // A leg node stands directly under its chart, so the chart's tag is read from the
            // parent.
            chartNode = depth == kChartLevel ? node : tree_.Parent(node);
            const int32_t index = TagToSlot(tree_.Node(chartNode).Tag);
            const bool listed = index >= 1 && index <= store_.ChartCatalog.UpperBound();
            out.RouteTab =
                listed ? RouteTabOfKind(store_.ChartCatalog[static_cast<size_t>(index)].Kind) : 0;
            out.SelectEnabled = true;
            break;
        }
        case kOtherAirportLevel:
            // An airport under the departures group is a possible destination, so it leads to the
            // destination tab; under the other group it is a possible departure.
            out.RouteTab = tree_.Node(tree_.Parent(node)).Text == kDeparturesToText
                               ? kSlotDestination
                               : kSlotDeparture;
            break;
        default:
            break;
    }
    if (!previewCharts) return out;
    // A click on anything but a chart or a leg takes the preview away, with a repaint only if
    // there was one.
    if (chartNode == 0) {
        out.Repaint = DropPreview();
        return out;
    }
    const int32_t index = TagToSlot(tree_.Node(chartNode).Tag);
    // Leg 0 stands for a click on the chart itself.
    plans_.PreviewLeg = depth == kChartLevel ? 0 : TagToSlot(tree_.Node(node).Tag);
    if (index == plans_.PreviewChartIndex) {
        // The chart is already loaded, so only another leg needs a repaint. After leg 3, a click
        // on leg 5 repaints and a second click on leg 5 does not.
        out.Repaint = plans_.PreviewLeg != plans_.PreviewLastLeg;
    } else {
        // For an index outside the catalogue this stays empty and replaces the old preview, so the
        // former chart does not linger under a new selection.
        Chart chart;
        if (index >= 1 && index <= store_.ChartCatalog.UpperBound())
            LoadChart(store_, store_.ChartCatalog[static_cast<size_t>(index)].FileNumber, chart);
        plans_.PreviewChart = std::move(chart);
        plans_.PreviewChartIndex = index;
        out.Repaint = true;
    }
    // Remembered also for a chart just loaded, so the same leg clicked again does not repaint.
    plans_.PreviewLastLeg = plans_.PreviewLeg;
    return out;
}

// Index 0 means that no preview is loaded. The result tells the caller whether there was something
// to erase.
bool PlanChartSelection::DropPreview() {
    if (plans_.PreviewChartIndex == 0) return false;
    ClearChart(plans_.PreviewChart);
    plans_.PreviewChartIndex = 0;
    return true;
}

ChartTaken PlanChartSelection::SelectClicked() {
    const TreeNodeId node = tree_.Selected();
    if (node == 0) return {};
    const int depth = TreeNodeDepth(tree_, node);
    // Held at -1 while slots and lists change. No path returns before it is set back to 0, and an
    // early return added in between would leave it set.
    plans_.ListUpdateGuard = -1;
    ChartTaken taken;
    if (depth == kChartLevel) {
        taken = ApplyChartSelection(TagToSlot(tree_.Node(node).Tag), kChartLevel, node);
        plans_.PreviewLeg = 0;
    } else if (depth == kLegLevel) {
        const TreeNodeId chart = tree_.Parent(node);
        const int32_t index = TagToSlot(tree_.Node(chart).Tag);
        // The whole chart is taken first, because SelectTreeLegInList looks the leg up in the
        // slot's chart. If the user declines the chart, the leg is not touched.
        taken = ApplyChartSelection(index, kChartLevel, chart);
        if (taken.Taken) SelectTreeLegInList(index, node);
    }
    plans_.ListUpdateGuard = 0;
    return taken;
}

ChartTaken PlanChartSelection::ApplyChartSelection(int32_t index, int nodeKind, TreeNodeId node) {
    const Table1<ChartHeader>& catalogue = store_.ChartCatalog;
    const PlanRoute& route = plans_.CurrentPlan.Route;
    // Must be read before the chart is taken, since route refers to the live plan. With only a
    // departure set, an approach chart that brings the destination turns FitMap on; the next chart
    // leaves it off.
    const bool hadBoth = HasName(route.Departure) && HasName(route.Destination);
    const int kind = index >= 1 && index <= catalogue.UpperBound()
                         ? catalogue[static_cast<size_t>(index)].Kind
                         : 0;
    ChartTaken taken;
    // En-route charts have a slot too, so this test must come before the general one. An airport
    // node goes the same way whatever its index says.
    if (kind == kChartEnRoute || nodeKind == kOtherAirportLevel)
        taken = TakeEnRouteChart(index, nodeKind, node);
    else if (SlotOfKind(kind) != 0)
        taken = TakeProcedureChart(index, SlotOfKind(kind));
    taken.FitMap = !hadBoth && HasName(route.Departure) && HasName(route.Destination);
    return taken;
}

// An index outside the catalogue fails without a message, a missing file with a warning. Callers
// read the chart before touching the plan, so a failure leaves the plan as it was.
bool PlanChartSelection::ReadCatalogueChart(int32_t index, Chart& chart) {
    const Table1<ChartHeader>& catalogue = store_.ChartCatalog;
    if (index < 1 || index > catalogue.UpperBound()) return false;
    const int32_t file = catalogue[static_cast<size_t>(index)].FileNumber;
    const auto path = NumberedFilePath(store_.HomeFolder, CatalogueKind::Charts, file, false);
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ShowMessage(MissingChartFileText(MessagePath(path)), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // A damaged file is reported by the reader itself.
    return LoadChart(store_, file, chart);
}

// Must use the same tests as SetDepartureAirport and SetDestinationAirport; otherwise the user
// would be asked about a change that does not happen, or not asked about one that does. A STAR
// only has to lie in range of the destination, the other charts must match the airport.
bool PlanChartSelection::ProcedureReplacesAirport(const Chart& chart, int slot) const {
    const PlanRoute& route = plans_.CurrentPlan.Route;
    if (slot == kSlotSid) return !SameAirportRecord(chart.DepAirport, route.Departure);
    if (slot == kSlotStar)
        return !AirportInRange(static_cast<float>(chart.DestAirport.Lon),
                               static_cast<float>(chart.DestAirport.Lat), route.Destination);
    return !SameAirportRecord(chart.DestAirport, route.Destination);
}

ChartTaken PlanChartSelection::TakeProcedureChart(int32_t index, int slot) {
    Chart chart;
    if (!ReadCatalogueChart(index, chart)) return {};
    PlanRoute& route = plans_.CurrentPlan.Route;
    // While the en-route chart still joins the plan's airport, replacing it needs a yes.
    if (route.SlotChart[kSlotEnRoute].Kind > 0 && ProcedureReplacesAirport(chart, slot)) {
        const AirportRecord& current = slot == kSlotSid ? route.Departure : route.Destination;
        const AirportRecord& next = slot == kSlotSid ? chart.DepAirport : chart.DestAirport;
        if (!ConfirmAirportReplace(current, next, true, services_.Label, DegreesAndMinutes()))
            return {};
    }
    const ChartHeader& entry = store_.ChartCatalog[static_cast<size_t>(index)];
    // Moved only after the question, because next refers into this chart. From here on the slot's
    // copy is the one to use.
    plans_.RouteCharts[static_cast<size_t>(slot)] = std::move(chart);
    route.SlotChart[static_cast<size_t>(slot)] = entry;
    route.SlotMode[static_cast<size_t>(slot)] = kSlotModeList;
    ChartTaken taken{true, slot, false, false};
    const Chart& takenChart = plans_.RouteCharts[static_cast<size_t>(slot)];
    switch (slot) {
        case kSlotSid:
            route.SidChart = entry.Number;
            // The chosen legs are numbered by the previous chart, so they are dropped along with
            // it; the STAR and approach lists are treated alike.
            route.SidLegs.Reset();
            SetDepartureAirport(takenChart, slot, false);
            break;
        case kSlotStar:
            route.StarChart = entry.Number;
            route.StarLegs.Reset();
            taken.ClearChartCache = SetDestinationAirport(takenChart, slot);
            break;
        default:
            route.ApproachChart = entry.Number;
            route.ApproachTransitions.Reset();
            // The result is not needed: SetDestinationAirport returns true for the STAR slot only.
            SetDestinationAirport(takenChart, slot);
            break;
    }
    return taken;
}

ChartTaken PlanChartSelection::TakeEnRouteChart(int32_t index, int nodeKind, TreeNodeId node) {
    if (nodeKind == kOtherAirportLevel) {
        // An airport node can stand for a chart only when it has exactly one child. With none or
        // several the index becomes 0 and the user is told to select a chart.
        const bool single = tree_.Exists(node) && tree_.Children(node).size() == 1;
        index = single ? TagToSlot(tree_.Node(tree_.Children(node).front()).Tag) : 0;
    } else if (nodeKind != kChartLevel) {
        index = 0;
    }
    if (index < 1) {
        ShowMessage(kSelectEnRouteChartText, MsgButtons::Ok, MsgIcon::Warning);
        return {};
    }
    Chart chart;
    if (!ReadCatalogueChart(index, chart)) return {};
    PlanRoute& route = plans_.CurrentPlan.Route;
    const bool dm = DegreesAndMinutes();
    // Both questions come before the first change, so Cancel on the second one leaves the
    // departure unchanged too.
    if (!ConfirmAirportReplace(route.Departure, chart.DepAirport, true, services_.Label, dm))
        return {};
    if (!ConfirmAirportReplace(route.Destination, chart.DestAirport, true, services_.Label, dm))
        return {};
    plans_.RouteCharts[kSlotEnRoute] = std::move(chart);
    route.SlotChart[kSlotEnRoute] = store_.ChartCatalog[static_cast<size_t>(index)];
    const Chart& taken = plans_.RouteCharts[kSlotEnRoute];
    const bool depChanged = SetDepartureAirport(taken, kSlotEnRoute, true);
    // Both calls are statements of their own, because inside the || below a changed departure
    // would keep the destination from being set.
    const bool destChanged = SetDestinationAirport(taken, kSlotEnRoute);
    return {true, kSlotEnRoute, false, depChanged || destChanged};
}

// Takes over the chart's departure with its runways and rebuilds the tree. When the airport is
// already the plan's, the runway choices and slot mode stay as the user left them.
bool PlanChartSelection::SetDepartureAirport(const Chart& chart, int slot, bool quiet) {
    PlanRoute& route = plans_.CurrentPlan.Route;
    if (SameAirportRecord(chart.DepAirport, route.Departure)) return false;
    RebuildRunwayChoices(route.DepRunways, route.DepRunwayChosen, chart.DepRunways,
                         RunwayMinimumFeet(plans_.CurrentPlan.Airplane.MinTakeoffRunway));
    // Must be set before the tree is rebuilt, which reads the airports from the route.
    route.Departure = chart.DepAirport;
    route.SlotMode[kSlotDeparture] = kSlotModeAtc;
    BuildPlanChartTree(quiet);
    // Only an en-route chart resets the SID. If the SID itself brought the new departure, this
    // would throw away the chart just taken.
    if (slot == kSlotEnRoute) ResetSidSlot(route, plans_);
    return slot == kSlotEnRoute;
}

bool PlanChartSelection::SetDestinationAirport(const Chart& chart, int slot) {
    PlanRoute& route = plans_.CurrentPlan.Route;
    const AirportRecord& next = chart.DestAirport;
    // A STAR in range of the present destination keeps it, so its own airport is not taken over;
    // other kinds need the same airport record.
    const bool kept = chart.Header.Kind == kChartStar
                          ? AirportInRange(static_cast<float>(next.Lon),
                                           static_cast<float>(next.Lat), route.Destination)
                          : SameAirportRecord(next, route.Destination);
    if (kept) return false;
    RebuildRunwayChoices(route.DestRunways, route.DestRunwayChosen, chart.DestRunways,
                         RunwayMinimumFeet(plans_.CurrentPlan.Airplane.MinLandingRunway));
    route.Destination = next;
    route.SlotMode[kSlotDestination] = kSlotModeAtc;
    BuildPlanChartTree(false);
    // The slots that did not bring the new airport are reset: a STAR clears the approach, an
    // approach clears the STAR and an en-route chart clears both. The slot just filled is left
    // alone.
    if (slot == kSlotStar || slot == kSlotEnRoute) ResetApproachSlot(route, plans_);
    if (slot == kSlotApproach || slot == kSlotEnRoute) ResetStarSlot(route, plans_);
    return slot == kSlotStar;
}

// Marks the clicked leg as chosen in the route's list for its chart kind. The chart must already
// be in its slot, as SelectClicked ensures, because the leg number is checked against that chart.
void PlanChartSelection::SelectTreeLegInList(int32_t index, TreeNodeId legNode) {
    const Table1<ChartHeader>& catalogue = store_.ChartCatalog;
    // Taking the chart may have rebuilt the tree and removed the leg's node.
    if (index < 1 || index > catalogue.UpperBound() || !tree_.Exists(legNode)) return;
    const int kind = catalogue[static_cast<size_t>(index)].Kind;
    const int slot = SlotOfKind(kind);
    PlanRoute& route = plans_.CurrentPlan.Route;
    const Chart& chart = plans_.RouteCharts[static_cast<size_t>(slot)];
    const int32_t leg = TagToSlot(tree_.Node(legNode).Tag);
    if (leg < 1 || leg > chart.Legs.UpperBound()) return;
    const int32_t legType = chart.Legs[static_cast<size_t>(leg)].LegType;
    switch (kind) {
        case kChartSid: {
            // These items are local and vanish at the end of the case; what lasts is the choice
            // recorded in the route's leg list.
            SidLegItems items = FillSidLegLists(route.SidLegs, chart);
            ChoiceItems& box = legType == kLegRunwayDeparture ? items.Runways : items.Transitions;
            SelectChoiceById(box, route.SidLegs, leg);
            break;
        }
        case kChartStar: {
            StarLegItems items = FillStarLegLists(route.StarLegs, chart);
            if (legType == kLegStarTransition) {
                SelectChoiceById(items.Transitions, route.StarLegs, leg);
            } else if (legType == kLegStarMain) {
                // A main leg can stand in either list, with its number negated among the vias to
                // tell the two apart. For leg 4, the node with the first-content image selects 4
                // in the transitions, any other image selects -4 in the vias.
                if (NodeImageKind(tree_.Node(legNode).Image) == kImageContentFirst)
                    SelectChoiceById(items.Transitions, route.StarLegs, leg);
                else
                    SelectChoiceById(items.Vias, route.StarLegs, -leg);
            } else if (legType == kLegStarVia) {
                SelectChoiceById(items.Vias, route.StarLegs, leg);
            }
            break;
        }
        case kChartApproach: {
            ChoiceItems items = FillApproachTransitionList(route.ApproachTransitions, chart);
            SelectChoiceById(items, route.ApproachTransitions, leg);
            break;
        }
        // Legs of an en-route chart end here, as they have no list to choose from.
        default:
            break;
    }
}

}  // namespace vp
