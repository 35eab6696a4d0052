// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/flown_path.h"

#include <cmath>

#include "charts/chart_geometry.h"
#include "core/units/angle_units.h"

namespace vp {

namespace {

// Works out flown paths from rhumb-line points, courses in degrees and arcs of one radius.
// FlyIntercept finds where the intercept course crosses the target line, settles the straight and
// unflyable cases and hands the rest to TurnOntoTheLine; InterceptFlightLength adds up the pieces
// of that result. TurnOverFix and FlyOverToFix turn at the start fix itself. Right turns are
// positive, and a circle's centre lies 90 degrees to the side of the turn.
constexpr float kAheadDegrees = 2;  // the intercept point lies ahead within this angle
// The anticipation grows with tan(turn / 2), which at 179.9 degrees is already about 1146 times
// the radius, so turns beyond this are not built.
constexpr float kFullTurnDegrees = 179.9f;
constexpr float kMissedRollOut = 3;  // a roll-out this far off the final course cannot be flown

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

float ArcMetres(float radius, float turn) {
    // The sign is dropped so that left turns add length too: 90 degrees at a radius of 1000 m is
    // about 1571 m.
    return static_cast<float>(std::fabs(turn) * kDegToRad * radius);
}

// The turn at the crossing x onto the final course; anticipation is where it begins before x,
// closeAnticipation 0 in the normal case, else the anticipation the start lies inside of (then
// the aircraft turns past the final course and back onto it: an S-turn).
InterceptFlight TurnOntoTheLine(GeoPoint x, GeoPoint to, float interceptCourse, float finalCourse,
                                float anticipation, float radius, float turn,
                                float closeAnticipation) {
    InterceptFlight f;
    f.InterceptCourse = interceptCourse;
    f.FinalCourse = finalCourse;
    f.Radius = radius;
    // A zero turn counts as right, so the 90-degree offsets to the centres do not collapse.
    const float s = turn == 0 ? 1.0f : Sign(turn);
    f.TurnStart = PointAtDistance(x, anticipation, Normalize360(interceptCourse + 180));
    f.FirstCentre = PointAtDistance(f.TurnStart, radius, Normalize360(interceptCourse + 90 * s));
    f.FirstTurn = turn;
    f.SecondArc = closeAnticipation != 0;
    if (!f.SecondArc) {
        f.RollOut = PointAtDistance(x, anticipation, finalCourse);
    } else {
        // Turning late by closeAnticipation - anticipation leaves the aircraft beside the final
        // line by that distance times sin(turn). Two arcs of g degrees make up the offset, half
        // each. With radius 1000, anticipations 1000 and 800 and a turn of 90, h is 100 and g
        // about 25.8, so the first turn is 115.8 degrees and the turn back 25.8.
        const double h =
            std::fabs((closeAnticipation - anticipation) * std::sin(turn * kDegToRad)) / 2;
        const auto g = static_cast<float>(ArcCos(1 - h / radius) * kRadToDeg);
        f.FirstTurn = turn + g * s;
        // Centres two radii apart make the circles touch exactly where the first arc ends, so the
        // second begins without a kink.
        f.SecondCentre =
            PointAtDistance(f.FirstCentre, 2 * radius, Normalize360((g - 90) * s + finalCourse));
        f.SecondCourse = Normalize360(g * s + finalCourse);
        f.SecondTurn = -g * s;
        // The second arc ends abeam its centre, where the perpendicular through the centre meets
        // the final line.
        if (IntersectCourses(f.RollOut, to.Lon, to.Lat, finalCourse, f.SecondCentre.Lon,
                             f.SecondCentre.Lat, Normalize360(finalCourse + 90)) == 0) {
            f.Flyable = false;
            return f;
        }
    }
    // A roll-out beyond the end fix shows up here, as the course back to the end is then about 180
    // degrees off.
    const float err = std::fabs(
        NegateAngle180(RhumbCourse(f.RollOut.Lon, f.RollOut.Lat, to.Lon, to.Lat) - finalCourse));
    if (err >= kMissedRollOut) f.Flyable = false;
    return f;
}

}  // namespace

GeoPoint PointAtDistance(GeoPoint from, float metres, float course) {
    GeoPoint p;
    RhumbDestination(p, from.Lon, from.Lat, metres, course);
    return p;
}

TurnAfterFix TurnOverFix(GeoPoint fix, float course, float turn, float radius) {
    if (turn == 0) return {fix, fix};
    const float m = Normalize360(course + 90 * Sign(turn));
    const GeoPoint c = PointAtDistance(fix, radius, m);
    // From the centre the fix bears m + 180, and the turn is added to that. On course 0 with a
    // right turn of 90, the fix bears 270 from the centre and the end bears 0.
    return {c, PointAtDistance(c, radius, Normalize360(m + 180 + turn))};
}

InterceptFlight FlyIntercept(GeoPoint from, GeoPoint to, float interceptCourse, float targetCourse,
                             float radius) {
    InterceptFlight straight;
    straight.Straight = true;
    straight.InterceptCourse = straight.FinalCourse = interceptCourse;
    straight.Radius = radius;
    InterceptFlight red = straight;
    red.Straight = false;
    red.Flyable = false;
    // Already heading for the end fix: the lines meet at the fix itself, where the course to it
    // is undefined, so the straight line is taken before any intersection.
    if (std::fabs(NegateAngle180(interceptCourse -
                                 RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat))) < kNoTurnDegrees)
        return straight;
    GeoPoint x;
    if (IntersectCourses(x, from.Lon, from.Lat, interceptCourse, to.Lon, to.Lat, targetCourse) == 0)
        return red;
    const float c1 = RhumbCourse(from.Lon, from.Lat, x.Lon, x.Lat);
    // A crossing behind the start gives a course about 180 degrees off. The negated comparison
    // sends a NaN to the red case too.
    if (!(std::fabs(NegateAngle180(interceptCourse - c1)) < kAheadDegrees)) return red;
    const float c2 = RhumbCourse(x.Lon, x.Lat, to.Lon, to.Lat);
    // The turn is measured to the course really flown from the crossing to the end, which is the
    // reverse of targetCourse when the crossing lies beyond the end.
    const float t = NegateAngle180(interceptCourse - c2);
    if (std::fabs(t) < kNoTurnDegrees || std::fabs(t) > kFullTurnDegrees) return straight;
    // With radius 1000 and a 60-degree turn this is about 577 m. A crossing 800 m ahead allows the
    // normal turn; one 400 m ahead needs the S-turn, which passes dist as the anticipation and so
    // begins at the start itself.
    const auto a = static_cast<float>(std::fabs(std::tan(t * kDegToRad / 2) * radius));
    const float dist = RhumbDistance(from.Lon, from.Lat, x.Lon, x.Lat);
    if (dist > a) return TurnOntoTheLine(x, to, interceptCourse, c2, a, radius, t, 0);
    return TurnOntoTheLine(x, to, interceptCourse, c2, dist, radius, t, a);
}

float InterceptFlightLength(const InterceptFlight& f, GeoPoint from, GeoPoint to) {
    float metres = ArcMetres(f.Radius, f.FirstTurn) +
                   RhumbDistance(f.RollOut.Lon, f.RollOut.Lat, to.Lon, to.Lat);
    // An S-turn begins at the start, so it has a second arc in place of a straight lead-in.
    if (f.SecondArc)
        metres += ArcMetres(f.Radius, f.SecondTurn);
    else
        metres += RhumbDistance(from.Lon, from.Lat, f.TurnStart.Lon, f.TurnStart.Lat);
    return metres;
}

FlyOverFlight FlyOverToFix(GeoPoint from, GeoPoint to, float course, float radius) {
    FlyOverFlight f;
    if (course < 0) {
        f.Flyable = false;
        return f;
    }
    const float t = NegateAngle180(course - RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat));
    if (std::fabs(t) <= kNoTurnDegrees) {
        f.Straight = true;
        return f;
    }
    const float s = Sign(t);
    const float h = course + 90 * s;
    f.Centre = PointAtDistance(from, radius, Normalize360(h));
    const float c0 = Normalize360(h + 180);
    const float bc = RhumbCourse(f.Centre.Lon, f.Centre.Lat, to.Lon, to.Lat);
    const float dc = RhumbDistance(f.Centre.Lon, f.Centre.Lat, to.Lon, to.Lat);
    // No tangent to the end exists from inside the circle; the zero test comes first to keep the
    // division valid.
    if (dc == 0 || radius / dc > 1) {
        f.Flyable = false;
        return f;
    }
    // u is the angle round the circle from the fix to the bearing of the end, and the tangent
    // point comes k degrees before that. For a right turn with bc 90, c0 270 and dc twice the
    // radius, u is 180, k is 60 and the turn is 120.
    const float u = Normalize360(bc - c0) * s;
    const auto k = static_cast<float>(ArcCos(radius / dc) * kRadToDeg);
    f.Turn = Normalize360(u - k) * s;
    f.Exit = PointAtDistance(f.Centre, radius, Normalize360(c0 + f.Turn));
    return f;
}

}  // namespace vp
