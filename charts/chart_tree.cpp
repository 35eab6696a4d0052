// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_tree.h"

#include <cmath>

#include "charts/chart_lookups.h"
#include "core/charts/chart_record.h"
#include "core/store/number_text.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// Fills the chart tree step by step as nodes are expanded. An airport node gets its groups, each
// made first, filled from the catalogue and, for SIDs, STARs and approaches, removed again if no
// chart matched; a chart node gets lines describing the legs of its chart. Nodes carry their
// number as text in the tag: an airport index, a catalogue slot or a leg index, depending on the
// level. Expanding a node reads that tag back, so a chart's tag is good only as long as the
// catalogue keeps its slot order.
TreeNodeId AddChartNode(TreeModel& tree, TreeNodeId parent, const ChartHeader& entry,
                        int32_t slot) {
    const TreeNodeId node =
        tree.Add(parent, entry.Name, ChartGroupInfo(entry.Kind, 3).Image, std::to_string(slot));
    tree.AddPlaceholder(node);
    return node;
}

// Charts inside a group are sorted, while the airport node above is set unsorted so that the
// groups keep the order in which they are added.
TreeNodeId AddGroup(TreeModel& tree, TreeNodeId airportNode, int kind, int mode) {
    const ChartGroup group = ChartGroupInfo(kind, mode);
    const TreeNodeId node = tree.Add(airportNode, group.Name, group.Image);
    tree.SetSorted(node, true);
    return node;
}

// Call it after the group has been filled; a group still without children then disappears from the
// tree.
void DropIfEmpty(TreeModel& tree, TreeNodeId group) {
    if (tree.Children(group).empty()) tree.Remove(group);
}

bool DepartsFrom(const ChartHeader& h, const AirportRecord& a) {
    return SameAirport(h.DepName, h.DepIcao, h.DepLon, h.DepLat, a);
}
bool ArrivesAt(const ChartHeader& h, const AirportRecord& a) {
    return SameAirport(h.DestName, h.DestIcao, h.DestLon, h.DestLat, a);
}

// A group whose charts hang directly below it.
void AddDirectGroup(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                    int kind, bool (*takes)(const ChartHeader&, const AirportRecord&),
                    const AirportRecord& airport) {
    // The predicate decides which end of the chart must match the airport, so one loop serves
    // SIDs, STARs and approaches.
    const TreeNodeId group = AddGroup(tree, node, kind, 3);
    // Slots count from 1, which leaves 0 free to mean "no slot" in TagToSlot.
    for (int32_t i = 1; i <= catalogue.UpperBound(); ++i) {
        if (catalogue[i].Kind == kind && takes(catalogue[i], airport))
            AddChartNode(tree, group, catalogue[i], i);
    }
    DropIfEmpty(tree, group);
}

// ---- content lines ----

bool LegListed(const Chart& chart, int32_t leg) {
    // A leg without segments counts as not listed. The bounds are tested first, because the last
    // test already reads the leg.
    return leg >= 1 && leg <= chart.Legs.UpperBound() && chart.Legs[leg].Segments.UpperBound() >= 1;
}

// Null stands for an index outside 1 to the upper bound, so a stored 0 simply means no waypoint to
// the callers.
const ChartWaypoint* Waypoint(const Chart& chart, int32_t index) {
    if (index < 1 || index > chart.Waypoints.UpperBound()) return nullptr;
    return &chart.Waypoints[index];
}

// Two lookups, each with its own check: the position inside the leg yields an index into the
// chart's segment pool, and that index may itself be out of range.
const ChartSegment* SegmentAt(const Chart& chart, const ChartLeg& leg, int32_t position) {
    if (position < 1 || position > leg.Segments.UpperBound()) return nullptr;
    const int32_t s = leg.Segments[position];
    if (s < 1 || s > chart.Segments.UpperBound()) return nullptr;
    return &chart.Segments[s];
}

// Tag is the index of the leg the line stands for, written to the node as text.
struct Line {
    std::string Text;
    int32_t Image;
    int32_t Tag;
};

void AddLines(TreeModel& tree, TreeNodeId node, const std::vector<Line>& lines) {
    for (const Line& line : lines) tree.Add(node, line.Text, line.Image, std::to_string(line.Tag));
}

// Legs 2..n of a type, as lines.
void AddLegsOfType(const Chart& chart, std::initializer_list<int32_t> types, int32_t image,
                   const std::string& prefix, const std::string& suffix, std::vector<Line>& out,
                   int32_t firstLeg = 2) {
    // Starts at leg 2 by default because SidLines and StarLines place leg 1 themselves; starting
    // at 1 could list it twice.
    for (int32_t i = firstLeg; i <= chart.Legs.UpperBound(); ++i) {
        if (!LegListed(chart, i)) continue;
        const ChartLeg& leg = chart.Legs[i];
        // An empty type list accepts legs of any type, which ApproachLines relies on.
        bool wanted = types.size() == 0;
        for (int32_t t : types) wanted = wanted || leg.LegType == t;
        if (wanted) out.push_back({prefix + leg.DisplayName + suffix, image, i});
    }
}

std::vector<Line> SidLines(const Chart& chart) {
    std::vector<Line> lines;
    // Needs only that leg 1 exists, not that it has segments, since its identifier also prefixes
    // the runway lines. With identifier ABC1 a runway leg named RW09 reads "ABC1 RW09".
    const std::string mainIdent = chart.Legs.UpperBound() >= 1 ? chart.Legs[1].Ident : "";
    AddLegsOfType(chart, {kLegRunwayDeparture}, kImageContentFirst, mainIdent + " ", "", lines);
    if (LegListed(chart, 1)) lines.push_back({chart.Legs[1].DisplayName, kImageContentSecond, 1});
    AddLegsOfType(chart, {kLegSidMain, kLegSidTransition}, kImageContentSecond, "", "", lines);
    return lines;
}

// The to-fixes of the route leg's segments but the last, five to a line.
std::vector<Line> EnRouteLines(const Chart& chart) {
    std::vector<Line> lines;
    if (!LegListed(chart, kEnRouteRouteLeg)) return lines;
    const ChartLeg& route = chart.Legs[kEnRouteRouteLeg];
    // With one segment this is 0 and no line comes out at all.
    const int32_t shown = route.Segments.UpperBound() - 1;
    std::string text;
    for (int32_t j = 1; j <= shown; ++j) {
        const ChartSegment* s = SegmentAt(chart, route, j);
        const ChartWaypoint* w = s ? Waypoint(chart, s->ToFix) : nullptr;
        // A fix that cannot be found leaves an empty place between the separators instead of
        // shifting the others.
        text += w ? w->Ident : "";
        if (j < shown) text += " - ";
        // A line is closed after five fixes only if more follow. Seven segments show six fixes:
        // five on the first line, which ends in " - ", and the sixth on a second line starting
        // with " -> ". Six segments show five fixes on a single line.
        if (j % kIdentsPerRouteLine == 0 && j < shown) {
            lines.push_back({text, kImageRouteLine, kEnRouteRouteLeg});
            text = " -> ";
        }
    }
    if (shown >= 1) lines.push_back({text, kImageRouteLine, kEnRouteRouteLeg});
    return lines;
}

std::vector<Line> StarLines(const Chart& chart) {
    std::vector<Line> lines;
    if (LegListed(chart, 1)) lines.push_back({chart.Legs[1].DisplayName, kImageContentFirst, 1});
    AddLegsOfType(chart, {kLegStarTransition}, kImageContentFirst, "", "", lines);
    if (LegListed(chart, 1)) {
        // The last fix of leg 1 comes between the transitions and the via legs, and is left out
        // when LastFixOfLeg gives no index inside the waypoint pool.
        if (const ChartWaypoint* w = Waypoint(chart, LastFixOfLeg(chart, 1)))
            lines.push_back({w->DisplayName, kImageContentSecond, 1});
    }
    AddLegsOfType(chart, {kLegStarVia}, kImageContentSecond, "", "", lines);
    return lines;
}

std::vector<Line> ApproachLines(const Chart& chart) {
    std::vector<Line> lines;
    // Legs from 3 on are listed whatever their type, ahead of leg 2, which gets its own line with
    // the FAF mark.
    AddLegsOfType(chart, {}, kImageContentFirst, "", " (IAF)", lines, 3);
    if (LegListed(chart, 2))
        lines.push_back({chart.Legs[2].DisplayName + " (FAF)", kImageContentFirst, 2});
    // DestRunway is an index into the chart's own runway table; outside 1 to its upper bound the
    // runway line is left out. The line shares tag 2 with the FAF line.
    if (chart.DestRunway >= 1 && chart.DestRunway <= chart.DestRunways.UpperBound()) {
        lines.push_back(
            {"RWY " + chart.DestRunways[chart.DestRunway].Designator[0], kImageContentSecond, 2});
    }
    return lines;
}

}  // namespace

// Text that is no number gives 0. Other values are rounded, so "3.6" gives 4, and a negative
// number passes through; callers must therefore test the range before using it as an index.
int32_t TagToSlot(const std::string& tag) {
    double value = 0;
    if (!ParseNumberText(tag, &value)) return 0;
    return static_cast<int32_t>(std::lround(value));
}

// The message appears only for 0. A negative index is returned silently, which is why callers stop
// at anything not above 0.
int32_t TagToAirportIndex(const std::string& tag) {
    if (const int32_t index = TagToSlot(tag); index != 0) return index;
    ShowMessage("Selected Airport not found, Tag='" + tag + "'", MsgButtons::Ok, MsgIcon::Error);
    return 0;
}

void AddDeparturesToNode(TreeModel& tree, TreeAirportList& scratchAirports, TreeNodeId node,
                         const Table1<ChartHeader>& catalogue, const AirportRecord& airport,
                         const AirportLabelFn& label) {
    const OtherAirportGroup routes{GroupDirection::DeparturesTo, kChartEnRoute, kImageDeparturesTo,
                                   ChartGroupInfo(kChartEnRoute, 3).Image, true};
    AddOtherAirportGroup(tree, node, catalogue, scratchAirports, airport, routes, label);
}

void AddSidsNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                 const AirportRecord& airport) {
    AddDirectGroup(tree, node, catalogue, kChartSid, DepartsFrom, airport);
}

void AddStarsNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                  const AirportRecord& airport) {
    // A STAR may end at any airport close by, whatever its name.
    const auto nearby = [](const ChartHeader& h, const AirportRecord& a) {
        // Compares the position of the chart's destination alone, unlike DepartsFrom and
        // ArrivesAt, which also pass name and ICAO code.
        return AirportInRange(h.DestLon, h.DestLat, a);
    };
    // The lambda must stay without captures, or it no longer converts to the plain function
    // pointer AddDirectGroup takes.
    AddDirectGroup(tree, node, catalogue, kChartStar, nearby, airport);
}

void AddApproachesNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                       const AirportRecord& airport) {
    AddDirectGroup(tree, node, catalogue, kChartApproach, ArrivesAt, airport);
}

void AddArrivalsFromNode(TreeModel& tree, TreeNodeId node, const Table1<ChartHeader>& catalogue,
                         const AirportRecord& airport, const AirportLabelFn& label) {
    // This list lives only for the call, whereas AddDeparturesToNode works on one handed in by its
    // caller.
    TreeAirportList scratch;
    const OtherAirportGroup routes{GroupDirection::ArrivalsFrom, kChartEnRoute, kImageArrivalsFrom,
                                   ChartGroupInfo(kChartEnRoute, 3).Image, true};
    AddOtherAirportGroup(tree, node, catalogue, scratch, airport, routes, label);
}

void FillAirportChartNodes(TreeModel& tree, const TreeAirportList& treeAirports, TreeNodeId node,
                           const Table1<ChartHeader>& catalogue, const AirportLabelFn& label) {
    // With sorting off, the order of the five calls at the end is the order of the groups on
    // screen.
    tree.SetSorted(node, false);
    const int32_t a = TagToAirportIndex(tree.Node(node).Tag);
    if (a <= 0) return;
    // The node's own key when the list does not reach it.
    AirportRecord airport;
    if (a <= treeAirports.UpperBound()) {
        airport = treeAirports[a];
    } else if (tree.Node(node).Airport) {
        airport = *tree.Node(node).Airport;
    } else {
        return;
    }
    TreeAirportList scratch;
    AddDeparturesToNode(tree, scratch, node, catalogue, airport, label);
    AddSidsNode(tree, node, catalogue, airport);
    AddStarsNode(tree, node, catalogue, airport);
    AddApproachesNode(tree, node, catalogue, airport);
    AddArrivalsFromNode(tree, node, catalogue, airport, label);
}

void AddChartContentNodes(TreeModel& tree, TreeNodeId node, const Chart& chart) {
    // Sorting must be off here, since the order of the lines carries the meaning, such as the run
    // of a route over several lines.
    tree.SetSorted(node, false);
    switch (chart.Header.Kind) {
        case kChartSid:
            AddLines(tree, node, SidLines(chart));
            break;
        case kChartEnRoute:
            AddLines(tree, node, EnRouteLines(chart));
            break;
        case kChartStar:
            AddLines(tree, node, StarLines(chart));
            break;
        case kChartApproach:
            AddLines(tree, node, ApproachLines(chart));
            break;
        default:
            break;
    }
}

void ExpandChartTreeNode(TreeModel& tree, const TreeAirportList& treeAirports, TreeNodeId node,
                         const Table1<ChartHeader>& catalogue, const ChartTreeServices& services) {
    // Airports sit at depth 1 and the charts of a direct group at depth 3. The groups at depth 2
    // need nothing, as they were filled together with the airport.
    switch (TreeNodeDepth(tree, node)) {
        case 1:
            FillAirportChartNodes(tree, treeAirports, node, catalogue, services.Label);
            break;
        case 3: {
            const int32_t slot = TagToSlot(tree.Node(node).Tag);
            // Besides the range, this tests that the hook is set: calling an empty std::function
            // throws.
            if (slot < 1 || slot > catalogue.UpperBound() || !services.LoadChart) return;
            // A fresh chart each time: a missing file must not show the previous one.
            Chart chart;
            if (services.LoadChart(catalogue[slot].FileNumber, chart))
                AddChartContentNodes(tree, node, chart);
            break;
        }
        default:
            break;
    }
}

void ExpandPlanTreeNode(TreeModel& tree, TreeAirportList& scratchAirports,
                        const TreeAirportList& treeAirports, TreeNodeId node,
                        const Table1<ChartHeader>& planCatalogue, const AirportLabelFn& label) {
    // Acts only on a top-level node that still has its placeholder, so expanding it a second time
    // does not add the groups again.
    if (tree.Parent(node) != kTreeTop || !tree.HasPlaceholder(node)) return;
    const int32_t a = TagToAirportIndex(tree.Node(node).Tag);
    // Returning before the placeholder is removed keeps the node expandable, so a later attempt
    // can still fill it.
    if (a <= 0 || a > treeAirports.UpperBound()) return;
    tree.Remove(tree.Children(node)[0]);
    tree.SetSorted(node, false);
    AddDeparturesNodes(tree, node, planCatalogue, scratchAirports, treeAirports[a], label);
    AddArrivalsNodes(tree, node, planCatalogue, treeAirports[a], label);
}

}  // namespace vp
