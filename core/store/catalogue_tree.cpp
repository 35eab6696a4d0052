// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/catalogue_tree.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "platform/message_service.h"
#include "platform/text_compare.h"

namespace vp {

namespace {

// Decides when two airport records mean the same place, and builds the trees of airports, groups
// and catalogue entries on that decision. ListCataloguesInArea fills the top level with the
// airports of a map area, while AddOtherAirportGroup hangs the airports at the other end, with
// their entries, below one airport. Airport nodes are keyed by their index in a TreeAirportList
// and also carry the record itself, so lookups among nodes do not need the list. TreeNodeDepth
// later tells the levels apart by counting parents and comparing group texts.
constexpr float kSurelySameNm = 1.0f;
// Between the two limits the distance proves nothing, and name and ICAO code decide.
constexpr float kSurelyOtherNm = 10.0f;

float DistanceNm(float lon, float lat, const AirportRecord& key) {
    const float metres =
        RhumbDistance(lon, lat, static_cast<float>(key.Lon), static_cast<float>(key.Lat));
    return static_cast<float>(metres * kMetresToNm);
}

bool IsGroupText(const std::string& text) {
    return text == kDeparturesToText || text == kArrivalsFromText;
}

// The record is appended first, so the upper bound is its own index and becomes the node's key.
// The copy on the node is what FindAirportNode compares.
TreeNodeId AddAirportNode(TreeModel& tree, TreeNodeId parent, TreeAirportList& airports,
                          const AirportRecord& key, int32_t image, const AirportLabelFn& label) {
    airports.push_back(key);
    const TreeNodeId node =
        tree.Add(parent, label(key.Name, key.Icao), image, std::to_string(airports.UpperBound()));
    tree.Node(node).Airport = key;
    return node;
}

// The airport node among the children of parent that stands for key, or 0.
TreeNodeId FindAirportNode(const TreeModel& tree, TreeNodeId parent, const AirportRecord& key) {
    for (TreeNodeId id : tree.Children(parent)) {
        const auto& airport = tree.Node(id).Airport;
        if (airport && SameAirportRecord(*airport, key)) return id;
    }
    return 0;
}

// Holds references into a ChartHeader, so it must not outlive the entry or a change to the
// catalogue's storage.
struct EndOfEntry {
    const std::string& Name;
    const std::string& Icao;
    float Lon;
    float Lat;
};
EndOfEntry Departure(const ChartHeader& h) {
    return {h.DepName, h.DepIcao, h.DepLon, h.DepLat};
}
EndOfEntry Destination(const ChartHeader& h) {
    return {h.DestName, h.DestIcao, h.DestLon, h.DestLat};
}

}  // namespace

// A rhumb line is never shorter than its change of latitude: farther apart in latitude than
// this (with a margin for rounding), two points are surely 10 NM or more apart.
constexpr double kSurelyOtherLatitude = kSurelyOtherNm * 1.01 / (kMetresPerDegree * kMetresToNm);

// Below 1 NM the answer is yes whatever the names say, and from 10 NM on it is no. In between, the
// names must match without regard to case, and so must the codes. Two records 4 NM apart with
// equal names are the same if both codes are empty, but different if only one of them is.
bool SameAirport(const std::string& name, const std::string& icao, float lon, float lat,
                 const AirportRecord& key) {
    // Spares the rhumb-line calculation for far-off records. The result is the same without it,
    // because the limit is set slightly beyond the 10 NM at which the answer is no anyway.
    if (std::fabs(static_cast<double>(lat) - key.Lat) > kSurelyOtherLatitude) return false;
    const float nm = DistanceNm(lon, lat, key);
    if (nm < kSurelySameNm) return true;
    if (nm >= kSurelyOtherNm) return false;
    if (!EqualsNoCase(name, key.Name)) return false;
    if (icao.empty() && key.Icao.empty()) return true;
    return EqualsNoCase(icao, key.Icao);
}

bool SameAirportRecord(const AirportRecord& a, const AirportRecord& b) {
    return SameAirport(a.Name, a.Icao, static_cast<float>(a.Lon), static_cast<float>(a.Lat), b);
}

bool AirportInRange(float lon, float lat, const AirportRecord& key) {
    return DistanceNm(lon, lat, key) < kAirportRangeNm;
}

void SetAirportKey(AirportRecord& key, const std::string& name, const std::string& icao, float lon,
                   float lat) {
    key.Name = name;
    key.Icao = icao;
    key.Lon = lon;
    key.Lat = lat;
}

AirportRecord AirportKey(const std::string& name, const std::string& icao, float lon, float lat) {
    AirportRecord key;
    SetAirportKey(key, name, icao, lon, lat);
    return key;
}

// Copies only the four identifying fields. The coordinates pass through float, the precision in
// which catalogue entries are compared.
AirportRecord AirportKey(const AirportRecord& airport) {
    return AirportKey(airport.Name, airport.Icao, static_cast<float>(airport.Lon),
                      static_cast<float>(airport.Lat));
}

// Returns true when the airport was added or was already listed, and false only when the limit is
// reached, which tells the caller to stop.
bool ListAreaAirports(TreeModel& tree, TreeAirportList& airports, int32_t& count,
                      const std::string& name, const std::string& icao, float lon, float lat,
                      const AirportLabelFn& label) {
    // The first match wins, so an airport served by many entries gets one node, labelled from the
    // entry met first.
    for (int32_t i = 1; i <= count && i <= airports.UpperBound(); ++i) {
        if (SameAirport(name, icao, lon, lat, airports[i])) return true;
    }
    if (count + 1 > kMaxTreeAirports) {
        ShowMessage("More than " + std::to_string(kMaxTreeAirports) +
                        " Airports would be available !\r\nPlease select a smaller Map Area "
                        "to have all Airports listed.",
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    ++count;
    // Sizes include element 0: with count now 3 this keeps elements 0 to 2, and AddAirportNode
    // appends the new record as element 3.
    airports.resize(count);
    const TreeNodeId node = AddAirportNode(tree, kTreeTop, airports,
                                           AirportKey(name, icao, lon, lat), kImageAirport, label);
    tree.AddPlaceholder(node);
    return true;
}

// Rebuilds the tree and the list from scratch and returns the number of airports. When there are
// too many it returns 0 but leaves the nodes added so far in the tree, so 0 does not prove that
// the tree is empty.
int32_t ListCataloguesInArea(TreeModel& tree, const Table1<ChartHeader>& catalogue,
                             TreeAirportList& airports, const ViewRect& rect,
                             const AirportRecord& depKey, const AirportRecord& destKey,
                             bool message, const std::string& kindText,
                             const AirportLabelFn& label) {
    airports.Reset();
    // Both ways out of the function must show the tree again.
    tree.Hidden = true;
    tree.Clear();
    int32_t count = 0;
    // An end qualifies by the key when the key names an airport, else when it has a name.
    const auto qualifies = [](const EndOfEntry& end, const AirportRecord& key) {
        if (!key.Name.empty()) return SameAirport(end.Name, end.Icao, end.Lon, end.Lat, key);
        return !end.Name.empty();
    };
    // An end that does not qualify or lies outside the area yields true, since false is kept for
    // the limit.
    const auto list = [&](const EndOfEntry& end, const AirportRecord& key) {
        if (!qualifies(end, key) || !PointInRect(end.Lon, end.Lat, rect)) return true;
        return ListAreaAirports(tree, airports, count, end.Name, end.Icao, end.Lon, end.Lat, label);
    };
    for (int32_t i = 1; i <= catalogue.UpperBound(); ++i) {
        // The departure is listed first; if it hits the limit, the destination is not tried and
        // the message appears once.
        if (!list(Departure(catalogue[i]), depKey) || !list(Destination(catalogue[i]), destKey)) {
            tree.Hidden = false;
            return 0;
        }
    }
    if (tree.Count() == 0 && message) {
        ShowMessage("No " + kindText + " found for this Area.\r\nPlease select a larger Map Area.",
                    MsgButtons::Ok, MsgIcon::Information);
    }
    tree.Hidden = false;
    airports.resize(count + 1);
    return count;
}

// Looks among the top nodes with SameAirportRecord, so a key with slightly different coordinates
// reuses the node already there instead of adding a second one.
TreeNodeId FindOrAddAirportRootNode(TreeModel& tree, TreeAirportList& airports,
                                    const AirportRecord& key, const AirportLabelFn& label) {
    if (TreeNodeId found = FindAirportNode(tree, kTreeTop, key)) return found;
    const TreeNodeId node = AddAirportNode(tree, kTreeTop, airports, key, kImageAirport, label);
    tree.AddPlaceholder(node);
    return node;
}

TreeNodeId FindOrAddAirportChildNode(TreeModel& tree, TreeAirportList& airports, TreeNodeId parent,
                                     const AirportRecord& key, int32_t image,
                                     const AirportLabelFn& label) {
    if (TreeNodeId found = FindAirportNode(tree, parent, key)) return found;
    const TreeNodeId node = AddAirportNode(tree, parent, airports, key, image, label);
    tree.SetSorted(node, true);
    return node;
}

// Adds one group below airportNode. For departures the near end of an entry is its departure and
// the far end its destination; for arrivals it is the other way round. Entries whose near end is
// the key's airport are filed under a node for their far end. The list is reset first, so keys of
// airport nodes built with it earlier no longer refer to its contents.
void AddOtherAirportGroup(TreeModel& tree, TreeNodeId airportNode,
                          const Table1<ChartHeader>& catalogue, TreeAirportList& airports,
                          const AirportRecord& key, const OtherAirportGroup& group,
                          const AirportLabelFn& label) {
    airports.Reset();
    const bool departures = group.Direction == GroupDirection::DeparturesTo;
    const TreeNodeId node =
        tree.Add(airportNode, departures ? kDeparturesToText : kArrivalsFromText,
                 departures ? kImageDeparturesTo : kImageArrivalsFrom);
    tree.SetSorted(node, true);
    for (int32_t i = 1; i <= catalogue.UpperBound(); ++i) {
        const ChartHeader& entry = catalogue[i];
        // A negative Kind accepts every entry, as the two plan groups below use it.
        if (group.Kind >= 0 && entry.Kind != group.Kind) continue;
        const EndOfEntry here = departures ? Departure(entry) : Destination(entry);
        if (!SameAirport(here.Name, here.Icao, here.Lon, here.Lat, key)) continue;
        const EndOfEntry there = departures ? Destination(entry) : Departure(entry);
        const TreeNodeId other = FindOrAddAirportChildNode(
            tree, airports, node, AirportKey(there.Name, there.Icao, there.Lon, there.Lat),
            group.OtherImage, label);
        // The item's key is its catalogue slot. It goes stale when a deletion moves the last entry
        // into another slot.
        const TreeNodeId item = tree.Add(other, entry.Name, group.ItemImage, std::to_string(i));
        if (group.Placeholder) tree.AddPlaceholder(item);
    }
    // The group node had to exist before its children, so it is taken out again when no entry
    // matched.
    if (tree.Children(node).empty()) tree.Remove(node);
}

void AddDeparturesNodes(TreeModel& tree, TreeNodeId airportNode,
                        const Table1<ChartHeader>& catalogue, TreeAirportList& airports,
                        const AirportRecord& key, const AirportLabelFn& label) {
    const OtherAirportGroup plans{GroupDirection::DeparturesTo, -1, kImageArrivalsFrom,
                                  kImageStoredPlan, false};
    AddOtherAirportGroup(tree, airportNode, catalogue, airports, key, plans, label);
}

void AddArrivalsNodes(TreeModel& tree, TreeNodeId airportNode, const Table1<ChartHeader>& catalogue,
                      const AirportRecord& key, const AirportLabelFn& label) {
    // AddOtherAirportGroup resets the list it is given. A local one leaves a list filled by
    // AddDeparturesNodes intact, and the arrival nodes still carry their airport records.
    TreeAirportList scratch;
    const OtherAirportGroup plans{GroupDirection::ArrivalsFrom, -1, kImageDeparturesTo,
                                  kImageStoredPlan, false};
    AddOtherAirportGroup(tree, airportNode, catalogue, scratch, key, plans, label);
}

// Returns a level number, not always the plain depth: 1 for a top node, 2 for a group below it, 5
// for an airport directly inside a departures or arrivals group, and 0 for a node that does not
// exist.
int TreeNodeDepth(const TreeModel& tree, TreeNodeId node) {
    if (!tree.Exists(node)) return 0;
    int count = 0;
    bool throughGroup = false;
    for (TreeNodeId id = node; id != kTreeTop; id = tree.Parent(id)) {
        ++count;
        // Groups are recognised by their text alone, so the text of a group node must stay equal
        // to the constant.
        throughGroup = throughGroup || IsGroupText(tree.Node(id).Text);
    }
    // An entry inside such a group lies one level deeper because of the airport between them.
    // Airport, group, other airport, entry counts 4 and becomes 3, the same as an entry under a
    // plain group like "SIDs".
    if (throughGroup && count > 3) --count;
    const TreeNodeId parent = tree.Parent(node);
    if (count == 3 && parent != kTreeTop && IsGroupText(tree.Node(parent).Text)) return 5;
    return count;
}

// Kind 3 in mode 2 takes the same text as the departures group, so TreeNodeDepth treats its
// children as airports of a group. Kinds outside 1 to 5 share the "UNKNOWN" group.
ChartGroup ChartGroupInfo(int kind, int mode) {
    switch (kind) {
        case 1:
            return {"Ground Charts", 1};
        case 2:
            return {"SIDs", 3};
        case 3:
            return mode == 2 ? ChartGroup{kDeparturesToText, 2} : ChartGroup{"EnRoute", 4};
        case 4:
            return {"STARs", 5};
        case 5:
            return {"Approaches", 6};
        default:
            return {"UNKNOWN", 1};
    }
}

// Compares the exact text, case included, among direct children only; the same text under another
// parent gets its own node.
TreeNodeId FindOrAddTreeNode(TreeModel& tree, TreeNodeId parent, const std::string& text,
                             int32_t image) {
    for (TreeNodeId id : tree.Children(parent)) {
        if (tree.Node(id).Text == text) return id;
    }
    return tree.Add(parent, text, image);
}

}  // namespace vp
