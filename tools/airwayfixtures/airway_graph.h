// SPDX-License-Identifier: GPL-3.0-or-later
// Airway networks for the auto-route tests and benchmark: a small builder of world airway
// tables from points and segments, and a plain Dijkstra over the same usable edges and
// lengths to check the auto-route search against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chartdesign/airway_search.h"
#include "core/world/world_data.h"
#include "tools/worlddata/world_writers.h"

namespace vp {

// Fills the 10-degree grid when the points were given cell by cell (south to north, west to
// east), as the name lookups need it; otherwise the grid stays empty.
void FillGridWhenOrdered(IntersectionSet& set);

class AirwayGraphBuilder {
  public:
    // Returns the intersection index (from 1).
    int32_t Point(const std::string& name, float lon, float lat, int16_t country = 0) {
        IntersectionRecord r;
        r.Name = name;
        r.Lon = lon;
        r.Lat = lat;
        r.Country = country;
        world_.Intersections.Records.push_back(r);
        return world_.Intersections.Records.UpperBound();
    }
    // Returns the airway index (from 1).
    int32_t Airway(const std::string& name, int16_t kind) {
        world_.AirwayTable.push_back({name, kind});
        return world_.AirwayTable.UpperBound();
    }
    // A two-way segment is stored from both ends, as the shipped tables hold it.
    void Segment(int32_t from, int32_t to, int32_t airway, float meaFeet = 0,
                 bool bothWays = true) {
        segments_.push_back({from, to, int16_t(bothWays ? 0 : 1), airway, meaFeet});
        if (bothWays) segments_.push_back({to, from, 0, airway, meaFeet});
    }
    WorldData Build() const {
        WorldData w = world_;
        FillGridWhenOrdered(w.Intersections);
        w.AirwaySegmentTable = segments_;
        w.AirwayIndexTable =
            BuildAirwayIndex(w.AirwaySegmentTable, w.Intersections.Records.UpperBound());
        return w;
    }

  private:
    WorldData world_;
    Table1<AirwaySegment> segments_;
};

// Dijkstra with lazy deletion: the same usable edges (mode, no edge into the entry) and the
// same Single lengths; stops when the exit is settled. Returns the length, or -1 when the exit
// is out of reach.
double PlainDijkstraLength(const WorldData& w, int32_t entry, int32_t exit, int mode, bool rhumb);

// Sum of the lengths of a found route's edges, to compare with the plain search's.
double AirwayRouteLength(const AirwayRoute& route, bool rhumb, const WorldData& world);

}  // namespace vp
