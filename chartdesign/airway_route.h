// SPDX-License-Identifier: GPL-3.0-or-later
// "Build Route" on an en-route chart: a segment of the route leg is replaced by a route over
// the shipped airways (fixes with their airway names and minimum altitudes), and the new fixes
// are given IFR navaids.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chartdesign/airway_search.h"
#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

// What "Build Route" needs of the window besides the search's own services.
class AirwayRouteHost : public AutoRouteHost {
  public:
    // A warning message box with OK.
    virtual void ShowWarning(const std::string& text) = 0;
    // AddNavaidToChart of the en-route window: the navaid's index in the chart's list.
    virtual int32_t AddNavaid(const ChartNavaid& navaid) = 0;
};

struct AirwayRouteResult {
    int32_t Edges = 0;     // route edges kept; 0 no route, -1 no entry or exit
    int32_t Inserted = 0;  // fixes inserted from position on
};

// Replaces the segment at position of leg by an airway route.
AirwayRouteResult BuildAirwayRoute(Chart& chart, int32_t segment, int32_t leg, int32_t position,
                                   int mode, AirwayRouteHost& host, const ChartEnv& env);

// The airway intersections the replaced segment's from and to fixes stand on (within 200 m),
// 0 for a fix standing on none.
struct RouteFixPoints {
    int32_t From = 0, To = 0;
};

// Inserts the route's intersections as fixes at position; returns how many. A route end that
// a fix stands on is that fix, never a copy of it: at the end, the old segment takes the last
// airway.
int32_t InsertRouteFixes(const AirwayRoute& route, Chart& chart, int32_t leg, int32_t position,
                         bool rhumb, const ChartEnv& env, RouteFixPoints onPoints = {});

// Airways of the two chart segments that join the route to the old fixes. A fix is found on
// the airways by its ident, else by the point it stands on; a route end that is the fix itself
// has its airway already.
void RebuildRouteSegments(Chart& chart, int mode, int32_t leg, int32_t position, int32_t inserted,
                          const ChartWaypoint& fromFix, const ChartWaypoint& toFix,
                          const AirwayRoute& route, const WorldData& world,
                          RouteFixPoints onPoints = {});

// Which navaids are offered as IFR navaids.
struct RouteNavaidChoice {
    bool Vor = true, Ndb = true, Scenery = true, ChartNavaids = true;
};

// The candidates: the chart's VOR/DME/NDB navaids and the loaded scenery's VOR and NDB, as
// chosen. Used from index 1.
Table1<ChartNavaid> CollectRouteNavaidCandidates(const Chart& chart, const SceneryTables& scenery,
                                                 const RouteNavaidChoice& choice);

// Candidate indices: entry 0 the primary navaid of a fix, entry 1 the secondary; 0 none.
using RouteNavaidSlots = std::array<int32_t, 2>;

// A navaid within 300 m of the fix: the VOR first, then the NDB.
void FindNearestVorAndNdb(RouteNavaidSlots& slots, const Table1<ChartNavaid>& candidates,
                          const ChartWaypoint& fix);
// The best aligned station for a fix and, for a VOR without DME, a second one.
void RankRouteNavaidPairs(RouteNavaidSlots& slots, const Table1<ChartNavaid>& candidates,
                          const ChartWaypoint& fromFix, const ChartWaypoint& fix);

// Gives the fixes at positions first .. first + count - 1 of the leg their IFR navaids. Asks
// after each 15 s whether to go on.
void FindRouteNavaids(Chart& chart, int32_t leg, int32_t first, int32_t count,
                      const Table1<ChartNavaid>& candidates, AirwayRouteHost& host,
                      const WorldData& world);

// "Build Route" for the segment at position of the route leg: the route, then IFR navaids for
// the inserted fixes only; "Autoroute finished !" after every search, also one that inserted
// nothing (a failed search has reported itself before).
AirwayRouteResult RunBuildRoute(Chart& chart, int32_t leg, int32_t position, int mode,
                                const RouteNavaidChoice& choice, AirwayRouteHost& host,
                                const ChartEnv& env);

}  // namespace vp
