// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfixtures/drawn_plan_legs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/chart_draw_view.h"
#include "charts/chart_pools.h"
#include "charts/chart_renderer.h"
#include "tools/chartscenes/drawn_path.h"

namespace vp::planfix {

namespace {

// Builds lists of legs from three sources, a drawing, plan rows and chart segments, and compares
// them by position. DrawnPlanChart renders a chart onto a recording canvas and passes it to
// DrawnLegs, which keeps the lines that run from fix to fix. RowLegs and SectionLegs read their
// legs from the data without drawing. LegsApart then matches the lists through Same and its
// tolerance, ignoring direction and how often a leg occurs.
constexpr double kSamePointDeg = 1e-6;

bool Same(double lonA, double latA, double lonB, double latB) {
    return std::fabs(lonA - lonB) < kSamePointDeg && std::fabs(latA - latB) < kSamePointDeg;
}

// The same two ends, in either order.
bool Joins(const MapLeg& a, const MapLeg& b) {
    return (Same(a.FromLon, a.FromLat, b.FromLon, b.FromLat) &&
            Same(a.ToLon, a.ToLat, b.ToLon, b.ToLat)) ||
           (Same(a.FromLon, a.FromLat, b.ToLon, b.ToLat) &&
            Same(a.ToLon, a.ToLat, b.FromLon, b.FromLat));
}

bool AnyJoins(const std::vector<MapLeg>& legs, const MapLeg& leg) {
    for (const MapLeg& l : legs)
        if (Joins(l, leg)) return true;
    return false;
}

// Latitude is printed before longitude, the reverse of the order in MapLeg. Six decimals show
// differences down to the matching tolerance.
std::string Text(const char* what, const MapLeg& l) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %.6f,%.6f -> %.6f,%.6f\n", what, l.FromLat, l.FromLon,
                  l.ToLat, l.ToLon);
    return line;
}

}  // namespace

std::vector<MapLeg> DrawnLegs(const RecordingCanvas& canvas, const Chart& chart) {
    // Line ends are compared with longitudes and latitudes directly, so the canvas has to hold its
    // figures in degrees, not pixels. Fixes count from 1.
    const auto atFix = [&chart](double lon, double lat) {
        for (int32_t f = 1; f <= chart.Waypoints.UpperBound(); ++f) {
            const ChartWaypoint& w = chart.Waypoints[static_cast<size_t>(f)];
            if (Same(lon, lat, w.Lon, w.Lat)) return true;
        }
        return false;
    };
    std::vector<MapLeg> legs;
    for (const RecordedFigure& f : canvas.FiguresOf(CanvasOp::Line))
        if (atFix(f.x1, f.y1) && atFix(f.x2, f.y2)) legs.push_back({f.x1, f.y1, f.x2, f.y2});
    return legs;
}

std::vector<MapLeg> DrawnPlanChart(const Chart& chart, const ChartEnv& env) {
    // The box over every fix, a degree round it, in square pixels.
    double west = 180, east = -180, south = 90, north = -90;
    for (int32_t f = 1; f <= chart.Waypoints.UpperBound(); ++f) {
        const ChartWaypoint& w = chart.Waypoints[static_cast<size_t>(f)];
        west = std::min(west, double(w.Lon) - 1);
        east = std::max(east, double(w.Lon) + 1);
        south = std::min(south, double(w.Lat) - 1);
        north = std::max(north, double(w.Lat) + 1);
    }
    const double lat = (south + north) / 2;
    const double cosLat = std::cos(lat * 0.017453292519943295);
    // The half width is in degrees of longitude, so the latitude span is divided by the cosine to
    // cover the same ground. A box from 46 to 50 north has a half height of 2 degrees, which needs
    // 2 / 0.669 = 2.99 degrees of longitude.
    const double half = std::max((east - west) / 2, (north - south) / 2 / cosLat);
    RecordingCanvas canvas(1000, 1000, 15);
    ChartDrawView v = SquarePixelView(canvas, (west + east) / 2, lat, half, env);
    DrawChart(v, chart, 0, 30, true);
    return DrawnLegs(canvas, chart);
}

std::vector<MapLeg> RowLegs(const PlanWaypointList& rows) {
    std::vector<MapLeg> legs;
    // Starting at 1 gives no legs for an empty list or a single row.
    for (size_t i = 1; i < rows.size(); ++i)
        legs.push_back({rows[i - 1].Lon, rows[i - 1].Lat, rows[i].Lon, rows[i].Lat});
    return legs;
}

std::vector<MapLeg> SectionLegs(const Chart& chart, int32_t section) {
    std::vector<MapLeg> legs;
    if (!InPool(chart.Legs, section)) return legs;
    const ChartLeg& leg = chart.Legs[static_cast<size_t>(section)];
    for (int32_t p = 1; p <= leg.Segments.UpperBound(); ++p) {
        const ChartSegment& s = PoolAt(chart.Segments, leg.Segments[static_cast<size_t>(p)]);
        // An opening segment has no from-fix and so gives no leg: a section of n fixes in a row
        // yields n - 1 legs.
        if (!InPool(chart.Waypoints, s.FromFix) || !InPool(chart.Waypoints, s.ToFix)) continue;
        const ChartWaypoint& f = chart.Waypoints[static_cast<size_t>(s.FromFix)];
        const ChartWaypoint& t = chart.Waypoints[static_cast<size_t>(s.ToFix)];
        legs.push_back({f.Lon, f.Lat, t.Lon, t.Lat});
    }
    return legs;
}

std::string LegsApart(const std::vector<MapLeg>& drawn, const std::vector<MapLeg>& rows,
                      const std::vector<MapLeg>& also) {
    std::string apart;
    // One drawn line satisfies every row leg with the same ends. Legs in also are merely tolerated
    // when drawn, and their absence is not reported.
    for (const MapLeg& r : rows)
        if (!AnyJoins(drawn, r)) apart += Text("a row's leg not drawn:", r);
    for (const MapLeg& d : drawn)
        if (!AnyJoins(rows, d) && !AnyJoins(also, d)) apart += Text("drawn, no row's leg:", d);
    return apart;
}

}  // namespace vp::planfix
