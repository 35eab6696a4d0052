// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_geometry.h"

#include <cmath>

#include "charts/chart_pools.h"
#include "core/geo/geodesy.h"
#include "core/text/number_format.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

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
            float r = InterceptLineCourse(e.Lon, e.Lat, n.Lon, n.Lat, s.InterceptRadial);
            // Parallel lines never cross: the course from the from-fix is flown to the end (the
            // line through the to-fix may point either way along it, toward the navaid).
            GeoPoint at;
            if (IntersectCourses(at, f.Lon, f.Lat, c0, e.Lon, e.Lat, r) != 0)
                r = RhumbCourse(at.Lon, at.Lat, e.Lon, e.Lat);
            else
                r = c0;
            out.Variation = v;
            out.Inbound = Magnetic(c0, v);
            out.Outbound = Magnetic(r, v);
            return out;
        }
        case kSegmentDmeArc: {
            const ArcEnds a = ArcGeometry(n.Lon, n.Lat, f.Lon, f.Lat, e.Lon, e.Lat);
            const float side = NegateAngle180(a.EndBearing - a.StartBearing) > 0 ? -90.0f : 90.0f;
            float inbound = a.StartBearing + side;
            const float outbound = a.EndBearing + side;
            if (std::fabs(a.StartDistance - a.EndDistance) >= kArcRadialLegMetres)
                inbound = a.StartDistance > a.EndDistance ? a.StartBearing + 180 : a.StartBearing;
            out.Variation = v;
            out.Inbound = Magnetic(inbound, v);
            out.Outbound = Magnetic(outbound, v);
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
