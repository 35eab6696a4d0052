// SPDX-License-Identifier: GPL-3.0-or-later
// The flown constructions of chart segments: turn arcs, intercepts with their turns, fly-over
// turns and DME arcs, drawn in the surface's fore colour with the chart turn radius. What cannot
// be flown is a straight red line from the start to the end, so that the designer sees it.
#pragma once

#include "charts/chart_draw_view.h"
#include "charts/flown_path.h"
#include "core/geo/geodesy.h"

namespace vp {

// A straight line in the fore colour, and the red line of a segment that cannot be flown.
void DrawStraight(ChartDrawView& v, GeoPoint a, GeoPoint b);
void DrawRedLine(ChartDrawView& v, GeoPoint a, GeoPoint b);

// Arc flown around the centre, entered on course, turning by turn degrees (right positive).
void DrawTurnArc(ChartDrawView& v, GeoPoint centre, float radius, float course, float turn);
// The shorter arc between two bearings from the centre; radius in horizontal map units.
void DrawArcBetweenCourses(ChartDrawView& v, GeoPoint centre, double radiusUnits, float bearing1,
                           float bearing2);
// Fly interceptCourse from the start until the line through the end with targetCourse is met,
// turn onto it and fly to the end.
void DrawInterceptSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float interceptCourse,
                          float targetCourse, float radius);
// Fly over the start on course, turn onto interceptCourse, then intercept as above.
void DrawTurnThenSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course,
                         float interceptCourse, float targetCourse, float radius);
// Fly over the start on course and turn directly toward the end.
void DrawFlyOverSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course);
// DME arc around the centre from the start to the end, flown at the end's distance.
void DrawDmeArcSegment(ChartDrawView& v, GeoPoint centre, GeoPoint from, GeoPoint to);

}  // namespace vp
