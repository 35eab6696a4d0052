// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_turns.h"

#include <cmath>

#include "charts/chart_geometry.h"

namespace vp {

namespace {

constexpr float kAheadDegrees = 2;  // the intercept point lies ahead within this angle
constexpr float kFullTurnDegrees = 179.9f;
constexpr float kMissedRollOut = 3;      // a roll-out this far off the final course is red
constexpr float kArcRadialMetres = 100;  // arc ends differing more begin along the radial

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// Canvas angles run anticlockwise from east; compass bearings clockwise from north.
double CanvasAngle(float bearing) {
    return Normalize360(90 - bearing);
}

}  // namespace

GeoPoint PointAtDistance(GeoPoint from, float metres, float course) {
    GeoPoint p;
    RhumbDestination(p, from.Lon, from.Lat, metres, course);
    return p;
}

void DrawStraight(ChartDrawView& v, GeoPoint a, GeoPoint b) {
    v.Surface.Line(a.Lon, a.Lat, b.Lon, b.Lat);
}

void DrawRedLine(ChartDrawView& v, GeoPoint a, GeoPoint b) {
    Canvas& s = v.Surface;
    const Colour fore = s.ForeColor();
    s.SetForeColor(kChartRedLine);
    DrawStraight(v, a, b);
    s.SetForeColor(fore);
}

void DrawTurnArc(ChartDrawView& v, GeoPoint centre, float radius, float course, float turn) {
    if (turn == 0) return;  // no turn: start and end angle meet, which a canvas reads as a circle
    const float d = Normalize360(turn > 0 ? course - 90 : course + 90);
    const float e = Normalize360(d + turn);
    const double r = MetresToHorizontal(v, radius);
    if (turn >= 0)
        v.Surface.Arc(centre.Lon, centre.Lat, r, CanvasAngle(e), CanvasAngle(d));
    else
        v.Surface.Arc(centre.Lon, centre.Lat, r, CanvasAngle(d), CanvasAngle(e));
}

void DrawArcBetweenCourses(ChartDrawView& v, GeoPoint centre, double radiusUnits, float bearing1,
                           float bearing2) {
    const float w = NegateAngle180(bearing2 - bearing1);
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
    // Already heading for the end fix: the lines meet at the fix itself, where the course to it
    // is undefined, so the straight line is drawn before any intersection.
    if (std::fabs(NegateAngle180(
            interceptCourse - RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat))) < kNoTurnDegrees) {
        DrawStraight(v, from, to);
        return;
    }
    GeoPoint x;
    if (IntersectCourses(x, from.Lon, from.Lat, interceptCourse, to.Lon, to.Lat, targetCourse) ==
        0) {
        DrawRedLine(v, from, to);
        return;
    }
    const float c1 = RhumbCourse(from.Lon, from.Lat, x.Lon, x.Lat);
    if (!(std::fabs(NegateAngle180(interceptCourse - c1)) < kAheadDegrees)) {
        DrawRedLine(v, from, to);
        return;
    }
    const float c2 = RhumbCourse(x.Lon, x.Lat, to.Lon, to.Lat);
    const float t = NegateAngle180(interceptCourse - c2);
    if (std::fabs(t) < kNoTurnDegrees || std::fabs(t) > kFullTurnDegrees) {
        DrawStraight(v, from, to);
        return;
    }
    const float a = static_cast<float>(std::fabs(std::tan(t * kDegToRad / 2) * radius));
    const float dist = RhumbDistance(from.Lon, from.Lat, x.Lon, x.Lat);
    if (dist > a)
        DrawTurnAndIntercept(v, x, from, to, interceptCourse, c2, a, radius, t, 0);
    else
        DrawTurnAndIntercept(v, x, from, to, interceptCourse, c2, dist, radius, t, a);
}

void DrawTurnAndIntercept(ChartDrawView& v, GeoPoint x, GeoPoint from, GeoPoint to,
                          float interceptCourse, float finalCourse, float anticipation,
                          float radius, float turn, float closeAnticipation) {
    const float s = turn == 0 ? 1.0f : Sign(turn);
    const GeoPoint t = PointAtDistance(x, anticipation, Normalize360(interceptCourse + 180));
    const GeoPoint c = PointAtDistance(t, radius, Normalize360(interceptCourse + 90 * s));
    const bool close = closeAnticipation != 0;
    float firstTurn = turn;
    GeoPoint y, k;
    float g = 0, e2 = 0;
    if (!close) {
        y = PointAtDistance(x, anticipation, finalCourse);
    } else {
        const double h =
            std::fabs((closeAnticipation - anticipation) * std::sin(turn * kDegToRad)) / 2;
        g = static_cast<float>(ArcCos(1 - h / radius) * kRadToDeg);
        firstTurn = turn + g * s;
        k = PointAtDistance(c, 2 * radius, Normalize360((g - 90) * s + finalCourse));
        e2 = Normalize360(g * s + finalCourse);
        if (IntersectCourses(y, to.Lon, to.Lat, finalCourse, k.Lon, k.Lat,
                             Normalize360(finalCourse + 90)) == 0) {
            DrawRedLine(v, from, to);
            return;
        }
    }
    const float err =
        std::fabs(NegateAngle180(RhumbCourse(y.Lon, y.Lat, to.Lon, to.Lat) - finalCourse));
    if (err >= kMissedRollOut) {
        DrawRedLine(v, from, to);
        return;
    }
    if (!close) DrawStraight(v, from, t);
    DrawTurnArc(v, c, radius, interceptCourse, firstTurn);
    if (close) DrawTurnArc(v, k, radius, e2, -g * s);
    DrawStraight(v, y, to);
}

void DrawTurnThenSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course,
                         float interceptCourse, float targetCourse, float radius) {
    const float turn = NegateAngle180(course - interceptCourse);
    GeoPoint e = from;
    if (turn != 0) {
        const float m = Normalize360(course + 90 * Sign(turn));
        const GeoPoint c = PointAtDistance(from, radius, m);
        e = PointAtDistance(c, radius, Normalize360(m + 180 + turn));
        DrawTurnArc(v, c, radius, course, turn);
    }
    DrawInterceptSegment(v, e, to, interceptCourse, targetCourse, radius);
}

void DrawFlyOverSegment(ChartDrawView& v, GeoPoint from, GeoPoint to, float course) {
    const float r = kChartTurnRadius;
    if (course < 0) {
        DrawRedLine(v, from, to);
        return;
    }
    const float b = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
    const float t = NegateAngle180(course - b);
    if (std::fabs(t) <= kNoTurnDegrees) {
        DrawStraight(v, from, to);
        return;
    }
    const float s = Sign(t);
    const float h = course + 90 * s;
    const GeoPoint c = PointAtDistance(from, r, Normalize360(h));
    const float c0 = Normalize360(h + 180);
    const float bc = RhumbCourse(c.Lon, c.Lat, to.Lon, to.Lat);
    const float dc = RhumbDistance(c.Lon, c.Lat, to.Lon, to.Lat);
    if (dc == 0 || r / dc > 1) {
        DrawRedLine(v, from, to);
        return;
    }
    const float u = Normalize360(bc - c0) * s;
    const float k = static_cast<float>(ArcCos(r / dc) * kRadToDeg);
    const float turn = Normalize360(u - k) * s;
    DrawTurnArc(v, c, r, course, turn);
    const GeoPoint p = PointAtDistance(c, r, Normalize360(c0 + turn));
    DrawStraight(v, p, to);
}

void DrawDmeArcSegment(ChartDrawView& v, GeoPoint centre, GeoPoint from, GeoPoint to) {
    const ArcEnds a = ArcGeometry(centre.Lon, centre.Lat, from.Lon, from.Lat, to.Lon, to.Lat);
    const double radius = MetresToHorizontal(v, a.EndDistance);
    if (std::fabs(a.StartDistance - a.EndDistance) > kArcRadialMetres)
        DrawStraight(v, from, PointAtDistance(centre, a.EndDistance, a.StartBearing));
    DrawArcBetweenCourses(v, centre, radius, a.StartBearing, a.EndBearing);
}

}  // namespace vp
