// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_geometry.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_pools.h"
#include "charts/flown_path.h"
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

bool NeedsCentre(int32_t type) {
    return type == kSegmentIntercept || type == kSegmentDmeArc || type == kSegmentInterceptFlyOver;
}

float TurnMetres(float turn, float radius) {
    return std::fabs(turn) * radius * static_cast<float>(kDegToRad);
}

// Where the intercept course is taken up: the from-fix, or for a fly-over intercept the end of
// the turn from the course over the from-fix onto the intercept course (turn right positive).
struct InterceptStart {
    GeoPoint At;
    float Turn = 0;
};
InterceptStart InterceptStartOf(int32_t type, GeoPoint from, float course, float interceptCourse,
                                float radius) {
    if (type != kSegmentInterceptFlyOver) return {from, 0};
    const float turn = NegateAngle180(course - interceptCourse);
    return {TurnOverFix(from, course, turn, radius).End, turn};
}

// Metres of an intercept flown from start on the intercept course, as the map draws it: with
// the turn onto the line. One that cannot be flown counts the corner at the crossing of the two
// lines, or at the midpoint of start and to-fix when the lines are nearly parallel.
float InterceptLength(GeoPoint start, GeoPoint to, float interceptCourse, float line,
                      float radius) {
    const InterceptFlight f = FlyIntercept(start, to, interceptCourse, line, radius);
    if (f.Straight) return RhumbDistance(start.Lon, start.Lat, to.Lon, to.Lat);
    if (f.Flyable) return InterceptFlightLength(f, start, to);
    GeoPoint at;
    if (IntersectCourses(at, start.Lon, start.Lat, interceptCourse, to.Lon, to.Lat, line) == 0)
        at = {(start.Lon + to.Lon) / 2, (start.Lat + to.Lat) / 2};
    return RhumbDistance(start.Lon, start.Lat, at.Lon, at.Lat) +
           RhumbDistance(at.Lon, at.Lat, to.Lon, to.Lat);
}

// Turn of t degrees after the from-fix (course over the fix given), then the tangent to the
// to-fix: a fly-over toward a fix inside its turn circle, or one of a turn too small to draw.
float FlyOverLength(const SegmentPath& p, float t) {
    const float r = p.TurnRadius;
    const GeoPoint centre =
        PointAtDistance({p.FromLon, p.FromLat}, r, Normalize360(p.Course + Sign(t) * 90));
    const float d = RhumbDistance(centre.Lon, centre.Lat, p.ToLon, p.ToLat);
    return TurnMetres(t, r) + std::sqrt(std::fabs(d * d - r * r));
}

float Magnetic(float trueCourse, float variation) {
    return Normalize360(trueCourse + variation);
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
bool CourseRunsThroughFix(GeoPoint f, GeoPoint e, float course) {
    const double d = RhumbDistance(f.Lon, f.Lat, e.Lon, e.Lat);
    const double off = NegateAngle180(course - RhumbCourse(f.Lon, f.Lat, e.Lon, e.Lat)) * kDegToRad;
    const double tolerance = StoredPositionStep(f.Lon, f.Lat) + StoredPositionStep(e.Lon, e.Lat) +
                             d * StoredAngleStep(course);
    return d * std::fabs(std::sin(off)) <= tolerance;
}

// True course at the to-fix of an intercept flown at c0 from f (the from-fix, or the end of the
// turn after a fly-over from-fix). Where the course flown reaches the to-fix itself (a new
// intercept set up to fly straight on), the lines cross at the fix: the course at the fix is the
// one flown, not that of a crossing of no length. Lines that never cross keep the course flown as
// well (the line through the to-fix may point either way along it, toward the navaid). Otherwise
// the aircraft turns at the crossing onto the line and follows it to the fix: toward the navaid
// from a crossing behind the fix, away from it from a crossing between the fix and the navaid.
float InterceptOutbound(GeoPoint f, GeoPoint e, const ChartNavaid& n, float c0,
                        float interceptRadial) {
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
    if (ArcBeginsAlongTheRadial(a)) c.Inbound = alongRadial;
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
            const InterceptStart start = InterceptStartOf(type, {p.FromLon, p.FromLat}, p.Course,
                                                          p.InterceptCourse, p.TurnRadius);
            const float line =
                InterceptLineCourse(p.ToLon, p.ToLat, p.CentreLon, p.CentreLat, p.InterceptRadial);
            return TurnMetres(start.Turn, p.TurnRadius) +
                   InterceptLength(start.At, {p.ToLon, p.ToLat}, p.InterceptCourse, line,
                                   p.TurnRadius);
        }
        case kSegmentStandardFlyOver: {
            const float t =
                NegateAngle180(p.Course - RhumbCourse(p.FromLon, p.FromLat, p.ToLon, p.ToLat));
            if (t == 0) return RhumbDistance(p.FromLon, p.FromLat, p.ToLon, p.ToLat);
            const FlyOverFlight f =
                FlyOverToFix({p.FromLon, p.FromLat}, {p.ToLon, p.ToLat}, p.Course, p.TurnRadius);
            if (!f.Flyable || f.Straight) return FlyOverLength(p, t);
            return TurnMetres(f.Turn, p.TurnRadius) +
                   RhumbDistance(f.Exit.Lon, f.Exit.Lat, p.ToLon, p.ToLat);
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
            // A fly-over intercept crosses its from-fix on the course over it; both fly the
            // intercept course from where it is taken up to the line through the to-fix.
            const InterceptStart start = InterceptStartOf(s.SegmentType, {f.Lon, f.Lat}, s.Course,
                                                          s.InterceptCourse, env.TurnRadius);
            const float c0 = s.SegmentType == kSegmentIntercept ? s.InterceptCourse : s.Course;
            out.Variation = v;
            out.Inbound = Magnetic(c0, v);
            out.Outbound = Magnetic(InterceptOutbound(start.At, {e.Lon, e.Lat}, n,
                                                      s.InterceptCourse, s.InterceptRadial),
                                    v);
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
            const FlyOverFlight flight =
                FlyOverToFix({f.Lon, f.Lat}, {e.Lon, e.Lat}, s.Course, env.TurnRadius);
            out.Variation = v;
            out.Inbound = Magnetic(s.Course, v);
            if (flight.Straight)
                out.Outbound = out.Inbound;
            else if (flight.Flyable)
                out.Outbound =
                    Magnetic(RhumbCourse(flight.Exit.Lon, flight.Exit.Lat, e.Lon, e.Lat), v);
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

bool ArcBeginsAlongTheRadial(const ArcEnds& a) {
    return std::fabs(a.StartDistance - a.EndDistance) > kArcRadialLegMetres;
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
