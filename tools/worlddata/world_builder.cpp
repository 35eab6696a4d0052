// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/world_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "core/world/date_line.h"
#include "tools/worlddata/icao_regions.h"
#include "tools/worlddata/world_writers.h"

namespace vp {

namespace {

using PointKey = std::tuple<std::string, long long, long long>;

// Idents repeat around the world, so a point is identified by its ident together with its
// position, rounded to 0.00001 degree (about a metre of latitude). The rounding lets the fix list
// and the airway list name the same point despite tiny differences: 50.123456 and 50.123461 both
// give 5012346. Every lookup of a point in this builder has to go through this key.
PointKey KeyOf(const SourceFix& f) {
    return {f.Ident, std::llround(f.Lat * 1e5), std::llround(f.Lon * 1e5)};
}

// Airports bucketed by whole degree for the nearest-airport search.
class AirportLocator {
  public:
    // Only a reference to the list is kept and the buckets hold indices into it, so the list must
    // outlive the locator and must not change after construction.
    explicit AirportLocator(const std::vector<std::pair<SourceAirport, int16_t>>& airports)
        : airports_(airports) {
        for (size_t i = 0; i < airports_.size(); ++i)
            buckets_[Bucket(LatCell(airports_[i].first.Lat), LonCell(airports_[i].first.Lon))]
                .push_back(i);
    }

    // Country index of the nearest airport within about 15 degrees, else 0.
    int16_t CountryNear(double lat, double lon) const {
        // Searches square rings of one-degree cells outward from the cell of the position.
        // Distances are compared as squared degrees, with longitude shrunk by the cosine of the
        // latitude. The cosine is held at 0.05 or more so that longitude still counts near the
        // poles.
        const int la = LatCell(lat), lo = LonCell(lon);
        const double cosLat = std::max(std::cos(lat * 3.141592653589793 / 180), 0.05);
        double best = 1e300;
        int16_t country = 0;
        for (int ring = 0; ring <= 15; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    // Keeps just the border of the square; the inner cells were visited by the
                    // smaller rings.
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const int y = la + dy;
                    // Latitude rows end at the poles, while longitude columns wrap: column 2 with
                    // dx -5 becomes 357.
                    if (y < 0 || y >= 180) continue;
                    const auto it = buckets_.find(Bucket(y, ((lo + dx) % 360 + 360) % 360));
                    if (it == buckets_.end()) continue;
                    for (size_t i : it->second) {
                        const auto& a = airports_[i].first;
                        double dLon = std::fabs(a.Lon - lon);
                        // Takes the short way round the date line: 179 and -179 differ by 358,
                        // which becomes 2.
                        if (dLon > 180) dLon = 360 - dLon;
                        const double d =
                            (a.Lat - lat) * (a.Lat - lat) + dLon * dLon * cosLat * cosLat;
                        if (d < best) {
                            best = d;
                            country = airports_[i].second;
                        }
                    }
                }
            }
            // Cells beyond this ring lie at least `ring` degrees of latitude (or `ring` degrees
            // of longitude, shrunk by cosLat) away.
            if (country != 0 && ring * cosLat > std::sqrt(best)) break;
        }
        return country;
    }

  private:
    static int LatCell(double lat) {
        // Latitude 90 would give row 180, so it is clamped into the last row, 179.
        return std::clamp(static_cast<int>(std::floor(lat + 90)), 0, 179);
    }
    static int LonCell(double lon) {
        // Longitudes 180 and -180 are the same meridian and both give column 0.
        return ((static_cast<int>(std::floor(lon + 180)) % 360) + 360) % 360;
    }
    static int Bucket(int latCell, int lonCell) { return latCell * 360 + lonCell; }

    const std::vector<std::pair<SourceAirport, int16_t>>& airports_;
    std::unordered_map<int, std::vector<size_t>> buckets_;
};

// Joins the segments of one airway group into as few lines as possible.
void AppendChains(const std::vector<std::pair<int32_t, int32_t>>& edges,
                  const std::vector<SourceFix>& positions, Table1<PolylinePoint>& points,
                  Table1<PolylineHeader>& lines) {
    // Edges hold point numbers that index positions. Each edge is listed under both of its ends,
    // so a walk can cross it in either direction.
    std::map<int32_t, std::vector<size_t>> adjacent;
    for (size_t e = 0; e < edges.size(); ++e) {
        adjacent[edges[e].first].push_back(e);
        adjacent[edges[e].second].push_back(e);
    }
    std::vector<bool> used(edges.size(), false);
    std::vector<int32_t> starts;
    for (const auto& [node, list] : adjacent)
        if (list.size() % 2 == 1) starts.push_back(node);  // chain ends first
    // Trying every point afterwards picks up what is left, such as closed loops, which have no odd
    // point.
    for (const auto& [node, list] : adjacent) starts.push_back(node);
    for (int32_t start : starts) {
        while (true) {
            int32_t current = start;
            std::vector<int32_t> chain{current};
            while (true) {
                const auto& list = adjacent[current];
                const auto next =
                    std::find_if(list.begin(), list.end(), [&](size_t e) { return !used[e]; });
                if (next == list.end()) break;
                // Marking the edge before moving on makes each edge part of exactly one chain and
                // guarantees that the walk ends.
                used[*next] = true;
                current = edges[*next].first == current ? edges[*next].second : edges[*next].first;
                chain.push_back(current);
            }
            // A chain of one point means that this start has no unused edge left, so the next
            // start is tried.
            if (chain.size() < 2) break;
            PolylineHeader h;
            // FirstPoint is the index the next push_back will fill, so it must be read before the
            // points are added; LastPoint is read after them and is inclusive.
            h.FirstPoint = points.UpperBound() + 1;
            for (int32_t n : chain) {
                PolylinePoint p;
                p.Level = 4;
                p.Lat = static_cast<float>(positions[n].Lat);
                p.Lon = static_cast<float>(positions[n].Lon);
                points.push_back(p);
            }
            h.LastPoint = points.UpperBound();
            ComputePolylineBounds(points, h);
            lines.push_back(h);
        }
    }
}

}  // namespace

// Points are first numbered in order of appearance, and segments and line groups are collected
// with those numbers. The points are then sorted into the grid and the segments renumbered, while
// the groups keep the old numbers because AppendChains looks them up in positions.
BuiltAirways BuildAirwayData(const std::vector<SourceFix>& fixes,
                             const std::vector<SourceAirwaySegment>& segments,
                             const std::vector<SourceAirport>& airports) {
    BuiltAirways out;

    // Countries: one per ICAO region, sorted by code; element 0 stands for "unknown".
    std::map<std::string, int16_t> regionIndex;
    for (const auto& a : airports)
        if (auto r = IcaoRegionOf(a.Icao); !r.empty()) regionIndex[r] = 0;
    // The indices are given out in a second pass, once all codes are in the map, so that they
    // follow the sorted order of the codes. The size is read before the push_back and is therefore
    // the index of the new element.
    for (auto& [code, index] : regionIndex) {
        index = static_cast<int16_t>(out.Countries.size());
        out.Countries.push_back({code, IcaoRegionName(code)});
    }
    std::vector<std::pair<SourceAirport, int16_t>> located;
    for (const auto& a : airports)
        if (auto r = IcaoRegionOf(a.Icao); !r.empty()) located.push_back({a, regionIndex[r]});
    const AirportLocator locator(located);

    std::set<PointKey> fixKeys;
    for (const auto& f : fixes) fixKeys.insert(KeyOf(f));

    // On-airway points in order of first appearance (element 0 unused).
    std::map<PointKey, int32_t> pointIndex;
    std::vector<SourceFix> positions(1);
    const auto pointOf = [&](const SourceFix& f) {
        // The number offered is the size of positions, and a position is added only for a new key,
        // which keeps the map and the vector in step.
        const auto [it, added] =
            pointIndex.try_emplace(KeyOf(f), static_cast<int32_t>(positions.size()));
        if (added) positions.push_back(f);
        return it->second;
    };

    std::map<std::pair<std::string, int>, int32_t> airwayIndex;
    std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
    Table1<AirwaySegment> raw;
    std::map<std::pair<int, std::string>, std::set<std::pair<int32_t, int32_t>>> groups;
    for (const auto& s : segments) {
        if (s.Kind != 1 && s.Kind != 2) continue;
        const int32_t a = pointOf(s.From), b = pointOf(s.To);
        // Both ends have the same key, so there is nothing to draw or store, yet the point has
        // already been registered as an on-airway point.
        if (a == b) continue;
        std::string joined;
        for (const auto& name : s.Names) {
            // An airway is identified by name and kind, so a name used in both the lower and the
            // upper airspace gets two records.
            const auto [it, added] = airwayIndex.try_emplace({name, s.Kind}, out.Airways.size());
            if (added)
                out.Airways.push_back(
                    {name, static_cast<int16_t>(s.Kind == 1 ? kAirwayLower : kAirwayUpper)});
            for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                // A segment listed again for the same airway, in either direction, adds nothing;
                // the base level of its first appearance stays.
                if (!seen.insert({from, to, it->second}).second) continue;
                AirwaySegment seg;
                seg.FromPoint = from;
                seg.ToPoint = to;
                seg.OneWay = 0;
                seg.Airway = it->second;
                // Flight level 245 becomes 24500 feet.
                seg.Mea = static_cast<float>(s.BaseFl) * 100.0f;
                raw.push_back(seg);
            }
            joined += name + "-";
        }
        // Segments with the same kind and list of names are drawn together, so a stretch shared by
        // several airways is drawn once. A segment from 7 to 3 on A1 and B2 adds the edge 3-7 to
        // the group "A1-B2-"; putting the smaller number first merges both directions.
        groups[{s.Kind, joined}].insert({std::min(a, b), std::max(a, b)});
    }

    // Intersections on airways, ordered into the grid; segments follow the new numbers.
    std::vector<IntersectionRecord> records(positions.size());
    for (size_t i = 1; i < positions.size(); ++i) {
        auto& r = records[i];
        r.Name = positions[i].Ident;
        r.Lat = static_cast<float>(positions[i].Lat);
        r.Lon = static_cast<float>(positions[i].Lon);
        r.Kind = fixKeys.count(KeyOf(positions[i])) ? kFixKind : kNavaidKind;
        r.Country = locator.CountryNear(positions[i].Lat, positions[i].Lon);
    }
    std::vector<int32_t> renumber;
    out.OnAirway = BuildIntersectionSet(records, &renumber);
    // Must come before BuildAirwayIndex, which sorts by the final point numbers. Element 0 is the
    // unused one and is left out.
    for (size_t k = 1; k < raw.size(); ++k) {
        raw[k].FromPoint = renumber[raw[k].FromPoint];
        raw[k].ToPoint = renumber[raw[k].ToPoint];
    }
    out.Segments = std::move(raw);
    out.Index = BuildAirwayIndex(out.Segments, out.OnAirway.Records.UpperBound());

    // Fixes that no airway uses.
    std::vector<IntersectionRecord> off(1);
    std::set<PointKey> offSeen;
    for (const auto& f : fixes) {
        const auto key = KeyOf(f);
        // Skips points already stored as on-airway and repeated entries of the fix list.
        if (pointIndex.count(key) || !offSeen.insert(key).second) continue;
        IntersectionRecord r;
        r.Name = f.Ident;
        r.Lat = static_cast<float>(f.Lat);
        r.Lon = static_cast<float>(f.Lon);
        r.Kind = kFixKind;
        r.Country = locator.CountryNear(f.Lat, f.Lon);
        off.push_back(r);
    }
    out.OffAirway = BuildIntersectionSet(off);

    for (const auto& [group, edges] : groups) {
        const std::vector<std::pair<int32_t, int32_t>> list(edges.begin(), edges.end());
        if (group.first == 1)
            AppendChains(list, positions, out.LowerPoints, out.LowerLines);
        else
            AppendChains(list, positions, out.UpperPoints, out.UpperLines);
    }
    return out;
}

}  // namespace vp
