// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own computation of a leg of the vertical profile at the altitudes it is flown
// between: the true airspeed of the indicated speed there (held to the cruise true airspeed,
// less its share for the distance from the optimal level), the ground speed from the wind's and
// the air's vectors, the time, and the fuel by the plane's flows. Altitudes in metres, speeds
// in knots, rates in thousands of feet per minute.
#pragma once

#include <functional>

#include "flightplan/flight_plan.h"

namespace vp::planfix {

// The air a leg is flown in at an altitude: the day's sea-level temperature and pressure, and
// the wind (the true direction it blows from).
struct LegAir {
    float seaLevelC = 15;
    float qnhHpa = 1013.25f;
    float windFrom = 0;
    float windKt = 0;
};
using AirAt = std::function<LegAir(float altitudeM)>;

struct FlownLeg {
    float meanM = 0, endM = 0;
    float ias = 0, tas = 0, gs = 0;
    float seconds = 0;
};

// A leg flown at ias from startM to endM over nm on a true course.
FlownLeg FlyBetween(const AirplaneData& plane, float ias, float startM, float endM, float nm,
                    float courseDeg, const AirAt& air, int tasDepreciation = 33);
// A leg cut short: flown from startM upward at the rate until its nm are used up; the speeds
// are those of the altitudes between (gone round until the end altitude holds still).
FlownLeg FlyCutShort(const AirplaneData& plane, float ias, float startM, float nm, float courseDeg,
                     float rate, const AirAt& air, int tasDepreciation = 33);

// The fuel of a leg from fromM to toM taking seconds: the height at the climb or descent flow
// and rate (for the leg's time at most), the rest at the cruise flow raised by the malus below
// the optimal level at toM.
float LegFuelFlown(const AirplaneData& plane, float fromM, float toM, float seconds,
                   int fuelMalusPercent = 60);

// The true course of the rhumb line between two points (degrees).
float RhumbLineCourse(double lon1, double lat1, double lon2, double lat2);
// Its length in NM on the program's sphere (40007 km round).
double RhumbLineNm(double lon1, double lat1, double lon2, double lat2);

// The true course of the great circle from point 1 where it reaches point 2, and its length in
// NM on the program's sphere.
double GreatCircleEndCourse(double lon1, double lat1, double lon2, double lat2);
double GreatCircleNm(double lon1, double lat1, double lon2, double lat2);

// The true course flown into `to` after the fly-over fix `over` is crossed on courseOver: the
// plane turns toward `to` on a circle of radiusNm and leaves it on the tangent that reaches `to`.
double CourseAfterFlyOver(double overLon, double overLat, double courseOver, double toLon,
                          double toLat, double radiusNm);

}  // namespace vp::planfix
