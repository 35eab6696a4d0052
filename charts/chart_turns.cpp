// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_turns.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/flown_path.h"

namespace vp {

namespace {

// Canvas angles run anticlockwise from east; compass bearings clockwise from north.
double CanvasAngle(float bearing) {
    // North, bearing 0, becomes 90 and east becomes 0; south gives -90, which is normalised to
    // 270.
    return Normalize360(90 - bearing);
}

}  // namespace

void DrawStraight(ChartDrawView& v, GeoPoint a, GeoPoint b) {
    v.Surface.Line(a.Lon, a.Lat, b.Lon, b.Lat);
}

// Stands in for a segment whose flight path could not be worked out. The foreground colour is put
// back, so what is drawn next keeps its own.
void DrawRedLine(ChartDrawView& v, GeoPoint a, GeoPoint b) {
    Canvas& s = v.Surface;
    const Colour fore = s.ForeColor();
    s.SetForeColor(kChartRedLine);
    DrawStraight(v, a, b);
    s.SetForeColor(fore);
}

void DrawTurnArc(ChartDrawView& v, GeoPoint centre, float radius, float course, float turn) {
    if (turn == 0) return;  // no turn: start and end angle meet, which a canvas reads as a circle
    // The centre lies abeam the aircraft, so the bearing from centre to start is the course less
    // 90 for a right turn. On course 90 turning right by 90, the arc goes from bearing 0 to
    // bearing 90.
    const float d = Normalize360(turn > 0 ? course - 90 : course + 90);
    const float e = Normalize360(d + turn);
    const double r = MetresToHorizontal(v, radius);
    // Canvas arcs run anticlockwise and a right turn clockwise, so its ends are exchanged: the
    // example above is drawn from canvas angle 0 to 90.
    if (turn >= 0)
        v.Surface.Arc(centre.Lon, centre.Lat, r, CanvasAngle(e), CanvasAngle(d));
    else
        v.Surface.Arc(centre.Lon, centre.Lat, r, CanvasAngle(d), CanvasAngle(e));
}

// Takes its radius in horizontal map units already, while DrawTurnArc converts from metres.
void DrawArcBetweenCourses(ChartDrawView& v, GeoPoint centre, double radiusUnits, float bearing1,
                           float bearing2) {
    const float w = NegateAngle180(bearing2 - bearing1);
    // Equal bearings would give equal angles, which the canvas takes for a full circle.
    if (w == 0) return;
    // Anticlockwise on the compass is anticlockwise on the canvas too.
    if (w > 0)
        v.Surface.Arc(centre.Lon, centre.Lat, radiusUnits, CanvasAngle(bearing1),
                      CanvasAngle(bearing2));
    else
        v.Surface.Arc(centre.Lon, centre.Lat, radiusUnits, CanvasAngle(bearing2),
                      CanvasAngle(bearing1));
}

void DrawInterceptSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float interceptCourse,
                          float targetCourse, float radius) {
    const InterceptFlight f = FlyIntercept(from, to, interceptCourse, targetCourse, radius);
    // Both special cases must leave first, because the steps below use the turn centres and the
    // roll-out point.
    if (!f.Flyable) {
        DrawRedLine(v, from, to);
        return;
    }
    if (f.Straight) {
        DrawStraight(v, from, to);
        return;
    }
    // With two arcs there is no straight lead-in; the first arc follows directly.
    if (!f.SecondArc) DrawStraight(v, from, f.TurnStart);
    DrawTurnArc(v, f.FirstCentre, radius, interceptCourse, f.FirstTurn);
    if (f.SecondArc) DrawTurnArc(v, f.SecondCentre, radius, f.SecondCourse, f.SecondTurn);
    DrawStraight(v, f.RollOut, to);
}

void DrawTurnThenSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course,
                         float interceptCourse, float targetCourse, float radius) {
    // Turns from the arrival course onto the intercept course at the fix. The point where that
    // turn ends then replaces the fix as the start of the intercept.
    const float turn = NegateAngle180(course - interceptCourse);
    const TurnAfterFix t = TurnOverFix(from, course, turn, radius);
    DrawTurnArc(v, t.Centre, radius, course, turn);
    DrawInterceptSegment(v, t.End, to, interceptCourse, targetCourse, radius);
}

void DrawFlyOverSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course) {
    const FlyOverFlight f = FlyOverToFix(from, to, course, kChartTurnRadius);
    if (!f.Flyable) {
        DrawRedLine(v, from, to);
        return;
    }
    if (f.Straight) {
        DrawStraight(v, from, to);
        return;
    }
    DrawTurnArc(v, f.Centre, kChartTurnRadius, course, f.Turn);
    DrawStraight(v, f.Exit, to);
}

void DrawDmeArcSegment(ChartDrawView& v, GeoPoint centre, GeoPoint from, GeoPoint to) {
    const ArcEnds a = ArcGeometry(centre.Lon, centre.Lat, from.Lon, from.Lat, to.Lon, to.Lat);
    // The arc takes the distance of the end fix as its radius, so it meets that fix exactly.
    const double radius = MetresToHorizontal(v, a.EndDistance);
    // A start fix at another distance is first joined to the arc along its own radial: from 12 NM
    // out to an arc of 10 NM, the line covers the 2 NM between.
    if (ArcBeginsAlongTheRadial(a))
        DrawStraight(v, from, PointAtDistance(centre, a.EndDistance, a.StartBearing));
    DrawArcBetweenCourses(v, centre, radius, a.StartBearing, a.EndBearing);
}

}  // namespace vp
