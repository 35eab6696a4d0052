// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_leg_builder.h"

#include <cmath>

#include "charts/chart_navaid_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"

namespace vp::demo {

GeoPoint From(GeoPoint p, double nm, double course) {
    GeoPoint q;
    // The distance is passed in metres: 3 NM become 5556. Normalising the course lets callers add
    // to a heading freely, as in 280 + 180 = 460, which becomes 100.
    RhumbDestination(q, p.Lon, p.Lat, nm * kDemoNm, Normalize360(static_cast<float>(course)));
    return q;
}

int32_t Metres(int feet) {
    // Rounds to the nearest metre instead of cutting off: 1000 ft are 304.8 m and give 305.
    return static_cast<int32_t>(std::lround(feet / kDemoFeetPerMetre));
}

GeoPoint At(const AirportRecord& a) {
    return {static_cast<float>(a.Lon), static_cast<float>(a.Lat)};
}

GeoPoint At(const RunwayRecord& r) {
    return {static_cast<float>(r.Lon), static_cast<float>(r.Lat)};
}

int32_t LegBuilder::Count() const {
    return chart.Legs[static_cast<size_t>(leg)].Segments.UpperBound();
}

int32_t LegBuilder::Next(const std::string& ident, const std::string& name, GeoPoint at, float feet,
                         int32_t altitudeType) {
    NewSegment n;
    n.Ident = ident;
    n.Name = name;
    n.NameSetByUser = kTrue;
    n.Lon = at.Lon;
    n.Lat = at.Lat;
    // Charts hold altitudes in metres, so 9000 ft are stored as about 2743.
    n.Altitude = static_cast<float>(feet / kDemoFeetPerMetre);
    n.AltitudeType = altitudeType;
    return InsertSegment(chart, Count() + 1, leg, n, env);
}

int32_t LegBuilder::NextAt(int32_t fix) {
    NewSegment n;
    // Only the fix index is set, so the segment ends at the existing fix itself and no second fix
    // is described. This is how a runway leg joins the main leg's first fix.
    n.FixIndex = fix;
    return InsertSegment(chart, Count() + 1, leg, n, env);
}

int32_t LegBuilder::FixOf(int32_t segment) const {
    return chart.Segments[static_cast<size_t>(segment)].ToFix;
}

void Tune(Chart& chart, int32_t segment, int32_t navaid, bool radialLocked) {
    // The segment is an index into the chart's own segment list, as Next returns it, not a
    // position within the leg.
    ChartSegment& s = chart.Segments[static_cast<size_t>(segment)];
    SetNavaidSlot(s, FindNavaidSlot(s, navaid, true), navaid, radialLocked ? kTrue : kFalse,
                  kFalse);
}

int32_t AddNavaid(Chart& chart, const ChartNavaid& navaid) {
    // An index of 0 means not found, so only a navaid new to the chart is appended; its index is
    // then the list's new upper bound.
    if (int32_t at = FindChartNavaid(navaid, chart.Navaids)) return at;
    chart.Navaids.push_back(navaid);
    return chart.Navaids.UpperBound();
}

}  // namespace vp::demo
