// SPDX-License-Identifier: GPL-3.0-or-later
// The turns a segment is flown with, worked out once for the map, the length and the courses:
// the turn after a fly-over fix, the turn onto the line of an intercept and the fly-over turn
// toward a fix. The map draws these pieces; the length adds them up; the courses are those of
// their first and last piece.
#pragma once

#include "core/geo/geodesy.h"

namespace vp {

// Rhumb-line point at a distance (metres) and true course from a point.
GeoPoint PointAtDistance(GeoPoint from, float metres, float course);

// Where a turn of turn degrees (right positive) entered over a fix on course ends, and the
// centre of its circle.
struct TurnAfterFix {
    GeoPoint Centre, End;
};
TurnAfterFix TurnOverFix(GeoPoint fix, float course, float turn, float radius);

// An intercept flown from a start on interceptCourse until the line through the end with
// targetCourse is met, then along that line to the end. Straight: flown straight from the start
// to the end (already heading for it, or a turn of nearly nothing or of a half circle); not
// Flyable: the line is never met ahead, or the turn cannot roll out on it (the map draws it
// red). Otherwise: straight to TurnStart (unless the start lies inside the turn's anticipation),
// the turn FirstTurn around FirstCentre entered on interceptCourse, where the start lies inside
// the anticipation a turn back by SecondTurn around SecondCentre entered on SecondCourse, and
// from RollOut straight to the end on FinalCourse.
struct InterceptFlight {
    bool Flyable = true;
    bool Straight = false;
    float InterceptCourse = 0, FinalCourse = 0, Radius = 0;
    GeoPoint TurnStart, FirstCentre, SecondCentre, RollOut;
    float FirstTurn = 0;
    bool SecondArc = false;
    float SecondCourse = 0, SecondTurn = 0;
};
InterceptFlight FlyIntercept(GeoPoint from, GeoPoint to, float interceptCourse, float targetCourse,
                             float radius);
// Metres flown from the start to the end of a flyable, not straight intercept.
float InterceptFlightLength(const InterceptFlight& f, GeoPoint from, GeoPoint to);

// A fly-over fix crossed on course, then a turn on the circle until the aircraft heads straight
// for the end. Straight: no turn worth the name (at most kNoTurnDegrees off); not Flyable: the
// end lies inside the circle (or there is no course). Turn is the whole turn flown (right
// positive), Exit where it leaves the circle.
struct FlyOverFlight {
    bool Flyable = true;
    bool Straight = false;
    GeoPoint Centre, Exit;
    float Turn = 0;
};
FlyOverFlight FlyOverToFix(GeoPoint from, GeoPoint to, float course, float radius);

}  // namespace vp
