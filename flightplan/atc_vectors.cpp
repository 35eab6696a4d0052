// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/atc_vectors.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/geo/geodesy.h"
#include "core/geo/surface_geometry.h"
#include "core/units/length_units.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_join.h"
#include "flightplan/runway_choice.h"

namespace vp {

namespace {

// Builds vector sections in the plan's chart from short legs with limited turns. VectorGeometry
// lays a turning circle at each end and finds the course joining them; BuildAtcVectors then chains
// fixes forward from the start, adds a closing segment to the end fix and fills in backward before
// it. The take-off builder lays its runway segment first and uses that as the start. Vectors to
// the approach aim at the approach's first segment, so that section must be built before them, and
// the STAR and take-off vectors need the en-route section too. Segments are handled by their index
// in the chart's pool.
constexpr double kGlideTangent = 0.0524078;
constexpr double kAirborneBeforeEndFt = 100;
constexpr double kTouchdownInsideFt = 300;
constexpr const char* kSidVectorPrefix = "SID ";
// The climb-out fix on the runway heading; the vectors after it are named by their prefix.
constexpr const char* kClimbOutFixName = "SIDVector";

// "SID " gives "SID Vector", with a space, so these fixes stay distinct from the climb-out fix
// "SIDVector".
std::string VectorFixName(const std::string& prefix) {
    return prefix + "Vector";
}

// Zero counts as positive, so a side is always +1 or -1 and can be used as a factor.
int SignOf(float v) {
    return v < 0 ? -1 : 1;
}

GeoPoint Along(double lon, double lat, double course, double metres) {
    GeoPoint p;
    // The course is normalized here, so callers may pass sums below 0 or above 360.
    RhumbDestination(p, lon, lat, metres, Normalize360(static_cast<float>(course)));
    return p;
}

// A vector fix for the controller's route.
NewSegment VectorFix(const std::string& ident, const std::string& name, GeoPoint at, float altitude,
                     int32_t altitudeType, int32_t reporting) {
    NewSegment n;
    n.Ident = ident;
    n.Name = name;
    n.NameSetByUser = kFalse;
    n.Deletable = kTrue;
    n.Editable = kTrue;
    n.Insertable = true;
    n.ReportSymbol = kFalse;
    n.ReportingPoint = reporting;
    n.Lon = at.Lon;
    n.Lat = at.Lat;
    n.Altitude = altitude;
    // Holds only until Insert, which overwrites the segment's MinAltitude with the marker.
    n.MinAltitude = altitude;
    n.AltitudeType = altitudeType;
    return n;
}

// Take the reference anew after each insertion: the pool may grow and move its segments, while the
// index stays valid.
ChartSegment& Seg(Chart& c, int32_t s) {
    return c.Segments[static_cast<size_t>(s)];
}

int32_t Insert(PlanGen& gen, int32_t section, int32_t position, const NewSegment& n,
               int32_t marker) {
    const int32_t s = InsertSegment(gen.PlanChart(), position, section, n, gen.Env);
    // In these sections MinAltitude carries the origin marker, not an altitude; BuildAtcVectors
    // reads it back from its target segment.
    Seg(gen.PlanChart(), s).MinAltitude = static_cast<float>(marker);
    return s;
}

// Removes the segment at a position from a section (the segment stays in the pool unused).
void DropPosition(Chart& c, int32_t section, int32_t position) {
    auto& list = c.Legs[static_cast<size_t>(section)].Segments;
    // Positions count from 1, and element 0 of the list is never erased. A position outside the
    // section is ignored.
    if (position >= 1 && position <= list.UpperBound()) list.erase(list.begin() + position);
}

// Positive for a turn to the right: from 90 to 120 gives +30.
float TurnOf(float from, float to) {
    return NegateAngle180(from - to);
}

}  // namespace

std::vector<float> ForwardTurnSteps(float t, int side, float maxTurn) {
    std::vector<float> steps;
    if (t == 0) t = static_cast<float>(side);
    // A turn larger than one step that points against the wanted side goes the long way round: -60
    // with side +1 becomes 300. A smaller one keeps its size and needs no fix.
    if (std::fabs(t) > maxTurn && SignOf(t) != side) t = t >= 0 ? t - 360 : t + 360;
    const int32_t maxWhole = std::max(1, RoundHalfEven(maxTurn));
    // At least 1, so the division cannot fail for a small angle. For a turn of 50 with maxTurn 20,
    // n is 50 / 20 + 1 = 3.
    const int32_t n = RoundHalfEven(std::fabs(t)) / maxWhole + 1;
    float step = std::fabs(t) / static_cast<float>(n) * static_cast<float>(side);
    // Continuing that example, the offsets are 16.7 and 36.7; the next, 56.7, passes the turn and
    // ends the loop, leaving 13.3 degrees for the turn onto the intercept. A turn of 20 with
    // maxTurn 30 gives no fix at all. maxTurn must be above 0, since it is what brings the loop to
    // its end.
    while (std::fabs(t) > std::fabs(step)) {
        steps.push_back(step);
        step += static_cast<float>(side) * maxTurn;
    }
    return steps;
}

VectorTurns VectorGeometry(const Chart& chart, int32_t fromSegment, int32_t toSegment,
                           const PlanGen& gen) {
    const ChartWaypoint& a = PoolAt(chart.Waypoints, PoolAt(chart.Segments, fromSegment).ToFix);
    const ChartWaypoint& b = PoolAt(chart.Waypoints, PoolAt(chart.Segments, toSegment).FromFix);
    const double length = gen.Settings.ATCVectorsMinSegLen * kNmToMetres;
    const double maxAngle = gen.Settings.ATCVectorsMaxAngle;
    VectorTurns t;
    const SegmentCourses from = GetSegmentCourses(chart, fromSegment, gen.Env);
    const SegmentCourses to = GetSegmentCourses(chart, toSegment, gen.Env);
    // Taking off the variation gives true courses, which the rhumb-line geometry needs; B uses the
    // variation at its own position.
    t.CourseA = Normalize360(from.Outbound - from.Variation);
    t.CourseB = Normalize360(to.Inbound - gen.Env.GridVariation(b.Lon, b.Lat));
    const float d = RhumbCourse(a.Lon, a.Lat, b.Lon, b.Lat);
    t.SideA = SignOf(TurnOf(t.CourseA, d));
    t.SideB = SignOf(TurnOf(d, t.CourseB));
    // The circle on which a leg of the set length spans the set angle: 3 NM and 30 degrees give 3
    // / (2 x sin 15) = 5.8 NM.
    t.Radius = static_cast<float>(length / (2 * std::sin(maxAngle / 2 * kDegToRad)));
    // For 30 degrees this is 105, not 90: the leg arriving at the fix is a chord of the circle,
    // not a tangent, so the centre lies half a turn further back.
    const double g = (maxAngle + 180) * 0.5;
    t.CentreA = Along(a.Lon, a.Lat, t.SideA * g + t.CourseA, t.Radius);
    t.CentreB = Along(b.Lon, b.Lat, t.SideB * g + t.CourseB, t.Radius);
    double e = RhumbDistance(t.CentreA.Lon, t.CentreA.Lat, t.CentreB.Lon, t.CentreB.Lat);
    // Opposite turns need centres at least two radii apart for a line to cross between the
    // circles; 2.2 keeps a margin. When they are closer, A turns the other way, and B's side is
    // derived again from the new centre.
    if (2.2 * t.Radius > e) {
        t.SideA = -t.SideA;
        t.CentreA = Along(a.Lon, a.Lat, t.SideA * g + t.CourseA, t.Radius);
        t.SideB =
            SignOf(TurnOf(RhumbCourse(t.CentreA.Lon, t.CentreA.Lat, b.Lon, b.Lat), t.CourseB));
        t.CentreB = Along(b.Lon, b.Lat, t.SideB * g + t.CourseB, t.Radius);
        e = RhumbDistance(t.CentreA.Lon, t.CentreA.Lat, t.CentreB.Lon, t.CentreB.Lat);
    }
    // Circles turned the same way are joined parallel to the line of centres, on course c.
    // Opposite ones are joined by the crossing tangent, which leans by the arcsine of 2 x Radius /
    // e: with centres four radii apart, that is 30 degrees towards side A.
    const float c = RhumbCourse(t.CentreA.Lon, t.CentreA.Lat, t.CentreB.Lon, t.CentreB.Lat);
    // Centres on one spot give no tangent between them: the intercept is the course at A.
    if (e <= 0)
        t.Intercept = t.CourseA;
    else if (t.SideA != t.SideB)
        t.Intercept =
            Normalize360(static_cast<float>(t.SideA * ArcSin(2 * t.Radius / e) * kRadToDeg + c));
    else
        t.Intercept = c;
    return t;
}

void BuildAtcVectors(PlanGen& gen, int32_t section, int32_t fromSegment, int32_t toSegment,
                     const std::string& prefix, int32_t marker) {
    Chart& c = gen.PlanChart();
    // These early returns come before the first insertion, so the section and its LegType stay as
    // they were.
    if (!InPool(c.Segments, fromSegment) || !InPool(c.Segments, toSegment)) return;
    const int32_t fixA = Seg(c, fromSegment).ToFix;
    const int32_t fixB = Seg(c, toSegment).FromFix;
    if (!InPool(c.Waypoints, fixA) || !InPool(c.Waypoints, fixB)) return;
    if (SamePosition(c.Waypoints[static_cast<size_t>(fixA)],
                     c.Waypoints[static_cast<size_t>(fixB)]))
        return;
    const VectorTurns g = VectorGeometry(c, fromSegment, toSegment, gen);
    const double length = gen.Settings.ATCVectorsMinSegLen * kNmToMetres;
    const float maxTurn = gen.Settings.ATCVectorsMaxAngle;
    const int32_t maxWhole = std::max(1, RoundHalfEven(maxTurn));
    const std::string name = VectorFixName(prefix);
    const int32_t toMarker = static_cast<int32_t>(std::lround(Seg(c, toSegment).MinAltitude));

    // Forward chain from A, turning from the course at A onto the intercept.
    GeoPoint p{c.Waypoints[static_cast<size_t>(fixA)].Lon,
               c.Waypoints[static_cast<size_t>(fixA)].Lat};
    int32_t previousFix = fixA;
    GeoPoint end = p;
    for (float step : ForwardTurnSteps(TurnOf(g.CourseA, g.Intercept), g.SideA, maxTurn)) {
        // The offset counts from the course at A, not from the previous leg, while the position
        // goes on from the fix just built.
        const GeoPoint q = Along(p.Lon, p.Lat, g.CourseA + step, length);
        const int32_t s = Insert(gen, section, LegLength(c, section) + 1,
                                 VectorFix("ATC", name, q, 0, kAltitudeNone, kReportNever), marker);
        // 0 means the new segment has no start fix yet; it is joined to the fix before it, which
        // is A for the first one.
        if (Seg(c, s).FromFix == 0) Seg(c, s).FromFix = previousFix;
        previousFix = Seg(c, s).ToFix;
        p = q;
        end = q;
    }
    float step = 0;

    // Backward chain from B, turning from the course at B back onto the intercept.
    float u = TurnOf(g.CourseB, g.Intercept);
    if (u == 0) u = static_cast<float>(g.SideB);
    // The reverse of the forward test: u runs from B's course back to the intercept, so its proper
    // sign is opposite to SideB. With SideB +1 and a limit of 30, u = 40 becomes -320.
    if (std::fabs(u) > maxTurn && SignOf(u) == g.SideB) u = u >= 0 ? u - 360 : u + 360;
    // The closing segment and all backward fixes go in at this one position. Each insertion pushes
    // the earlier ones back, so the fixes built outward from B end up in flying order, with B
    // last.
    const int32_t at = LegLength(c, section) + 1;
    NewSegment closing;
    closing.FixIndex = fixB;
    closing.ReportingPoint = kReportOnRequest;
    closing.ReportSymbol = kTrue;
    const int32_t closeSeg = Insert(gen, section, at, closing, toMarker);
    if (Seg(c, closeSeg).FromFix == 0) Seg(c, closeSeg).FromFix = fixA;
    const int32_t m = RoundHalfEven(std::fabs(u)) / maxWhole + 1;
    // With CourseB 90, SideB +1, an intercept of 40 and a limit of 20, u is -50, m is 3 and the
    // step -16.7. The fix is laid from B on 253.3, so that leg is flown on 73.3.
    step = -std::fabs(u) / static_cast<float>(m) * static_cast<float>(g.SideB);
    p = {c.Waypoints[static_cast<size_t>(fixB)].Lon, c.Waypoints[static_cast<size_t>(fixB)].Lat};
    const float back = Normalize360(g.CourseB + 180);
    // Each try starts from the vector fix built last, forward or backward: a try too close to
    // the forward chain's end goes on from there, not from the point it was turned at.
    GeoPoint lastBuilt = end;
    while (std::fabs(u) > std::fabs(step)) {
        const GeoPoint q = Along(p.Lon, p.Lat, back + step, length);
        // A fix within one leg length of the forward chain's end is left out, since the joining
        // leg would be too short. The step still grows, so the loop ends.
        if (RhumbDistance(q.Lon, q.Lat, end.Lon, end.Lat) > length) {
            const int32_t s =
                Insert(gen, section, at, VectorFix("ATC", name, q, 0, kAltitudeNone, kReportNever),
                       marker);
            if (Seg(c, s).FromFix == 0) Seg(c, s).FromFix = fixA;
            lastBuilt = q;
        }
        p = lastBuilt;
        step -= static_cast<float>(g.SideB) * maxTurn;
    }
    c.Legs[static_cast<size_t>(section)].LegType = kSectionVectors;
}

float ClimbOutAltitude(int32_t runwayElevation) {
    // Adding 50 before the whole-number division rounds to the nearest hundred: 131 m is about 430
    // ft, giving 480 / 100 = 4, then 14 x 100 = 1400 ft, returned in metres.
    const int32_t a = RoundHalfEven(runwayElevation * kMetresToFeet + 50);
    return static_cast<float>(((a / 100) + 10) * 100 * kFeetToMetres);
}

void BuildSidAirborneVectors(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    const RunwayRecord* t = ChosenRunway(c.DepRunways);
    if (!t) return;
    // A copy, so the insertions into the chart below cannot affect the runway data in use.
    const RunwayRecord runway = *t;
    // Measured from the runway's middle: with 8000 ft the point lies 3900 ft along the heading,
    // 100 ft before the far end.
    const GeoPoint p1 = Along(runway.Lon, runway.Lat, runway.Heading,
                              (runway.Length / 2 - kAirborneBeforeEndFt) * kFeetToMetres);
    const int32_t first =
        Insert(gen, kSectionDeparture, 1,
               VectorFix("ATC", "SID Airborne", p1, static_cast<float>(runway.Elevation),
                         kAltitudeAt, kReportNever),
               kLegRunwayDeparture);
    const GeoPoint p2 =
        Along(p1.Lon, p1.Lat, runway.Heading, gen.Settings.ATCVectorsMinSegLen * kNmToMetres);
    const int32_t second =
        Insert(gen, kSectionDeparture, 2,
               VectorFix("ATC", kClimbOutFixName, p2, ClimbOutAltitude(runway.Elevation),
                         kAltitudeAtOrAbove, kReportOnRequest),
               kLegRunwayDeparture);
    // The second segment is inserted only to obtain its two fixes. The first takes them over and
    // becomes the leg from the airborne point to the climb-out fix; this must happen before the
    // second is dropped.
    Seg(c, first).FromFix = Seg(c, second).FromFix;
    Seg(c, first).ToFix = Seg(c, second).ToFix;
    DropPosition(c, kSectionDeparture, 2);
    // Only the last pool element can go without shifting the indices that other segments are known
    // by.
    if (second == c.Segments.UpperBound()) c.Segments.pop_back();
    // The first segment's ends have just changed, so its courses are renewed before
    // BuildAtcVectors starts from it.
    RecomputeLegCourses(c, kSectionDeparture, 1, false, gen.Env);
    c.Legs[kSectionDeparture].LegType = kSectionVectors;
    // Without an en-route segment the section simply ends at the climb-out fix.
    const int32_t firstEnRoute = SegmentAt(c, kSectionEnRoute, 1);
    if (firstEnRoute > 0)
        BuildAtcVectors(gen, kSectionDeparture, first, firstEnRoute, kSidVectorPrefix, kLegSidMain);
}

void BuildStarVectors(PlanGen& gen) {
    const Chart& c = gen.PlanChart();
    BuildVectorsToApproach(gen, kSectionArrival,
                           SegmentAt(c, kSectionEnRoute, LegLength(c, kSectionEnRoute)));
}

void BuildVectorsToApproach(PlanGen& gen, int32_t section, int32_t fromSegment) {
    struct Named {
        int32_t Section;
        const char* Prefix;
        int32_t Marker;
    };
    static constexpr Named kSections[] = {{kSectionArrival, "STAR ", kLegStarMain},
                                          {kSectionRadarVectors, "Radar ", 0}};
    Chart& c = gen.PlanChart();
    const int32_t to = SegmentAt(c, kSectionApproach, 1);
    for (const Named& n : kSections) {
        if (n.Section != section) continue;
        ChartLeg& leg = c.Legs[static_cast<size_t>(section)];
        // Cleared even when an end is missing, so no old vectors survive; the section then stays
        // empty, because only BuildAtcVectors marks it as vectors again. A section not in the
        // table is left untouched.
        leg.Segments.Reset();
        leg.LegType = kSectionEmpty;
        if (fromSegment > 0 && to > 0)
            BuildAtcVectors(gen, section, fromSegment, to, n.Prefix, n.Marker);
    }
}

void BuildApproachVectors(PlanGen& gen) {
    Chart& c = gen.PlanChart();
    const RunwayRecord* d = ChosenRunway(c.DestRunways);
    if (!d) return;
    const RunwayRecord runway = *d;
    const float r = Normalize360(runway.Heading + 180);
    // Distance from the runway's middle to the touchdown point, on the approach side: with 8000 ft
    // it is 3700 ft, 300 ft inside the threshold.
    const double h = (runway.Length / 2 - kTouchdownInsideFt) * kFeetToMetres;
    const double f = gen.Settings.ATCFinalMinSegLen * kNmToMetres;
    const auto elevation = static_cast<float>(runway.Elevation);
    struct Fix {
        std::string ident, name;
        // Both in metres: out from the runway's middle against the landing direction, height above
        // the field. A final of 6 NM puts the first fix about 1911 ft up and the marker, at a
        // third of the distance, about 637 ft.
        double out, height;
        int32_t reporting;
    };
    const Fix fixes[] = {
        {"ATC", "FAF Vectors ", h + f, f * kGlideTangent, kReportOnRequest},
        {"ATC", "Marker Vectors", h + f / 3, f / 3 * kGlideTangent, kReportOnRequest},
        {"RWY" + runway.Designator[0], "Touchdown", h, 0, kReportNever},
    };
    int32_t position = 1;
    for (const Fix& x : fixes) {
        NewSegment n =
            VectorFix(x.ident, x.name, Along(runway.Lon, runway.Lat, r, x.out),
                      static_cast<float>(elevation + x.height), kAltitudeAt, x.reporting);
        if (x.name == "Touchdown") n.Deletable = kFalse;
        Insert(gen, kSectionApproach, position++, n, kLegFinalApproach);
    }
    // The first segment only served to create the FAF. Without it the section starts with the leg
    // from the FAF to the marker, and vectors to the approach close on the FAF.
    DropPosition(c, kSectionApproach, 1);
    RecomputeLegCourses(c, kSectionApproach, 1, false, gen.Env);
}

}  // namespace vp
