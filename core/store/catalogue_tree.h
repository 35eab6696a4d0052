// The catalogue trees of the chart and flight-plan windows, organised by airport: airport
// identity, the airport list behind the top-level nodes, finding or adding nodes, the depth of
// a node and the chart group names.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"
#include "core/store/chart_header.h"
#include "core/store/tree_model.h"

namespace vp {

inline constexpr float kAirportRangeNm = 16.0f;
inline constexpr int32_t kMaxTreeAirports = 500;

// Node images.
inline constexpr int32_t kImageAirport = 1;
inline constexpr int32_t kImageDeparturesTo = 2;
inline constexpr int32_t kImageArrivalsFrom = 7;
inline constexpr int32_t kImageStoredPlan = 11;

inline constexpr const char* kDeparturesToText = "Departures to";
inline constexpr const char* kArrivalsFromText = "Arrivals from";

// The label of an airport node, from its name and ICAO code (the chart model's airport label).
using AirportLabelFn = std::function<std::string(const std::string& name, const std::string& icao)>;

// The airports behind one tree's airport nodes; element 0 stays empty.
using TreeAirportList = Table1<AirportRecord>;

// Less than 1 NM apart; or less than 10 NM with equal names and, unless both have none, equal
// ICAO codes (case ignored).
bool SameAirport(const std::string& name, const std::string& icao, float lon, float lat,
                 const AirportRecord& key);
bool SameAirportRecord(const AirportRecord& a, const AirportRecord& b);
// Within kAirportRangeNm of the key.
bool AirportInRange(float lon, float lat, const AirportRecord& key);
void SetAirportKey(AirportRecord& key, const std::string& name, const std::string& icao, float lon,
                   float lat);
AirportRecord AirportKey(const std::string& name, const std::string& icao, float lon, float lat);
// The key of a whole airport record (its position narrowed to the key's floats).
AirportRecord AirportKey(const AirportRecord& airport);

// The top-level airport nodes of every entry with an airport inside rect (filtered by the keys
// when they have a name). Returns the number of airports; 0 when there would be more than
// kMaxTreeAirports. With message set, an empty tree says so once ("No " + kindText ...).
int32_t ListCataloguesInArea(TreeModel& tree, const Table1<ChartHeader>& catalogue,
                             TreeAirportList& airports, const ViewRect& rect,
                             const AirportRecord& depKey, const AirportRecord& destKey,
                             bool message, const std::string& kindText,
                             const AirportLabelFn& label);

// Adds the airport as a top-level node with a placeholder unless it is listed already. False
// with the warning when that would make more than kMaxTreeAirports.
bool ListAreaAirports(TreeModel& tree, TreeAirportList& airports, int32_t& count,
                      const std::string& name, const std::string& icao, float lon, float lat,
                      const AirportLabelFn& label);

TreeNodeId FindOrAddAirportRootNode(TreeModel& tree, TreeAirportList& airports,
                                    const AirportRecord& key, const AirportLabelFn& label);
// Among parent's children; a new node gets the image, and its children are sorted.
TreeNodeId FindOrAddAirportChildNode(TreeModel& tree, TreeAirportList& airports, TreeNodeId parent,
                                     const AirportRecord& key, int32_t image,
                                     const AirportLabelFn& label);

enum class GroupDirection { DeparturesTo, ArrivalsFrom };
// A group of items under the airport at their other end.
struct OtherAirportGroup {
    GroupDirection Direction = GroupDirection::DeparturesTo;
    int Kind = -1;  // entries of this kind only; -1 every entry
    int32_t OtherImage = kImageArrivalsFrom;
    int32_t ItemImage = kImageStoredPlan;
    bool Placeholder = false;  // items get a placeholder child
};
// "Departures to" (entries departing from the key airport) or "Arrivals from" (arriving there)
// under an airport node; airports is emptied first and backs the other-airport nodes. An empty
// group goes again.
void AddOtherAirportGroup(TreeModel& tree, TreeNodeId airportNode,
                          const Table1<ChartHeader>& catalogue, TreeAirportList& airports,
                          const AirportRecord& key, const OtherAirportGroup& group,
                          const AirportLabelFn& label);

// "Departures to" and "Arrivals from" of a plan catalogue under an airport node, with the
// plans (image 11, tag = slot) under the airport at their other end. Empty groups go again.
void AddDeparturesNodes(TreeModel& tree, TreeNodeId airportNode,
                        const Table1<ChartHeader>& catalogue, TreeAirportList& airports,
                        const AirportRecord& key, const AirportLabelFn& label);
void AddArrivalsNodes(TreeModel& tree, TreeNodeId airportNode, const Table1<ChartHeader>& catalogue,
                      const AirportRecord& key, const AirportLabelFn& label);

// 1 airport, 2 group, 3 stored item, 4 and more its content lines, 5 an airport under a
// "Departures to" or "Arrivals from" group.
int TreeNodeDepth(const TreeModel& tree, TreeNodeId node);

struct ChartGroup {
    std::string Name;
    int32_t Image = 1;
};
// The group of a chart kind; mode 2 names en-route charts by their "Departures to" group.
ChartGroup ChartGroupInfo(int kind, int mode);

// The first child of parent with exactly this text, else a new one.
TreeNodeId FindOrAddTreeNode(TreeModel& tree, TreeNodeId parent, const std::string& text,
                             int32_t image);

}  // namespace vp
