// SPDX-License-Identifier: GPL-3.0-or-later
// The airway auto-route search over the shipped airway tables: entry and exit intersections,
// the best-first search between them, trimming of the route's ends and regrouping of its legs
// onto as few airways as possible. The user-facing parts (status text, the long-search
// question, the clock) come through AutoRouteHost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "core/units/length_units.h"
#include "core/world/world_data.h"

namespace vp {

// Airway-kind mask of CB_AutoRouteMode: 1 lower, 2 upper, 3 both.
enum AutoRouteMode : int { kRouteLower = 1, kRouteUpper = 2, kRouteBoth = 3 };

// 150 NM: the farthest an entry or exit intersection may lie from its fix.
inline constexpr float kAirwayPointReach = 277777.78125f;
// The distance within which the route's ends are trimmed (RouteEntryDistanceNm).
inline constexpr double kRouteEntryDistanceNm = 80;
// Seconds between two questions whether a long airway search or route build goes on.
inline constexpr double kQuestionAfterSeconds = 15;

// What the search needs of the window: status panel 4, the Yes/No question, the clock.
class AutoRouteHost {
  public:
    virtual ~AutoRouteHost() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // Yes = true.
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual double NowSeconds() = 0;
};

// Distances and courses follow the replaced segment's type: rhumb or great circle.
float RouteDistance(bool rhumb, float lon1, float lat1, float lon2, float lat2);
float RouteBearing(bool rhumb, float lon1, float lat1, float lon2, float lat2);

// Whether the segment's airway kind suits the mode.
bool EdgeSuitsMode(const WorldData& world, int32_t edge, int mode);
// Edges leaving an intersection: [first, end) of AirwaySegmentTable; empty when none leaves.
struct EdgeRange {
    int32_t First = 0, End = 0;
};
EdgeRange OutgoingEdges(const WorldData& world, int32_t node);

// The usable intersection nearest to the position within 150 NM; 0 if none. Ties keep the
// earlier intersection.
int32_t NearestAirwayPoint(float lon, float lat, bool rhumb, int mode, const WorldData& world);

// The first segment from -> to on the airway (any airway when 0) suiting the mode; 0 if none.
int32_t FindAirwayEdge(const WorldData& world, int32_t airway, int mode, int32_t from, int32_t to);

// Route = edge indices used from index 1 (Count 0: no route).
using AirwayRoute = Table1<int32_t>;

// Per-table search records, sized once per airway table and reused across searches.
class AirwaySearch {
  public:
    explicit AirwaySearch(const WorldData& world);

    // Best-first search from entry to exit. Shows "searching Flightpath ....." and, when found,
    // "Flighpath 1 : n Waypoints, X NM."; asks whether to go on after each 15 s. Returns the
    // route (empty when none within the bound, when stopped, or when entry = exit).
    AirwayRoute Run(AutoRouteHost& host, int32_t entry, int32_t exit, int mode, bool rhumb);

    // Nodes settled by the last run (for comparisons).
    int64_t SettledCount() const { return settled_; }

  private:
    float EdgeLength(int32_t edge, bool rhumb);

    const WorldData& world_;
    std::vector<float> cost_;
    std::vector<int32_t> via_;    // edge by which the best path reaches the node
    std::vector<uint32_t> seen_;  // search stamp: cost_/via_ valid for this search
    std::vector<uint32_t> done_;  // search stamp: node settled
    std::vector<float> length_;   // per edge, valid for the search of its stamp
    std::vector<uint32_t> lengthStamp_;
    uint32_t stamp_ = 0;
    int64_t settled_ = 0;
};

// The Yes/No question text after a long search.
std::string LongSearchQuestion(int64_t solutions, float bestCost);

// Cuts the ends of the route where it leads away from the direct course near either fix.
void TrimRouteEnds(AirwayRoute& route, bool rhumb, float fromLon, float fromLat, float toLon,
                   float toLat, const WorldData& world);

// Rewrites the route's edges so that runs of legs stay on one airway; the points stay.
void MergeAirwayRuns(AirwayRoute& route, int mode, const WorldData& world);

}  // namespace vp
