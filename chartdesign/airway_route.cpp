// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/airway_route.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_leg_links.h"
#include "charts/chart_navaid_builders.h"
#include "charts/chart_navaid_lookups.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Replaces one segment of a chart leg by a route over the airway network and then gives the
// inserted fixes navaids. RunBuildRoute drives it: BuildAirwayRoute picks the airway points
// nearest to both end fixes, searches between them, trims and merges the edges, and inserts the
// points into the leg. The joining segments get their airways after that, because their positions
// depend on how many fixes went in. Navaids come last and work on the same range of positions.
// Tables, legs and routes are indexed from 1, so 0 serves as "none" throughout.
constexpr float kAtTheFix = 300;          // metres: a navaid standing at the fix
constexpr float kFarAway = 74074072;      // start distance of the nearest-navaid scan
constexpr float kNoMove = -10000;         // longitude meaning "do not move the fix"
constexpr float kFixOnAirwayPoint = 200;  // metres: a fix this near an intersection stands on it

// Follows two index steps, from the position in the leg to an entry of chart.Segments, and gives
// null when the leg, the position or the stored index is out of range. Callers use that null as
// their bounds check before they index the same lists directly.
const ChartSegment* SegmentAtPosition(const Chart& chart, int32_t leg, int32_t position) {
    if (leg < 1 || leg > chart.Legs.UpperBound()) return nullptr;
    const auto& list = chart.Legs[leg].Segments;
    if (position < 1 || position > list.UpperBound()) return nullptr;
    const int32_t s = list[position];
    return s >= 1 && s <= chart.Segments.UpperBound() ? &chart.Segments[s] : nullptr;
}

// Returns a copy, so the caller keeps the values it read even if the chart's waypoint is changed
// later. An index out of range gives a default waypoint.
ChartWaypoint FixOrEmpty(const Chart& chart, int32_t fix) {
    return fix >= 1 && fix <= chart.Waypoints.UpperBound() ? chart.Waypoints[fix] : ChartWaypoint{};
}

// Exact match, and the first of equal names wins. The 0 for an empty or unknown name is also what
// FindAirwayEdge takes as "any airway", so the result can be passed on unchecked.
int32_t AirwayNamed(const WorldData& world, const std::string& name) {
    if (name.empty()) return 0;
    for (int32_t i = 1; i <= world.AirwayTable.UpperBound(); ++i)
        if (world.AirwayTable[i].Name == name) return i;
    return 0;
}

// Builds the data of a fix from an airway point. The airway name is not part of it: it belongs to
// the segment and is set by the callers once the segment exists.
NewSegment RouteFix(const IntersectionRecord& point, float meaFeet, int32_t type) {
    NewSegment n;
    n.SegmentType = type;
    n.Ident = point.Name;
    n.Name = "AutoRoute";
    n.NameSetByUser = kTrue;
    n.Deletable = n.Editable = kTrue;
    n.Insertable = true;
    n.ReportSymbol = kTrue;
    n.ReportingPoint = kReportOnRequest;
    n.Lon = point.Lon;
    n.Lat = point.Lat;
    // The Mea is in feet and the chart holds metres, so 5000 becomes about 1524. Together with the
    // altitude type below it reads as "at this altitude or above".
    n.Altitude = n.MinAltitude = meaFeet * kFeetToMetresSingle;
    n.AltitudeType = kAltitudeAtOrAbove;
    return n;
}

// The airway and minimum altitude of a joining segment: the first airway that links the two
// intersections, else none.
void SetJoiningAirway(ChartSegment& seg, const WorldData& world, int mode,
                      std::initializer_list<int32_t> airways, int32_t from, int32_t to) {
    // The list is in order of preference. A 0 at its end accepts any airway that links the points,
    // as a last resort. A 0 at an earlier place accepts any airway at once.
    for (const int32_t airway : airways) {
        const int32_t k = FindAirwayEdge(world, airway, mode, from, to);
        if (k > 0) {
            const AirwaySegment& s = world.AirwaySegmentTable[k];
            seg.Airway = world.AirwayTable[s.Airway].Name;
            seg.MinAltitude = s.Mea * kFeetToMetresSingle;
            return;
        }
    }
    // With no linking edge the old values must go, otherwise the segment would still show the
    // airway and altitude it had before.
    seg.Airway.clear();
    seg.MinAltitude = 0;
}

bool IsRouteNavaidKind(int32_t kind) {
    return kind == kNavVor || kind == kNavDmeTacan || kind == kNavVorDme || kind == kNavNdb;
}

// Per navaid kind: the best score and its candidate.
struct RankTable {
    // Indexed by navaid kind, so a kind must be below 25. KeepNearer drops others, while FirstOf
    // relies on its callers to pass kinds in range.
    std::array<float, 25> Score;
    std::array<int32_t, 25> Candidate{};
    RankTable() { Score.fill(1e7f); }
    void KeepNearer(int32_t candidate, int32_t kind, float score) {
        if (kind < 0 || kind >= 25) return;
        // The strict comparison lets the earlier candidate win a tie.
        if (score < Score[kind]) {
            Score[kind] = score;
            Candidate[kind] = candidate;
        }
    }
    // The order of the kinds decides, not the scores: any candidate of the first kind beats a
    // better scored one of the second.
    int32_t FirstOf(std::initializer_list<int32_t> kinds) const {
        for (const int32_t k : kinds)
            if (Candidate[k] > 0) return Candidate[k];
        return 0;
    }
};

std::string NavaidQuestion(int32_t handled, const std::string& country) {
    std::string t = "Finding Navaids seems to take a long time.\r\nBy now ";
    if (handled == 0)
        t += "no waypoint has";
    else if (handled == 1)
        t += "one waypoint has";
    else
        t += std::to_string(handled) + " waypoints have";
    t += " been handled.\r\n";
    if (!country.empty()) t += "\r\nWe are somewhere over " + country + ".\r\n";
    t += "\r\nDo you want to continue with the search for IFR-Navaids ?";
    return t;
}

// Gives the segment the candidate as navaid slot found (then found + 1); the first one may
// move the fix onto the given position.
void AddRouteNavaidToChart(ChartSegment& seg, ChartWaypoint& fix, int& found, int32_t candidate,
                           const Table1<ChartNavaid>& candidates, int16_t radialLocked,
                           int16_t distLocked, float lon, float lat, AirwayRouteHost& host) {
    // found is both the number of navaids added so far and the next free slot, so 2 means both
    // slots are taken.
    if (candidate < 1 || found > 1) return;
    seg.RadialLocked[found] = radialLocked;
    seg.DistLocked[found] = distLocked;
    // kNoMove lies below this limit and real longitudes lie above it. The test on found keeps a
    // second navaid from moving the fix away from the first.
    if (lon > -5000 && found == 0) {
        fix.Lon = lon;
        fix.Lat = lat;
    }
    seg.Navaid[found] = host.AddNavaid(candidates[candidate]);
    ++found;
}

}  // namespace

// p follows the old segment, which every insertion pushes down by one. With edges A-B, B-C, C-D at
// position 4 and no end on a fix, A to D go to 4 to 7, the old segment ends at 8 and the result is
// 4. If the old fixes stand on A and D, only B and C go in, the old segment is at 6 and takes the
// airway of C-D, and the result is 2.
int32_t InsertRouteFixes(const AirwayRoute& route, Chart& chart, int32_t leg, int32_t position,
                         bool rhumb, const ChartEnv& env, RouteFixPoints onPoints) {
    const WorldData& world = *env.World;
    const auto& segs = world.AirwaySegmentTable;
    // Compared with the ends of the route as it is now. Trimming may have cut off the point the
    // fix stands on, and then the new end has to be inserted like any other point.
    const bool startIsFix = route.Count() > 0 && onPoints.From == segs[route[1]].FromPoint;
    const bool endIsFix = route.Count() > 0 && onPoints.To == segs[route[route.Count()]].ToPoint;
    const int32_t type = rhumb ? kSegmentStandard : kSegmentGreatCircle;
    const float reach = static_cast<float>(kRouteEntryDistanceNm * kNmToMetres);
    auto setAirway = [&](ChartSegment& seg, const AirwaySegment& d) {
        seg.Airway = world.AirwayTable[d.Airway].Name;
        seg.MinAltitude = d.Mea * kFeetToMetresSingle;
    };
    int32_t p = position, n = 0;
    for (int32_t i = 1; i <= route.Count(); ++i) {
        const AirwaySegment& d = segs[route[i]];
        if (i == 1 && !startIsFix) {
            // The entry fix gets no airway here, since no route edge leads to it.
            // RebuildRouteSegments looks for one between the old from fix and this point.
            InsertSegment(chart, p, leg,
                          RouteFix(world.Intersections.Records[d.FromPoint], d.Mea, type), env);
            ShiftLegLinksAfterInsert(chart, leg, p);
            ++n;
            ++p;
        }
        if (i == route.Count() && endIsFix) {
            // The old segment, now after the inserted fixes, runs along the last airway.
            if (const int32_t s = SegmentAt(chart, leg, p)) setAirway(chart.Segments[s], d);
            break;
        }
        const IntersectionRecord& end = world.Intersections.Records[d.ToPoint];
        // A route of one edge no longer than reach is cut down to its entry point, which was
        // inserted above, so two fixes do not end up close together. RebuildRouteSegments
        // recognises this case by the count returned.
        if (route.Count() == 1 && !startIsFix) {
            const IntersectionRecord& start = world.Intersections.Records[d.FromPoint];
            if (!(RouteDistance(rhumb, start.Lon, start.Lat, end.Lon, end.Lat) > reach)) break;
        }
        const int32_t s = InsertSegment(chart, p, leg, RouteFix(end, d.Mea, type), env);
        // A segment leads to its own fix, so it carries the airway of the edge that ends there.
        setAirway(chart.Segments[s], d);
        ++n;
        ShiftLegLinksAfterInsert(chart, leg, p);
        ++p;
    }
    return n;
}

// Must run after InsertRouteFixes and with its count. The first inserted segment is then at
// position and the old segment at position + inserted, and these two are the ones that may lie off
// the route.
void RebuildRouteSegments(Chart& chart, int mode, int32_t leg, int32_t position, int32_t inserted,
                          const ChartWaypoint& fromFix, const ChartWaypoint& toFix,
                          const AirwayRoute& route, const WorldData& world,
                          RouteFixPoints onPoints) {
    if (route.Count() < 1) return;
    int32_t g = FindIntersectionNear(world.Intersections, fromFix.Ident, fromFix.Lon, fromFix.Lat);
    int32_t z = FindIntersectionNear(world.Intersections, toFix.Ident, toFix.Lon, toFix.Lat);
    // The lookup by ident can fail for a fix that has its own name but stands on an airway point.
    // The point found by distance then takes over.
    if (g == 0) g = onPoints.From;
    if (z == 0) z = onPoints.To;
    const ChartSegment* before =
        position >= 2 ? SegmentAtPosition(chart, leg, position - 1) : nullptr;
    const ChartSegment* after = SegmentAtPosition(chart, leg, position + inserted + 1);
    // The airways flown before and after the replaced segment are the first choice for the joining
    // segments, so that a flight already on an airway stays on it where possible.
    int32_t h = before ? AirwayNamed(world, before->Airway) : 0;
    int32_t l = after ? AirwayNamed(world, after->Airway) : 0;
    // If just one neighbour has a known airway, it serves both ends. If neither has, both stay 0
    // and any linking airway will do.
    if (h == 0)
        h = l;
    else if (l == 0)
        l = h;
    const auto& segs = world.AirwaySegmentTable;
    const int32_t firstPoint = segs[route[1]].FromPoint;
    const bool startIsFix = onPoints.From == firstPoint;
    const bool endIsFix = onPoints.To == segs[route[route.Count()]].ToPoint;
    // The last inserted fix: the end of the last edge whose end was inserted, else the entry.
    const int32_t endsInserted = inserted - (startIsFix ? 0 : 1);
    // With three edges and no end on a fix, 4 fixes went in, endsInserted is 3 and the end of edge
    // 3 is meant. With one short edge only the entry went in, endsInserted is 0 and the entry
    // itself is the last point.
    const int32_t lastPoint = endsInserted >= 1 ? segs[route[endsInserted]].ToPoint : firstPoint;
    const auto& list = chart.Legs[leg].Segments;
    // Skipped when the route starts at the fix itself, because the first inserted segment then
    // runs along edge 1 and has its airway from InsertRouteFixes.
    if (!startIsFix && SegmentAtPosition(chart, leg, position))
        SetJoiningAirway(chart.Segments[list[position]], world, mode, {h, l, 0}, g, firstPoint);
    if (!endIsFix && SegmentAtPosition(chart, leg, position + inserted))
        SetJoiningAirway(chart.Segments[list[position + inserted]], world, mode, {l, h, 0},
                         lastPoint, z);
}

// Requires env.World to be set. Edges tells the outcomes apart: -1 when an entry or exit is
// missing, 0 when the search gave no route, otherwise the number of edges after trimming. Edges
// and Inserted can differ, as 3 edges may give 4 fixes or 2.
AirwayRouteResult BuildAirwayRoute(Chart& chart, int32_t segment, int32_t leg, int32_t position,
                                   int mode, AirwayRouteHost& host, const ChartEnv& env) {
    AirwayRouteResult result;
    const WorldData& world = *env.World;
    if (segment < 1 || segment > chart.Segments.UpperBound()) return result;
    const ChartSegment& seg = chart.Segments[segment];
    // Every type but the great circle is measured as a rhumb line, and the inserted segments
    // become standard ones accordingly.
    const bool rhumb = seg.SegmentType != kSegmentGreatCircle;
    // Copied before anything is inserted, because RebuildRouteSegments needs the old end fixes
    // afterwards.
    const ChartWaypoint fromFix = FixOrEmpty(chart, seg.FromFix);
    const ChartWaypoint toFix = FixOrEmpty(chart, seg.ToFix);
    const int32_t entry = NearestAirwayPoint(fromFix.Lon, fromFix.Lat, rhumb, mode, world);
    const int32_t exit = NearestAirwayPoint(toFix.Lon, toFix.Lat, rhumb, mode, world);
    if (entry == 0 || exit == 0) {
        host.ShowWarning("AutoRoute: Cannot find a proper Airway Entry or Exit !");
        result.Edges = -1;
        return result;
    }
    AirwaySearch search(world);
    AirwayRoute route = search.Run(host, entry, exit, mode, rhumb);
    // An empty route also comes back when entry and exit are the same point or when the user
    // stopped the search.
    if (route.Count() == 0) {
        host.ShowWarning("Could not find a proper Route !\r\nNo new Segments added.");
        return result;
    }
    // The nearest airway point is the one a fix may stand on.
    auto standsOn = [&](const ChartWaypoint& fix, int32_t point) {
        const IntersectionRecord& p = world.Intersections.Records[point];
        return RouteDistance(rhumb, fix.Lon, fix.Lat, p.Lon, p.Lat) < kFixOnAirwayPoint ? point : 0;
    };
    const RouteFixPoints onPoints{standsOn(fromFix, entry), standsOn(toFix, exit)};
    // Trimming comes first so that the merge looks only at edges that stay. The merge swaps edges
    // for parallel ones and leaves the points alone, so the ends found by trimming remain valid
    // for the insertion.
    TrimRouteEnds(route, rhumb, fromFix.Lon, fromFix.Lat, toFix.Lon, toFix.Lat, world);
    MergeAirwayRuns(route, mode, world);
    if (route.Count() > 0) {
        result.Inserted = InsertRouteFixes(route, chart, leg, position, rhumb, env, onPoints);
        RebuildRouteSegments(chart, mode, leg, position, result.Inserted, fromFix, toFix, route,
                             world, onPoints);
    }
    result.Edges = route.Count();
    return result;
}

// The chart's navaids go in before the scenery's. The later comparisons are strict, so where both
// hold a station at the same place with equal values, the chart's entry is kept.
Table1<ChartNavaid> CollectRouteNavaidCandidates(const Chart& chart, const SceneryTables& scenery,
                                                 const RouteNavaidChoice& choice) {
    Table1<ChartNavaid> out;
    if (choice.ChartNavaids)
        for (int32_t i = 1; i <= chart.Navaids.UpperBound(); ++i) {
            const int32_t k = chart.Navaids[i].Kind;
            // The Vor choice covers stations with only DME or TACAN as well.
            const bool vor = k == kNavVor || k == kNavDmeTacan || k == kNavVorDme;
            if ((choice.Vor && vor) || (choice.Ndb && k == kNavNdb))
                out.push_back(chart.Navaids[i]);
        }
    if (choice.Scenery) {
        if (choice.Vor)
            for (int32_t i = 1; i <= scenery.VorTable.UpperBound(); ++i) {
                ChartNavaid n;
                NavaidFromVor(n, scenery.VorTable[i]);
                out.push_back(n);
            }
        if (choice.Ndb)
            for (int32_t i = 1; i <= scenery.NdbTable.UpperBound(); ++i) {
                ChartNavaid n;
                NavaidFromNdb(n, scenery.NdbTable[i]);
                out.push_back(n);
            }
    }
    return out;
}

// Slots are written only for a hit, so the caller must pass them zeroed. A VOR at 120 m and an NDB
// at 250 m fill both; with the VOR at 500 m the NDB moves up to slot 0. A DME or TACAN alone is
// not considered here.
void FindNearestVorAndNdb(RouteNavaidSlots& slots, const Table1<ChartNavaid>& candidates,
                          const ChartWaypoint& fix) {
    float vorDist = kFarAway, ndbDist = kFarAway;
    int32_t vor = 0, ndb = 0;
    for (int32_t i = 1; i <= candidates.UpperBound(); ++i) {
        const ChartNavaid& c = candidates[i];
        const float d = RhumbDistance(fix.Lon, fix.Lat, c.Lon, c.Lat);
        if ((c.Kind == kNavVor || c.Kind == kNavVorDme) && d < vorDist) {
            vorDist = d;
            vor = i;
        } else if (c.Kind == kNavNdb && d < ndbDist) {
            ndbDist = d;
            ndb = i;
        }
    }
    if (vor && vorDist < kAtTheFix) {
        slots[0] = vor;
        if (ndb && ndbDist < kAtTheFix) slots[1] = ndb;
    } else if (ndb && ndbDist < kAtTheFix) {
        slots[0] = ndb;
    }
}

// Sorts the stations by the angle between the course to the fix and the bearing from the fix to
// the station. Those in line with the course, ahead or behind, compete for the primary slot, and
// those off to the side serve as secondary. Slots must come in zeroed.
void RankRouteNavaidPairs(RouteNavaidSlots& slots, const Table1<ChartNavaid>& candidates,
                          const ChartWaypoint& fromFix, const ChartWaypoint& fix) {
    RankTable nearLine, farLine, cross;
    cross.Score[kNavDmeTacan] = 0;  // the DME entry keeps the largest angle
    const float crs = RhumbCourse(fromFix.Lon, fromFix.Lat, fix.Lon, fix.Lat);
    for (int32_t i = 1; i <= candidates.UpperBound(); ++i) {
        const ChartNavaid& c = candidates[i];
        if (!IsRouteNavaidKind(c.Kind)) continue;
        const float d1 = RhumbDistance(fix.Lon, fix.Lat, c.Lon, c.Lat);
        // Leaves out stations at the fix and those beyond twice their range. A station with a
        // range of 50000 m is still looked at from 100000 m away, but not from 120000 m.
        if (!(d1 > kAtTheFix && d1 <= 2 * c.Range)) continue;
        const float d0 = RhumbDistance(fromFix.Lon, fromFix.Lat, c.Lon, c.Lat);
        const float brg = RhumbCourse(fix.Lon, fix.Lat, c.Lon, c.Lat);
        // The sign is dropped, so a station to the left counts like one to the right. A course of
        // 350 and a bearing of 10 are 20 degrees apart, not 340, hence the wrap before fabs.
        const float dev = std::fabs(NegateAngle180(brg - crs));
        // Lower is better: near to both fixes, with the fix itself weighted double, and with range
        // to spare. For a range of 100000 m, d1 of 30000 and d0 of 50000 the score is -190000;
        // with a range of 60000 it is only -70000.
        const float reachScore = 2 * d1 + d0 - 3 * c.Range;
        if (dev <= 1 || dev >= 179) {
            (c.Range >= d1 && c.Range >= d0 ? nearLine : farLine).KeepNearer(i, c.Kind, reachScore);
            continue;
        }
        if (d1 > c.Range) continue;
        if (c.Kind == kNavDmeTacan) {
            if (dev > cross.Score[kNavDmeTacan]) {
                cross.Score[kNavDmeTacan] = dev;
                cross.Candidate[kNavDmeTacan] = i;
            }
            continue;
        }
        // How far the station is from standing square to the course: a dev of 70 or 110 gives 20.
        const float off = std::fabs(NegateAngle180(dev - 90));
        const float s = std::min(reachScore * 0.00054f, 45.0f);
        cross.KeepNearer(i, c.Kind, off - s);
    }
    // Range comes before kind: an NDB that covers both fixes is preferred to a VOR/DME that does
    // not.
    slots[0] = nearLine.FirstOf({kNavVorDme, kNavVor, kNavNdb});
    if (slots[0] == 0) slots[0] = farLine.FirstOf({kNavVorDme, kNavVor, kNavNdb});
    // A VOR/DME gives bearing and distance by itself, so the second slot stays empty.
    if (slots[0] == 0 || candidates[slots[0]].Kind == kNavVorDme) return;
    slots[1] = nearLine.FirstOf({kNavDmeTacan});
    if (slots[1] == 0) slots[1] = cross.FirstOf({kNavVorDme, kNavVor, kNavNdb, kNavDmeTacan});
    if (slots[1] == 0) slots[1] = farLine.FirstOf({kNavDmeTacan});
}

// Works in leg order and first tries stations at the fix, then the ranked pair. Stopping at the
// question leaves the fixes handled so far with their navaids and the rest without.
void FindRouteNavaids(Chart& chart, int32_t leg, int32_t first, int32_t count,
                      const Table1<ChartNavaid>& candidates, AirwayRouteHost& host,
                      const WorldData& world) {
    double start = host.NowSeconds();
    for (int32_t i = first; i < first + count; ++i) {
        const ChartSegment* found = SegmentAtPosition(chart, leg, i);
        if (!found) break;
        ChartSegment& seg = chart.Segments[chart.Legs[leg].Segments[i]];
        if (seg.ToFix < 1 || seg.ToFix > chart.Waypoints.UpperBound()) continue;
        if (host.NowSeconds() - start > kQuestionAfterSeconds) {
            const ChartWaypoint& at = chart.Waypoints[seg.ToFix];
            std::string country;
            // Looked up only when the question is due, since it scans all intersections.
            const int32_t p = NearestAirwayPoint(at.Lon, at.Lat, true, kRouteBoth, world);
            if (p > 0) {
                const int32_t c = world.Intersections.Records[p].Country;
                if (c >= 1 && c <= world.CountryTable.UpperBound())
                    country = world.CountryTable[c].Name;
            }
            if (!host.AskYesNo(NavaidQuestion(i - first, country))) break;
            // Taken again after the answer, so the time the user spends on the question does not
            // count.
            start = host.NowSeconds();
        }
        RouteNavaidSlots slots{};
        int added = 0;
        ChartWaypoint& fix = chart.Waypoints[seg.ToFix];
        // Read anew for each segment, so a waypoint that was moved onto a station earlier in this
        // loop is used at its new place.
        const ChartWaypoint fromFix = FixOrEmpty(chart, seg.FromFix);
        FindNearestVorAndNdb(slots, candidates, fix);
        // The first station moves the fix onto its own position. The second only fills the other
        // slot.
        for (const int32_t c : slots) {
            if (c == 0) break;
            AddRouteNavaidToChart(seg, fix, added, c, candidates, kFalse, kTrue, candidates[c].Lon,
                                  candidates[c].Lat, host);
        }
        if (added == 0) {
            slots = {};
            RankRouteNavaidPairs(slots, candidates, fromFix, fix);
            if (slots[0] > 0) {
                const ChartNavaid& a = candidates[slots[0]];
                AddRouteNavaidToChart(seg, fix, added, slots[0], candidates, kTrue,
                                      a.HasDme ? kTrue : kFalse, kNoMove, 0, host);
                // A second station is added only if the first gives no distance. One with a
                // bearing then locks a second radial, and one with distance alone locks the
                // distance.
                if (added == 1 && !a.HasDme && slots[1] > 0) {
                    const ChartNavaid& b = candidates[slots[1]];
                    AddRouteNavaidToChart(
                        seg, fix, added, slots[1], candidates, b.HasBearing ? kTrue : kFalse,
                        b.HasDme && !b.HasBearing ? kTrue : kFalse, kNoMove, 0, host);
                }
            }
        }
        host.SetStatusText("Waypoint " + std::to_string(i) + " : " + fix.Ident);
    }
}

// A bad position, a missing world or a mode below 1 ends the call with an empty result and without
// any message.
AirwayRouteResult RunBuildRoute(Chart& chart, int32_t leg, int32_t position, int mode,
                                const RouteNavaidChoice& choice, AirwayRouteHost& host,
                                const ChartEnv& env) {
    const ChartSegment* seg = SegmentAtPosition(chart, leg, position);
    if (!seg || !env.World || mode < 1) return {};
    const int32_t segment = chart.Legs[leg].Segments[position];
    const AirwayRouteResult r = BuildAirwayRoute(chart, segment, leg, position, mode, host, env);
    if (r.Inserted > 0) {
        // Without loaded scenery the candidates come from the chart alone.
        static const SceneryTables kNoScenery;
        const Table1<ChartNavaid> candidates =
            CollectRouteNavaidCandidates(chart, env.Scenery ? *env.Scenery : kNoScenery, choice);
        // The range stops before position + Inserted, where the old segment now stands, so the
        // original end fix keeps its navaids and its place.
        FindRouteNavaids(chart, leg, position, r.Inserted, candidates, host, *env.World);
    }
    // Also when nothing was inserted: the search's own progress texts must not stay behind.
    host.SetStatusText("Autoroute finished !");
    return r;
}

}  // namespace vp
