// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_slots.h"

#include <array>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"

namespace vp {

namespace {

// The first slot navaid (slot 0 first) that passes the test; 0 when none.
template <typename Test>
int32_t FirstSlotNavaid(const Chart& chart, const ChartSegment& s, Test test) {
    // InPool runs before the test, so an empty slot or an index outside the pool is passed over.
    // The slot number goes along so that callers can look at that slot's locks.
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        const int32_t n = s.Navaid[slot];
        if (InPool(chart.Navaids, n) && test(slot, chart.Navaids[static_cast<size_t>(n)])) return n;
    }
    return 0;
}

}  // namespace

// An empty slot ends the search just as a match does, so slots holding 0 and 7 give slot 0 when
// asked for 7.
int FindNavaidSlot(const ChartSegment& segment, int32_t navaid, bool overwrite) {
    for (int slot = 0; slot < kNavaidSlots; ++slot)
        if (segment.Navaid[slot] == navaid || segment.Navaid[slot] == 0) return slot;
    return overwrite ? 0 : -1;
}

// A slot of -1, FindNavaidSlot's answer when both are taken, is ignored, so its result can be
// passed straight in. Navaid 0 is accepted and empties the slot.
void SetNavaidSlot(ChartSegment& segment, int slot, int32_t navaid, int16_t radialLocked,
                   int16_t distLocked) {
    if (navaid < 0 || slot < 0 || slot >= kNavaidSlots) return;
    segment.Navaid[slot] = navaid;
    segment.RadialLocked[slot] = radialLocked;
    segment.DistLocked[slot] = distLocked;
}

void CopyNavaidSlots(ChartSegment& target, const ChartSegment& source) {
    target.Navaid = source.Navaid;
    target.RadialLocked = source.RadialLocked;
    target.DistLocked = source.DistLocked;
}

int32_t FindRadialNavaid(const Chart& chart, int32_t segment) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    // Both slots are tried for a lock before equipment counts, so a locked slot 1 wins over an
    // unlocked navaid with a bearing in slot 0.
    if (int32_t n = FirstSlotNavaid(
            chart, s, [&](int slot, const ChartNavaid&) { return s.RadialLocked[slot] != 0; }))
        return n;
    return FirstSlotNavaid(chart, s, [](int, const ChartNavaid& n) {
        return n.HasBearing != 0 || n.HasLocalizer != 0;
    });
}

int32_t FindDmeNavaid(const Chart& chart, int32_t segment) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (int32_t n = FirstSlotNavaid(
            chart, s, [&](int slot, const ChartNavaid&) { return s.DistLocked[slot] != 0; }))
        return n;
    if (int32_t n =
            FirstSlotNavaid(chart, s, [](int, const ChartNavaid& n) { return n.HasDme != 0; }))
        return n;
    return FirstSlotNavaid(chart, s,
                           [](int, const ChartNavaid& n) { return n.Kind == kNavIntersection; });
}

FixLockGeometry FixNavaidGeometry(const Chart& chart, int32_t segment) {
    FixLockGeometry g;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    for (int slot = 0; slot < kNavaidSlots; ++slot) {
        if (s.DistLocked[slot] != 0) g.DmeNavaid = s.Navaid[slot];
        if (s.RadialLocked[slot] != 0) {
            // Two locked radials already pin the fix where they cross, so nothing is left to move
            // and the bearing and distance are not worked out.
            if (g.RadialNavaid != 0) {
                g.Movable = false;
                return g;
            }
            g.RadialNavaid = s.Navaid[slot];
        }
    }
    // A bearing and a distance from one navaid define a single point; with two different navaids
    // the radial and the circle can cross twice, which leaves a choice.
    if (g.RadialNavaid != 0 && g.DmeNavaid != 0) g.Movable = g.RadialNavaid != g.DmeNavaid;
    if (!g.Movable) return g;
    const ChartWaypoint& fix = PoolAt(chart.Waypoints, s.ToFix);
    if (g.DmeNavaid != 0) {
        const ChartNavaid& d = PoolAt(chart.Navaids, g.DmeNavaid);
        // Distance and radial are measured to the fix as it stands, so the geometry has to be
        // taken before the fix is moved.
        g.Distance = RhumbDistance(d.Lon, d.Lat, fix.Lon, fix.Lat);
        g.Movable = g.Distance >= kOnNavaidMetres;
    }
    if (g.RadialNavaid != 0) {
        const ChartNavaid& r = PoolAt(chart.Navaids, g.RadialNavaid);
        g.Radial = RhumbCourse(r.Lon, r.Lat, fix.Lon, fix.Lat);
    }
    return g;
}

// Expects the geometry that FixNavaidGeometry gave for the same segment. With neither lock set no
// branch applies, and the wanted position goes back unchanged.
void FixFromNavaids(const Chart& chart, int32_t segment, const FixLockGeometry& g, float& lon,
                    float& lat) {
    const ChartWaypoint& fix = PoolAt(chart.Waypoints, PoolAt(chart.Segments, segment).ToFix);
    if (!g.Movable) {
        lon = fix.Lon;
        lat = fix.Lat;
        return;
    }
    const ChartNavaid& dme = PoolAt(chart.Navaids, g.DmeNavaid);
    std::array<GeoPoint, 2> points{};
    if (g.RadialNavaid != 0 && g.DmeNavaid != 0) {
        const ChartNavaid& rad = PoolAt(chart.Navaids, g.RadialNavaid);
        if (IntersectCourseWithArc(points, dme.Lon, dme.Lat, g.Distance, rad.Lon, rad.Lat,
                                   g.Radial) == 2) {
            const float d0 = RhumbDistance(points[0].Lon, points[0].Lat, lon, lat);
            const float d1 = RhumbDistance(points[1].Lon, points[1].Lat, lon, lat);
            // The wanted position chooses between the two crossings; a tie takes the first.
            const GeoPoint& best = d1 < d0 ? points[1] : points[0];
            lon = best.Lon;
            lat = best.Lat;
        }
    } else if (g.RadialNavaid != 0) {
        GeoPoint at;
        // Drops a perpendicular from the wanted position onto the radial through the fix: for a
        // radial of 300 the second line runs at 390, normalised to 30. Without a crossing the fix
        // stays where it is.
        if (IntersectCourses(at, fix.Lon, fix.Lat, g.Radial, lon, lat,
                             Normalize360(g.Radial + 90)) != 0) {
            lon = at.Lon;
            lat = at.Lat;
        } else {
            lon = fix.Lon;
            lat = fix.Lat;
        }
    } else if (g.DmeNavaid != 0) {
        // Keeps the direction of the wanted position and replaces its distance: 12 km out with a
        // locked 10 km is drawn in to 10 km on the same bearing.
        const float course = RhumbCourse(dme.Lon, dme.Lat, lon, lat);
        if (IntersectCourseWithArc(points, dme.Lon, dme.Lat, g.Distance, dme.Lon, dme.Lat,
                                   course) >= 1) {
            lon = points[0].Lon;
            lat = points[0].Lat;
        } else {
            lon = fix.Lon;
            lat = fix.Lat;
        }
    }
}

}  // namespace vp
