// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_feedback.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_figures.h"

namespace vp {

namespace {

// Draws the on-screen aids for editing a fix: the handle around it, the lines to its neighbours
// during a drag, and the radials and distance circles it is locked to. DrawFixEditHandle starts
// from a segment's end fix and adds the reference lines while the navaid tab is shown. Those lines
// find their navaid and fix through EndsOfSlot, which checks the indexes. DrawDragFeedback works
// from bare coordinates instead, so it needs no chart.
constexpr float kAbsentCoordinate = 500;  // a neighbour at 500 or more is absent
constexpr float kHandleRadiusMm = 2;
constexpr int kHandleWidth = 4;
constexpr int kBandWidth = 2;

struct SlotEnds {
    const ChartNavaid* Navaid = nullptr;
    const ChartWaypoint* Fix = nullptr;
};

// Gives both ends or neither, so callers need to test only Navaid. The slot is checked before it
// indexes the segment's navaid array.
SlotEnds EndsOfSlot(const Chart& chart, int32_t segment, int slot) {
    if (slot < 0 || slot > 1 || !InPool(chart.Segments, segment)) return {};
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (!InPool(chart.Navaids, s.Navaid[slot]) || !InPool(chart.Waypoints, s.ToFix)) return {};
    return SlotEnds{&PoolAt(chart.Navaids, s.Navaid[slot]), &PoolAt(chart.Waypoints, s.ToFix)};
}

}  // namespace

void DrawFixReferenceLines(ChartDrawView& v, const Chart& chart, int32_t segment) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    // The two locks are independent, so one navaid can show both a circle and a radial.
    for (int slot = 0; slot < 2; ++slot) {
        if (s.DistLocked[slot] != 0) DrawFixDmeCircle(v, chart, segment, slot, v.FixHandleColor);
        if (s.RadialLocked[slot] != 0) DrawFixRadialLine(v, chart, segment, slot, v.FixHandleColor);
    }
}

void DrawFixRadialLine(ChartDrawView& v, const Chart& chart, int32_t segment, int slot,
                       Colour colour) {
    const SlotEnds ends = EndsOfSlot(chart, segment, slot);
    if (!ends.Navaid) return;
    const ChartNavaid& n = *ends.Navaid;
    const ChartWaypoint& t = *ends.Fix;
    const float e = RhumbDistance(n.Lon, n.Lat, t.Lon, t.Lat);
    // A fix on top of its navaid has no direction, and the division below would be by a distance
    // near zero.
    if (e < kOnNavaidMetres) return;
    // Scales the offset to the fix up to the navaid's range. A fix 0.1 degrees east at 10000 m
    // with a range of 50000 m gives dx 0.5, and the line runs that far to both sides of the
    // navaid.
    const float dx = (t.Lon - n.Lon) / e * n.Range;
    const float dy = (t.Lat - n.Lat) / e * n.Range;
    DrawMapLine(v.Surface, ViewRect{n.Lon - dx, n.Lat - dy, n.Lon + dx, n.Lat + dy}, colour, 1,
                DrawStyle::DashDot);
}

void DrawFixDmeCircle(ChartDrawView& v, const Chart& chart, int32_t segment, int slot,
                      Colour colour) {
    const SlotEnds ends = EndsOfSlot(chart, segment, slot);
    if (!ends.Navaid) return;
    const ChartNavaid& n = *ends.Navaid;
    const ChartWaypoint& t = *ends.Fix;
    const double k = std::cos(n.Lat * kDegToRad);
    // The radius is in degrees of longitude, hence the division by the cosine. At latitude 60 the
    // cosine is 0.5, so a distance worth 0.1 degrees of latitude becomes 0.2. The aspect k /
    // CosLat then fits the height to the map's own projection and is 1 where both cosines agree.
    const double radius = FlatDistance(n.Lon, n.Lat, t.Lon, t.Lat) * kDegreesPerMetre / k;
    DrawMapCircle(v.Surface, n.Lon, n.Lat, radius, colour, 1, DrawStyle::DashDot, k / v.CosLat);
}

void DrawDragFeedback(ChartDrawView& v, const FixEditState& neighbours, float x, float y,
                      float refLon, float refLat) {
    Canvas& s = v.Surface;
    const Colour c = v.FixHandleColor;
    if (neighbours.PrevLon < kAbsentCoordinate)
        DrawMapLine(s, ViewRect{x, y, neighbours.PrevLon, neighbours.PrevLat}, c, kBandWidth,
                    DrawStyle::Solid);
    DrawMapCircle(s, x, y, MmToScaleUnits(s, kHandleRadiusMm), c, kHandleWidth, DrawStyle::Solid,
                  1);
    if (neighbours.NextLon < kAbsentCoordinate)
        DrawMapLine(s, ViewRect{x, y, neighbours.NextLon, neighbours.NextLat}, c, kBandWidth,
                    DrawStyle::Solid);
    // The reference point uses the same absent mark as the neighbours, so a caller without one
    // passes 500 or more.
    if (refLon < kAbsentCoordinate)
        DrawMapLine(s, ViewRect{x, y, refLon, refLat}, c, 1, DrawStyle::Dot);
}

void DrawFixEditHandle(ChartDrawView& v, const Chart& chart, int32_t segment, bool force) {
    // With force set, the handle appears even while the Select Fix button is up.
    if (!v.SelectFixDown && !force) return;
    // The handle belongs to the screen; a save may have compacted the pool under the selection.
    if (v.Surface.IsPrinter() || !InPool(chart.Segments, segment)) return;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (!InPool(chart.Waypoints, s.ToFix)) return;
    const ChartWaypoint& t = PoolAt(chart.Waypoints, s.ToFix);
    DrawMapCircle(v.Surface, t.Lon, t.Lat, MmToScaleUnits(v.Surface, kHandleRadiusMm),
                  v.FixHandleColor, kHandleWidth, DrawStyle::Solid, 1);
    // Design may be null, in which case only the handle is drawn.
    if (v.Design && v.Design->NavaidTabShown != 0) DrawFixReferenceLines(v, chart, segment);
}

}  // namespace vp
