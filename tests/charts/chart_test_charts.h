// SPDX-License-Identifier: GPL-3.0-or-later
// Small hand-built charts for the chart model tests: fixes, navaids and segments placed by
// the test itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"
#include "core/geo/geodesy.h"

namespace vp::testcharts {

// Each Add helper appends one record to a chart and returns its 1-based index, which later calls
// take as a reference, so fixes must be added before the segments that join them.
inline constexpr double kNm = 1852;

// Distance is in metres and course in degrees: At(8, 47, 10 * kNm, 90) lies 10 NM east of the
// start.
inline GeoPoint At(float lon, float lat, double metres, double course) {
    GeoPoint p;
    RhumbDestination(p, lon, lat, metres, course);
    return p;
}

inline int32_t AddFix(Chart& c, GeoPoint p, const std::string& ident = "") {
    ChartWaypoint w;
    w.Lon = p.Lon;
    w.Lat = p.Lat;
    w.Ident = ident;
    w.DisplayName = ident;
    c.Waypoints.push_back(w);
    return c.Waypoints.UpperBound();
}

// The defaults give bearing and DME; a localizer needs its flags and course passed explicitly.
inline int32_t AddNavaid(Chart& c, GeoPoint p, int32_t kind, const std::string& ident = "NAV",
                         int16_t bearing = kTrue, int16_t dme = kTrue, int16_t loc = kFalse,
                         float course = -1) {
    ChartNavaid n;
    n.Kind = kind;
    n.KindText = NavaidKindText(kind);
    n.Lon = p.Lon;
    n.Lat = p.Lat;
    n.Ident = ident;
    n.HasBearing = bearing;
    n.HasDme = dme;
    n.HasLocalizer = loc;
    n.Course = course;
    c.Navaids.push_back(n);
    return c.Navaids.UpperBound();
}

// A from of 0 makes a segment without a start fix.
inline int32_t AddSegment(Chart& c, int32_t type, int32_t from, int32_t to) {
    ChartSegment s;
    InitSegment(s, type, kTrue, kTrue, true, kFalse, kReportAlways, 0, from, to);
    c.Segments.push_back(s);
    return c.Segments.UpperBound();
}

}  // namespace vp::testcharts
