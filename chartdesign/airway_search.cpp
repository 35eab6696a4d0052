// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/airway_search.h"

#include <cmath>
#include <cstdio>
#include <queue>

#include "core/geo/geodesy.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Nodes settled between two looks at the clock.
constexpr int64_t kClockEvery = 64;
// Lower bound of the rest: a rhumb line is never shorter than the great circle, and the
// margin keeps float rounding from making the estimate exceed the true rest.
constexpr double kRestMargin = 0.9999;
constexpr float kTrimNear = 18518.518f;  // 10 NM
// While the best deviation in TrimRouteEnds is above this, the route end counts as pointing the
// wrong way, and points farther out may still be taken.
constexpr float kAlignedDegrees = 100;

std::string NmText(double metres) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", metres * kMetresToNm);
    return buf;
}

// No bounds check: callers must pass an index they have tested or one taken from the tables.
const IntersectionRecord& Point(const WorldData& w, int32_t i) {
    return w.Intersections.Records[i];
}

// Used with std::greater, which turns the priority queue round so that the smallest key is on top.
// The order number settles equal keys, so the same input gives the same route each time.
struct QueueEntry {
    double Key;
    uint64_t Order;  // first pushed first among equal keys
    int32_t Node;
    bool operator>(const QueueEntry& o) const {
        return Key != o.Key ? Key > o.Key : Order > o.Order;
    }
};

}  // namespace

float RouteDistance(bool rhumb, float lon1, float lat1, float lon2, float lat2) {
    return rhumb ? RhumbDistance(lon1, lat1, lon2, lat2)
                 : GreatCircleDistance(lon1, lat1, lon2, lat2);
}

// On a great circle the course changes along the way. This gives the one at the first point and
// drops the one at the second.
float RouteBearing(bool rhumb, float lon1, float lat1, float lon2, float lat2) {
    if (rhumb) return RhumbCourse(lon1, lat1, lon2, lat2);
    float finalCourse = 0;
    return GreatCircleCourse(finalCourse, lon1, lat1, lon2, lat2);
}

// Mode and Kind are bit masks and one shared bit is enough: mode 3 accepts kinds 1 and 2, while
// mode 1 rejects kind 2. An edge with an airway index out of range suits no mode.
bool EdgeSuitsMode(const WorldData& world, int32_t edge, int mode) {
    const int32_t a = world.AirwaySegmentTable[edge].Airway;
    if (a < 1 || a > world.AirwayTable.UpperBound()) return false;
    return (mode & world.AirwayTable[a].Kind) > 0;
}

// Relies on the segment table being grouped by FromPoint, with the index table naming the first
// edge of each node. End is one past the last edge. A node without edges gets a default EdgeRange,
// which callers loop over without a check.
EdgeRange OutgoingEdges(const WorldData& world, int32_t node) {
    EdgeRange r;
    if (node < 1 || node > world.AirwayIndexTable.UpperBound()) return r;
    const auto& segs = world.AirwaySegmentTable;
    int32_t k = world.AirwayIndexTable[node];
    if (k < 1) return r;
    r.First = r.End = k;
    while (r.End <= segs.UpperBound() && segs[r.End].FromPoint == node) ++r.End;
    return r;
}

namespace {
bool HasUsableEdge(const WorldData& world, int32_t node, int mode) {
    const EdgeRange r = OutgoingEdges(world, node);
    for (int32_t k = r.First; k < r.End; ++k)
        if (EdgeSuitsMode(world, k, mode)) return true;
    return false;
}
}  // namespace

// Scans all intersections and gives the nearest one that has an outgoing edge for the mode, or 0
// if none is closer than kAirwayPointReach. The route's exit is chosen by the same rule.
int32_t NearestAirwayPoint(float lon, float lat, bool rhumb, int mode, const WorldData& world) {
    float best = kAirwayPointReach;
    int32_t found = 0;
    const auto& recs = world.Intersections.Records;
    for (int32_t i = 1; i <= recs.UpperBound(); ++i) {
        const float d = RouteDistance(rhumb, lon, lat, recs[i].Lon, recs[i].Lat);
        // The distance is tested first, so edges are looked up only for a point that would improve
        // the result.
        if (d < best && HasUsableEdge(world, i, mode)) {
            best = d;
            found = i;
        }
    }
    return best < kAirwayPointReach ? found : 0;
}

// Edges are directed: one from A to B is not found when asked for B to A. Airway 0 accepts any
// airway, and of several matches the first in the table is returned. 0 means none.
int32_t FindAirwayEdge(const WorldData& world, int32_t airway, int mode, int32_t from, int32_t to) {
    const EdgeRange r = OutgoingEdges(world, from);
    for (int32_t k = r.First; k < r.End; ++k) {
        const AirwaySegment& s = world.AirwaySegmentTable[k];
        if (s.ToPoint == to && (airway == 0 || s.Airway == airway) && EdgeSuitsMode(world, k, mode))
            return k;
    }
    return 0;
}

std::string LongSearchQuestion(int64_t solutions, float bestCost) {
    std::string t = "This autorouting seems to take a long time.\r\nBy now ";
    if (solutions == 0)
        t += "no solution has";
    else if (solutions == 1)
        t += "one solution has";
    else
        t += std::to_string(solutions) + " solutions have";
    t += " been evaluated.\r\n";
    if (solutions > 0) t += "The best solution is " + NmText(bestCost) + " NM long.\r\n";
    t += "\r\nDo you want to continue the search for better results?";
    return t;
}

// The work arrays are sized once for the tables and reused by each Run, so the tables must not
// grow while the object is in use.
AirwaySearch::AirwaySearch(const WorldData& world)
    : world_(world),
      cost_(world.Intersections.Records.size()),
      via_(world.Intersections.Records.size()),
      seen_(world.Intersections.Records.size()),
      done_(world.Intersections.Records.size()),
      length_(world.AirwaySegmentTable.size()),
      lengthStamp_(world.AirwaySegmentTable.size()) {}

float AirwaySearch::EdgeLength(int32_t edge, bool rhumb) {
    // The stamp changes with every search, so a length measured along a rhumb line is not reused
    // by a later great circle search.
    if (lengthStamp_[edge] != stamp_) {  // once per edge and search
        const AirwaySegment& s = world_.AirwaySegmentTable[edge];
        const auto& a = Point(world_, s.FromPoint);
        const auto& b = Point(world_, s.ToPoint);
        length_[edge] = RouteDistance(rhumb, a.Lon, a.Lat, b.Lon, b.Lat);
        lengthStamp_[edge] = stamp_;
    }
    return length_[edge];
}

// An A* search: nodes leave the queue by the length flown so far plus a lower bound for the rest.
// cost_ and via_ hold the best known length and the edge that reached a node, and they count only
// where seen_ carries the current stamp. The route comes back as edge indices in flying order. It
// is empty if no path exists within the bound, if entry equals exit or if the user stops.
AirwayRoute AirwaySearch::Run(AutoRouteHost& host, int32_t entry, int32_t exit, int mode,
                              bool rhumb) {
    AirwayRoute route;
    settled_ = 0;
    host.SetStatusText("searching Flightpath .....");
    const int32_t last = world_.Intersections.Records.UpperBound();
    if (entry < 1 || exit < 1 || entry > last || exit > last || entry == exit) return route;

    // A new stamp makes all marks of earlier searches stale without clearing the arrays. After a
    // wrap old marks could match again, and 0 is the value of a node not yet touched, so counting
    // restarts at 1.
    if (++stamp_ == 0) {  // wrapped: clear the stamps once
        std::fill(seen_.begin(), seen_.end(), 0u);
        std::fill(done_.begin(), done_.end(), 0u);
        std::fill(lengthStamp_.begin(), lengthStamp_.end(), 0u);
        stamp_ = 1;
    }
    const auto& goal = Point(world_, exit);
    const auto& start = Point(world_, entry);
    // Limits detours to 1.25 times the direct distance plus about 300 NM. For 1000000 m direct the
    // limit is about 1805556 m, and the fixed part leaves short routes enough room to reach an
    // airway at all.
    const double bound =
        RouteDistance(rhumb, start.Lon, start.Lat, goal.Lon, goal.Lat) * 1.25 + 555555.5556;
    auto rest = [&](int32_t n) {
        const auto& p = Point(world_, n);
        return GreatCircleDistance(p.Lon, p.Lat, goal.Lon, goal.Lat) * kRestMargin;
    };

    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> open;
    uint64_t order = 0;
    seen_[entry] = stamp_;
    cost_[entry] = 0;
    via_[entry] = 0;
    open.push({rest(entry), order++, entry});

    double startTime = host.NowSeconds();
    bool found = false;
    while (!open.empty()) {
        const QueueEntry top = open.top();
        open.pop();
        const int32_t node = top.Node;
        if (done_[node] == stamp_) continue;  // a stale entry of a node improved later
        // settled_ starts at 0, so the clock is read at the first node and then at every 64th.
        if (settled_ % kClockEvery == 0) {
            const double now = host.NowSeconds();
            if (now - startTime > kQuestionAfterSeconds) {
                // Nothing partial is returned on "no". The search ends with the first route it
                // completes, so there is no solution to report while it runs.
                if (!host.AskYesNo(LongSearchQuestion(0, 0))) return route;
                startTime = host.NowSeconds();
            }
        }
        done_[node] = stamp_;
        ++settled_;
        // Tested when the exit leaves the queue, not when it is first reached, because a shorter
        // way to it may still be waiting there.
        if (node == exit) {
            found = true;
            break;
        }
        const float base = cost_[node];
        const EdgeRange r = OutgoingEdges(world_, node);
        // In segment order: of parallel edges the first usable one keeps an equal cost.
        for (int32_t k = r.First; k < r.End; ++k) {
            const int32_t to = world_.AirwaySegmentTable[k].ToPoint;
            if (to == entry || to < 1 || to > last || done_[to] == stamp_) continue;
            if (!EdgeSuitsMode(world_, k, mode)) continue;
            const float c = base + EdgeLength(k, rhumb);
            // Only a strictly shorter way replaces the known one.
            if (seen_[to] == stamp_ && !(c < cost_[to])) continue;
            const double key = c + rest(to);
            // The key already holds the least possible total, so a node at or over the bound
            // cannot lead to a route within it.
            if (key >= bound) continue;
            seen_[to] = stamp_;
            cost_[to] = c;
            via_[to] = k;
            // An older entry of the same node stays in the queue. The new one has the smaller key
            // and comes out first, and the done_ test then skips the old one.
            open.push({key, order++, to});
        }
    }
    if (!found) return route;

    std::vector<int32_t> back;
    // Follows the edges back from the exit, which gives them in reverse; the insert below turns
    // them round. Every node on this way was reached through an edge, so via_ is set for it.
    for (int32_t n = exit; n != entry;) {
        const int32_t e = via_[n];
        back.push_back(e);
        n = world_.AirwaySegmentTable[e].FromPoint;
    }
    route.insert(route.end(), back.rbegin(), back.rend());
    host.SetStatusText("Flighpath 1 : " + std::to_string(route.Count()) + " Waypoints, " +
                       NmText(cost_[exit]) + " NM.");
    return route;
}

// Cuts off route ends that lead away from the direct line. At the start it looks for the point
// whose bearing from the old fix is closest to the direct course, and at the end for the one whose
// bearing to the old fix is. At least one edge stays.
void TrimRouteEnds(AirwayRoute& route, bool rhumb, float fromLon, float fromLat, float toLon,
                   float toLat, const WorldData& world) {
    const int32_t last = route.Count();
    if (last < 1) return;
    const auto& segs = world.AirwaySegmentTable;
    float finalCourse = 0;
    // A great circle arrives on another course than it leaves on, so the call also fills
    // finalCourse for the far end. A rhumb line has one course for both.
    const float cs = rhumb ? RhumbCourse(fromLon, fromLat, toLon, toLat)
                           : GreatCircleCourse(finalCourse, fromLon, fromLat, toLon, toLat);
    const float ce = rhumb ? cs : finalCourse;
    const float reach = static_cast<float>(kRouteEntryDistanceNm * kNmToMetres);
    auto pointAt = [&](int32_t i) {  // P0 = entry, Pi = end of edge i
        return i == 0 ? Point(world, segs[route[1]].FromPoint)
                      : Point(world, segs[route[i]].ToPoint);
    };

    const auto& p0 = pointAt(0);
    // The search radius reaches at least to the entry itself, even if that lies beyond the usual
    // entry distance.
    float maxD = std::max(reach, RouteDistance(rhumb, fromLon, fromLat, p0.Lon, p0.Lat));
    float best = 400;
    int32_t e = 0;
    for (int32_t i = 0; i <= last - 1; ++i) {
        const auto& p = pointAt(i);
        const float d = RouteDistance(rhumb, fromLon, fromLat, p.Lon, p.Lat);
        const float b = RouteBearing(rhumb, fromLon, fromLat, p.Lon, p.Lat);
        // Points within 10 NM are passed over. Points beyond maxD count only while nothing aligned
        // has been found: with a direct course of 90 and the entry at 200, the deviation is 110,
        // so a farther point at 95 is still tried and wins with 5.
        if (!(d > kTrimNear && (d <= maxD || best > kAlignedDegrees))) continue;
        const float dev = std::fabs(NegateAngle180(cs - b));
        if (dev < best) {
            e = i;
            best = dev;
        }
    }

    const auto& px = pointAt(last);
    maxD = std::max(reach, RouteDistance(rhumb, toLon, toLat, px.Lon, px.Lat));
    best = 400;
    int32_t x = last;
    // Goes backwards and stops at e + 1, so the end cannot be cut past the chosen start. If no
    // point qualifies, x stays at the last one.
    for (int32_t k = last; k >= e + 1; --k) {
        const auto& p = pointAt(k);
        const float d = RouteDistance(rhumb, p.Lon, p.Lat, toLon, toLat);
        const float b = RouteBearing(rhumb, p.Lon, p.Lat, toLon, toLat);
        if (!(d > kTrimNear && (d <= maxD || best > kAlignedDegrees))) continue;
        const float dev = std::fabs(NegateAngle180(ce - b));
        if (dev < best) {
            x = k;
            best = dev;
        }
    }

    AirwayRoute kept;
    // Edge i ends at point i, so the edges between points e and x are e + 1 to x. With e = 1 and x
    // = 4, edges 2, 3 and 4 stay.
    for (int32_t i = e + 1; i <= x; ++i) kept.push_back(route[i]);
    route = std::move(kept);
}

// Reduces airway changes where several airways share the same points. If A-B lies on X and Y, but
// B-C and C-D only on Y, then Y covers two further edges and X none, so all three become Y. The
// points of the route do not change.
void MergeAirwayRuns(AirwayRoute& route, int mode, const WorldData& world) {
    const auto& segs = world.AirwaySegmentTable;
    const int32_t n = route.Count();
    int32_t idx = 1;
    // The last edge is not looked at by itself, as nothing follows that it could be joined with.
    while (idx < n) {
        const int32_t e = route[idx];
        const int32_t from = segs[e].FromPoint, to = segs[e].ToPoint;
        int32_t bestRun = -1, chosen = 0;
        // Starting at e is enough for a route from Run: parallel edges are equally long and the
        // first usable one was kept, so the others come after it.
        for (int32_t i = e; i <= segs.UpperBound() && segs[i].FromPoint == from; ++i) {
            if (segs[i].ToPoint != to || !EdgeSuitsMode(world, i, mode)) continue;
            int32_t run = 0;
            for (int32_t j = idx + 1; j <= n; ++j) {
                const auto& s = segs[route[j]];
                if (FindAirwayEdge(world, segs[i].Airway, mode, s.FromPoint, s.ToPoint) == 0) break;
                ++run;
            }
            // Starting from -1 accepts a run of 0, and the strict comparison keeps the earlier
            // airway when runs are equally long.
            if (run > bestRun) {
                bestRun = run;
                chosen = i;
            }
        }
        if (bestRun < 0) {  // no usable parallel edge: keep this leg and move on
            ++idx;
            continue;
        }
        for (int32_t j = idx; j <= idx + bestRun; ++j) {
            const auto& s = segs[route[j]];
            // An edge is found for each j: the first is the chosen one's own pair of points, and
            // the others were tested when the run was counted.
            route[j] = FindAirwayEdge(world, segs[chosen].Airway, mode, s.FromPoint, s.ToPoint);
        }
        // Goes on behind the run: from idx 1 with a run of 2, edges 1 to 3 are done and 4 is next.
        idx += bestRun + 1;
    }
}

}  // namespace vp
