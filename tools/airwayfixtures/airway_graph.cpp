// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/airwayfixtures/airway_graph.h"

#include <functional>
#include <limits>
#include <queue>

namespace vp {

// Supports airway tests with a grid over the intersections and two ways to measure a route. The
// grid stores one index range per cell, which works only if the points of a cell lie side by side,
// so a point whose cell comes before the previous one empties the whole grid. The plain search
// gives the shortest length, and the sum over a found route's edges gives the figure to hold
// against it.
void FillGridWhenOrdered(IntersectionSet& set) {
    set.Grid.Clear();
    const auto& recs = set.Records;
    int previous = -1;
    for (int32_t i = 1; i <= recs.UpperBound(); ++i) {
        const int lonCell = GridCellOf(recs[i].Lon), latCell = GridCellOf(recs[i].Lat);
        // Rows run south to north and cells in a row west to east. Keys 5, 5, 7 for points 1 to 3
        // give ranges 1 to 2 and 3 to 3.
        const int key = (latCell - kGridLatMin) * kGridLonCells + (lonCell - kGridLonMin);
        if (key < previous) {
            set.Grid.Clear();
            return;
        }
        IntersectionCell& cell = set.Grid.At(lonCell, latCell);
        if (key != previous) cell.First = i;
        cell.Last = i;
        previous = key;
    }
}

double PlainDijkstraLength(const WorldData& w, int32_t entry, int32_t exit, int mode, bool rhumb) {
    const size_t n = w.Intersections.Records.size();
    std::vector<float> dist(n, std::numeric_limits<float>::infinity());
    std::vector<char> done(n, 0);
    using Item = std::pair<float, int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[entry] = 0;
    open.push({0.0f, entry});
    while (!open.empty()) {
        const auto [d, u] = open.top();
        open.pop();
        // A point is pushed again each time its distance drops, so older, longer entries are still
        // in the queue and must be passed over.
        if (done[u]) continue;
        done[u] = 1;
        if (u == exit) return d;
        const EdgeRange r = OutgoingEdges(w, u);
        for (int32_t k = r.First; k < r.End; ++k) {
            const AirwaySegment& s = w.AirwaySegmentTable[k];
            if (s.ToPoint == entry || !EdgeSuitsMode(w, k, mode)) continue;
            const auto& a = w.Intersections.Records[s.FromPoint];
            const auto& b = w.Intersections.Records[s.ToPoint];
            // Kept as a float at each step, so small differences from a sum in double are to be
            // expected.
            const float c = d + RouteDistance(rhumb, a.Lon, a.Lat, b.Lon, b.Lat);
            if (c < dist[s.ToPoint]) {
                dist[s.ToPoint] = c;
                open.push({c, s.ToPoint});
            }
        }
    }
    return -1;
}

double AirwayRouteLength(const AirwayRoute& route, bool rhumb, const WorldData& world) {
    const auto& points = world.Intersections.Records;
    // An empty route gives 0, whereas the search above answers -1 when there is no way.
    double sum = 0;
    for (int32_t i = 1; i <= route.Count(); ++i) {
        const auto& s = world.AirwaySegmentTable[route[i]];
        const auto& a = points[s.FromPoint];
        const auto& b = points[s.ToPoint];
        sum += RouteDistance(rhumb, a.Lon, a.Lat, b.Lon, b.Lat);
    }
    return sum;
}

}  // namespace vp
