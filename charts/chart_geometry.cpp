// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_geometry.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

constexpr float kAbove = 1e30f;  // the direction std::nextafter steps in

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

GeoPoint PointAt(float lon, float lat, float distance, float course) {
    GeoPoint p;
    RhumbDestination(p, lon, lat, distance, course);
    return p;
}

bool NeedsCentre(int32_t type) {
    return type == kSegmentIntercept || type == kSegmentDmeArc || type == kSegmentInterceptFlyOver;
}

// Crossing of the course from the from-fix with the line through the to-fix; the midpoint of
// the two fixes when the lines are nearly parallel.
GeoPoint InterceptPoint(const SegmentPath& p) {
    const float line =
        InterceptLineCourse(p.ToLon, p.ToLat, p.CentreLon, p.CentreLat, p.InterceptRadial);
    GeoPoint at;
    if (IntersectCourses(at, p.FromLon, p.FromLat, p.InterceptCourse, p.ToLon, p.ToLat, line) == 0)
        at = {(p.FromLon + p.ToLon) / 2, (p.FromLat + p.ToLat) / 2};
    return at;
}

// Turn of t degrees after the from-fix (course over the fix given), then the tangent to the
// target.
float FlyOverLength(const SegmentPath& p, float t, float targetLon, float targetLat, float base) {
    const float r = p.TurnRadius;
    float length = base + std::fabs(t) * r * static_cast<float>(kDegToRad);
    const GeoPoint centre = PointAt(p.FromLon, p.FromLat, r, p.Course + Sign(t) * 90);
    const float d = RhumbDistance(centre.Lon, centre.Lat, targetLon, targetLat);
    return length + std::sqrt(std::fabs(d * d - r * r));
}

float Magnetic(float trueCourse, float variation) {
    return Normalize360(trueCourse + variation);
}

// Course at which a fly-over turn (course over F, turn to the side of t) leaves its circle
// toward E; -1 when E lies inside the circle or on its centre.
float FlyOverOutbound(const ChartWaypoint& f, const ChartWaypoint& e, float course, float t,
                      float radius) {
    const float side = Sign(t);
    const GeoPoint c = PointAt(f.Lon, f.Lat, radius, course + side * 90);
    const float a = Normalize360(course + side * 90 + 180);
    const float b = RhumbCourse(c.Lon, c.Lat, e.Lon, e.Lat);
    const float d = RhumbDistance(c.Lon, c.Lat, e.Lon, e.Lat);
    if (!(d > 0) || radius / d > 1) return kNoCourse;
    const float u = Normalize360(side * Normalize360(b - a) -
                                 static_cast<float>(ArcCos(radius / d) * kRadToDeg));
    const float w = Normalize360(a + side * u);
    const GeoPoint q = PointAt(c.Lon, c.Lat, radius, w);
    return RhumbCourse(q.Lon, q.Lat, e.Lon, e.Lat);
}

// Metres between a stored position and its neighbour (a step of the single in latitude or in
// longitude, whichever is wider there): points closer than that cannot be told apart.
double StoredPositionStep(float lon, float lat) {
    const float aLat = std::fabs(lat), aLon = std::fabs(lon);
    const double latStep = std::nextafter(aLat, kAbove) - aLat;
    const double lonStep =
        (std::nextafter(aLon, kAbove) - aLon) * std::cos(static_cast<double>(lat) * kDegToRad);
    return std::max(latStep, lonStep) * kMetresPerDegree;
}

// Radians between a stored angle and its neighbour.
double StoredAngleStep(float degrees) {
    const float a = std::fabs(degrees);
    return (std::nextafter(a, kAbove) - a) * kDegToRad;
}

// Whether the course line from the from-fix runs through the to-fix, as far as the stored
// positions and course can tell: it misses the fix by no more than a step of each position and
// the course's own step over the distance.
bool CourseRunsThroughFix(const ChartWaypoint& f, const ChartWaypoint& e, float course) {
    const double d = RhumbDistance(f.Lon, f.Lat, e.Lon, e.Lat);
    const double off = NegateAngle180(course - RhumbCourse(f.Lon, f.Lat, e.Lon, e.Lat)) * kDegToRad;
    const double tolerance = StoredPositionStep(f.Lon, f.Lat) + StoredPositionStep(e.Lon, e.Lat) +
                             d * StoredAngleStep(course);
    return d * std::fabs(std::sin(off)) <= tolerance;
}

// True course at the to-fix of an intercept flown at c0 from the from-fix. Where the course
// flown reaches the to-fix itself (a new intercept set up to fly straight on), the lines cross
// at the fix: the course at the fix is the one flown, not that of a crossing of no length.
// Lines that never cross keep the course flown as well (the line through the to-fix may point
// either way along it, toward the navaid). Otherwise the aircraft turns at the crossing onto
// the line and follows it to the fix: toward the navaid from a crossing behind the fix, away
// from it from a crossing between the fix and the navaid.
float InterceptOutbound(const ChartWaypoint& f, const ChartWaypoint& e, const ChartNavaid& n,
                        float c0, float interceptRadial) {
    if (CourseRunsThroughFix(f, e, c0)) return c0;
    const float line = InterceptLineCourse(e.Lon, e.Lat, n.Lon, n.Lat, interceptRadial);
    GeoPoint at;
    if (IntersectCourses(at, f.Lon, f.Lat, c0, e.Lon, e.Lat, line) == 0) return c0;
    const float towardCrossing = RhumbCourse(e.Lon, e.Lat, at.Lon, at.Lat);
    const bool towardNavaid = std::fabs(NegateAngle180(towardCrossing - line)) > 90;
    return towardNavaid ? line : Normalize360(line + 180);
}

// Courses (true) at both ends of a DME arc; a radial leg begins it where its ends differ in
// distance, and an arc without sweep (both ends on one radial, as far as the stored positions
// can tell) is that radial leg alone, flown along it to the end.
struct ArcCourses {
    float Inbound = 0, Outbound = 0;
};
ArcCourses DmeArcCourses(const ChartNavaid& n, const ChartWaypoint& f, const ChartWaypoint& e) {
    const ArcEnds a = ArcGeometry(n.Lon, n.Lat, f.Lon, f.Lat, e.Lon, e.Lat);
    const float sweep = NegateAngle180(a.EndBearing - a.StartBearing);
    const float side = sweep > 0 ? -90.0f : 90.0f;
    const float alongRadial =
        a.StartDistance > a.EndDistance ? a.StartBearing + 180 : a.StartBearing;
    const double apart = StoredPositionStep(n.Lon, n.Lat) + StoredPositionStep(f.Lon, f.Lat) +
                         StoredPositionStep(e.Lon, e.Lat);
    const double nearer = std::min(a.StartDistance, a.EndDistance);
    const bool oneRadial =
        nearer * std::fabs(sweep) * kDegToRad <= apart + nearer * StoredAngleStep(a.StartBearing);
    if (oneRadial && std::fabs(a.StartDistance - a.EndDistance) > apart)
        return {alongRadial, alongRadial};
    ArcCourses c{a.StartBearing + side, a.EndBearing + side};
    if (std::fabs(a.StartDistance - a.EndDistance) >= kArcRadialLegMetres) c.Inbound = alongRadial;
    return c;
}

}  // namespace

int32_t EffectiveSegmentType(const Chart& chart, const ChartSegment& segment) {
    if (NeedsCentre(segment.SegmentType) && !InPool(chart.Navaids, segment.RefNavaid))
        return kSegmentStandard;
    return segment.SegmentType;
}

SegmentPath SegmentPathOf(const Chart& chart, int32_t segment, const ChartEnv& env) {
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    const ChartWaypoint& from = PoolAt(chart.Waypoints, s.FromFix);
    const ChartWaypoint& to = PoolAt(chart.Waypoints, s.ToFix);
    SegmentPath p;
    p.FromLon = from.Lon;
    p.FromLat = from.Lat;
    p.ToLon = to.Lon;
    p.ToLat = to.Lat;
    p.Type = EffectiveSegmentType(chart, s);
    p.Course = s.Course;
    p.InterceptCourse = s.InterceptCourse;
    p.InterceptRadial = s.InterceptRadial;
    p.HasCentre = NeedsCentre(p.Type);
    if (p.HasCentre) {
        const ChartNavaid& n = PoolAt(chart.Navaids, s.RefNavaid);
        p.CentreLon = n.Lon;
        p.CentreLat = n.Lat;
    }
    p.TurnRadius = env.TurnRadius;
    return p;
}

float InterceptLineCourse(float toLon, float toLat, float navLon, float navLat,
                          float interceptRadial) {
    if (RhumbDistance(toLon, toLat, navLon, navLat) >= kOnNavaidMetres)
        return RhumbCourse(toLon, toLat, navLon, navLat);
    return interceptRadial;
}

float ComputeSegmentLength(const SegmentPath& p) {
    const int32_t type = NeedsCentre(p.Type) && !p.HasCentre ? kSegmentStandard : p.Type;
    switch (type) {
        case kSegmentGreatCircle:
            return GreatCircleDistance(p.FromLon, p.FromLat, p.ToLon, p.ToLat);
        case kSegmentDmeArc: {
            const ArcEnds a =
                ArcGeometry(p.CentreLon, p.CentreLat, p.FromLon, p.FromLat, p.ToLon, p.ToLat);
            return std::fabs(NegateAngle180(a.EndBearing - a.StartBearing)) *
                       static_cast<float>(kDegToRad) * a.EndDistance +
                   std::fabs(a.StartDistance - a.EndDistance);
        }
        case kSegmentIntercept:
        case kSegmentInterceptFlyOver: {
            const GeoPoint at = InterceptPoint(p);
            const float d = RhumbDistance(at.Lon, at.Lat, p.ToLon, p.ToLat);
            const float t =
                type == kSegmentInterceptFlyOver ? NegateAngle180(p.Course - p.InterceptCourse) : 0;
            if (t != 0) return FlyOverLength(p, t, at.Lon, at.Lat, d);
            return RhumbDistance(p.FromLon, p.FromLat, at.Lon, at.Lat) + d;
        }
        case kSegmentStandardFlyOver: {
            const float t =
                NegateAngle180(p.Course - RhumbCourse(p.FromLon, p.FromLat, p.ToLon, p.ToLat));
            if (t != 0) return FlyOverLength(p, t, p.ToLon, p.ToLat, 0);
            return RhumbDistance(p.FromLon, p.FromLat, p.ToLon, p.ToLat);
        }
        default:
            return RhumbDistance(p.FromLon, p.FromLat, p.ToLon, p.ToLat);
    }
}

SegmentCourses GetSegmentCourses(const Chart& chart, int32_t segment, const ChartEnv& env) {
    SegmentCourses out;
    const ChartSegment& s = PoolAt(chart.Segments, segment);
    if (!InPool(chart.Waypoints, s.FromFix)) return out;
    const ChartWaypoint& f = chart.Waypoints[static_cast<size_t>(s.FromFix)];
    const ChartWaypoint& e = PoolAt(chart.Waypoints, s.ToFix);
    const ChartNavaid& n = PoolAt(chart.Navaids, s.RefNavaid);
    const float v = env.GridVariation(e.Lon, e.Lat);
    switch (EffectiveSegmentType(chart, s)) {
        case kSegmentGreatCircle: {
            float finalCourse = 0;
            const float initial = GreatCircleCourse(finalCourse, f.Lon, f.Lat, e.Lon, e.Lat);
            out.Variation = v;
            out.Inbound = Magnetic(initial, env.GridVariation(f.Lon, f.Lat));
            out.Outbound = Magnetic(finalCourse, v);
            return out;
        }
        case kSegmentIntercept:
        case kSegmentInterceptFlyOver: {
            const float c0 = s.SegmentType == kSegmentIntercept ? s.InterceptCourse : s.Course;
            out.Variation = v;
            out.Inbound = Magnetic(c0, v);
            out.Outbound = Magnetic(InterceptOutbound(f, e, n, c0, s.InterceptRadial), v);
            return out;
        }
        case kSegmentDmeArc: {
            const ArcCourses c = DmeArcCourses(n, f, e);
            out.Variation = v;
            out.Inbound = Magnetic(c.Inbound, v);
            out.Outbound = Magnetic(c.Outbound, v);
            return out;
        }
        case kSegmentStandardFlyOver: {
            const float t = NegateAngle180(s.Course - RhumbCourse(f.Lon, f.Lat, e.Lon, e.Lat));
            const float outbound = std::fabs(t) <= kNoTurnDegrees
                                       ? s.Course
                                       : FlyOverOutbound(f, e, s.Course, t, env.TurnRadius);
            out.Variation = v;
            out.Inbound = Magnetic(s.Course, v);
            if (outbound >= 0) out.Outbound = Magnetic(outbound, v);
            return out;
        }
        default:
            if (s.ToFix >= 1) {
                out.Inbound = MagneticBearing(f, e, env);
                out.Outbound = out.Inbound;
                out.Variation = v;
            }
            return out;
    }
}

ArcEnds ArcGeometry(float centreLon, float centreLat, float startLon, float startLat, float endLon,
                    float endLat) {
    ArcEnds a;
    a.StartBearing = RhumbCourse(centreLon, centreLat, startLon, startLat);
    a.EndBearing = RhumbCourse(centreLon, centreLat, endLon, endLat);
    a.StartDistance = RhumbDistance(centreLon, centreLat, startLon, startLat);
    a.EndDistance = RhumbDistance(centreLon, centreLat, endLon, endLat);
    return a;
}

float MagneticBearing(const ChartWaypoint& from, const ChartWaypoint& to, const ChartEnv& env) {
    return Normalize360(RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat) +
                        env.GridVariation(to.Lon, to.Lat));
}

bool LocalizerBeyondFarEnd(const RunwayRecord& runway, float lon, float lat,
                           float toleranceDegrees) {
    constexpr double kPastTheEnd = 3000;  // metres
    const auto centreLon = static_cast<float>(runway.Lon);
    const auto centreLat = static_cast<float>(runway.Lat);
    const double reach = runway.Length * kFeetToMetres / 2 + kPastTheEnd;
    if (!(RhumbDistance(centreLon, centreLat, lon, lat) <= reach)) return false;
    const float fromCentre = RhumbCourse(centreLon, centreLat, lon, lat);
    return std::fabs(NegateAngle180(fromCentre - runway.Heading)) < toleranceDegrees;
}

bool IlsMatchesRunway(const RunwayRecord& runway, const IlsRecord& ils) {
    constexpr float kCourseTolerance = 3;
    constexpr float kCentreLineTolerance = 1;
    if (!(std::fabs(NegateAngle180(runway.Heading - ils.Course)) < kCourseTolerance)) return false;
    const ViewRect toCentre{ils.Lon, ils.Lat, static_cast<float>(runway.Lon),
                            static_cast<float>(runway.Lat)};
    return std::fabs(NegateAngle180(runway.Heading - CourseOfRect(toCentre))) <
               kCentreLineTolerance ||
           LocalizerBeyondFarEnd(runway, ils.Lon, ils.Lat, kCentreLineTolerance);
}

float HeightOnSlope(float distance, float angle) {
    const double h = static_cast<double>(distance) * std::tan(static_cast<double>(angle));
    return std::isfinite(h) && std::fabs(h) < kNoSlopeDistance ? static_cast<float>(h)
                                                               : kNoSlopeDistance;
}

float DistanceFromSlope(float height, float angle) {
    const double t = std::tan(static_cast<double>(angle));
    if (t == 0) return kNoSlopeDistance;
    const double d = height / t;
    return std::isfinite(d) && std::fabs(d) < kNoSlopeDistance ? static_cast<float>(d)
                                                               : kNoSlopeDistance;
}

std::string FormatLength(int32_t chartKind, float lengthNm) {
    const int decimals = chartKind == kChartApproach ? 1 : 0;
    return FormatDecimal(lengthNm, 1, decimals, decimals);
}

}  // namespace vp
