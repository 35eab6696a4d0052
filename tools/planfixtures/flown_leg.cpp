// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/planfixtures/flown_leg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flightplan/atmosphere.h"

namespace vp::planfix {

namespace {

// Computes speeds, time, fuel, courses and distances for single legs, without shared state.
// FlyBetween takes the air at a leg's mean altitude, limits the true airspeed and divides the
// distance by the ground speed. FlyCutShort repeats it to find an end altitude that depends on the
// leg's own duration. LegFuelFlown works from the resulting altitudes and seconds. The rhumb-line
// functions share SpanOf, and CourseAfterFlyOver builds on them in a flat plane around the fix.
constexpr double kFoot = 0.3048;
constexpr double kRad = std::numbers::pi / 180;

// The ground vector of the air vector turned into the wind so that it lies on the course.
float GroundSpeed(double tas, double courseDeg, const LegAir& air) {
    const double course = courseDeg * kRad, to = (air.windFrom + 180.0) * kRad;
    const double across = air.windKt * std::sin(to - course);  // to the course's right
    // With a crosswind this strong no heading holds the course, and asin would get an argument
    // outside its range. The result of 1 knot keeps the later division by ground speed finite.
    if (std::fabs(across) >= tas) return 1;
    // On course 90 at 100 knots with 20 knots of wind from north, across is 20 and the heading
    // becomes 78.5. The north parts cancel and 98 knots remain to the east.
    const double heading = course - std::asin(across / tas);
    const double east = tas * std::sin(heading) + air.windKt * std::sin(to);
    const double north = tas * std::cos(heading) + air.windKt * std::cos(to);
    // Blown backwards along the course: no headway.
    if (east * std::sin(course) + north * std::cos(course) <= 1) return 1;
    return static_cast<float>(std::hypot(east, north));
}

}  // namespace

FlownLeg FlyBetween(const AirplaneData& plane, float ias, float startM, float endM, float nm,
                    float courseDeg, const AirAt& air, int tasDepreciation) {
    FlownLeg f;
    f.meanM = (startM + endM) / 2;
    f.endM = endM;
    const double ft = f.meanM / kFoot;
    const LegAir a = air(f.meanM);
    const double optimalFt = plane.OptimalFlightLevel * 100.0;
    const double cruiseTas = IasToTas(plane.CruiseSpeed, optimalFt, 15, 29.92);
    // The limit shrinks on both sides of the optimal level, which must not be 0. With an optimal
    // level of 200, a leg at 10000 ft and a depreciation of 33, the factor is 1 - 0.5 * 0.33 =
    // 0.835.
    const double maxTas =
        cruiseTas * (1 - std::fabs(optimalFt - ft) / optimalFt * tasDepreciation / 100.0);
    f.ias = ias;
    f.tas = IasToTas(ias, ft, a.seaLevelC, a.qnhHpa * 0.0295360315893386);
    if (f.tas > maxTas) {
        f.tas = static_cast<float>(maxTas);
        // The indicated speed is derived again from the limited true airspeed, so the two still
        // belong together; the result can be lower than the speed asked for.
        f.ias = TasToIas(maxTas, ft, a.seaLevelC);
    }
    f.gs = GroundSpeed(f.tas, courseDeg, a);
    f.seconds = nm / f.gs * 3600;
    return f;
}

FlownLeg FlyCutShort(const AirplaneData& plane, float ias, float startM, float nm, float courseDeg,
                     float rate, const AirAt& air, int tasDepreciation) {
    // The first pass assumes a level leg. Each pass turns the flown time into a new end altitude,
    // which changes the mean altitude and so the speeds of the next pass.
    float endM = startM;
    FlownLeg f;
    for (int i = 0; i < 30; ++i) {
        f = FlyBetween(plane, ias, startM, endM, nm, courseDeg, air, tasDepreciation);
        // The rate is in thousands of feet per minute: 120 seconds at 2.5 give 5000 ft, or 1524 m,
        // above the start.
        endM = static_cast<float>(startM + f.seconds / 60 * rate * 1000 * kFoot);
    }
    // FlyBetween stored the end altitude it was given, so the one derived from its time replaces
    // it.
    f.endM = endM;
    return f;
}

float LegFuelFlown(const AirplaneData& plane, float fromM, float toM, float seconds,
                   int fuelMalusPercent) {
    const bool climbing = fromM < toM;
    const double minutes = seconds / 60.0;
    // A climb or descent longer than the leg burns its flow for the leg's time alone.
    const double rateMinutes =
        std::min(minutes, std::fabs(toM - fromM) / kFoot /
                              ((climbing ? plane.ClimbRate : plane.DescentRate) * 1000));
    const double optimalFt = plane.OptimalFlightLevel * 100.0;
    // With a malus of 60 percent, an optimal level of 200 and an end at 10000 ft, the factor is 1
    // + 0.6 * 0.5 = 1.3.
    const double malus = 1 + fuelMalusPercent / 100.0 * (optimalFt - toM / kFoot) / optimalFt;
    // A five-minute leg climbing 5000 ft at 2.5 burns two minutes at the climb flow and three at
    // the cruise flow.
    return static_cast<float>((climbing ? plane.ClimbFuel : plane.DescentFuel) * rateMinutes +
                              (minutes - rateMinutes) * plane.CruiseFuel * malus);
}

namespace {

// The two ends' differences in radians: latitude, longitude (the shorter way round) and the
// stretched latitude of the Mercator chart.
struct RhumbSpan {
    double dLat, dLon, stretch;
};
RhumbSpan SpanOf(double lon1, double lat1, double lon2, double lat2) {
    const auto stretched = [](double lat) {
        return std::log(std::tan(std::numbers::pi / 4 + lat * kRad / 2));
    };
    double dLon = (lon2 - lon1) * kRad;
    // From 179 to -179 the raw difference is -358 degrees; adding a full turn makes it 2 degrees
    // eastward.
    if (dLon > std::numbers::pi) dLon -= 2 * std::numbers::pi;
    if (dLon < -std::numbers::pi) dLon += 2 * std::numbers::pi;
    return {(lat2 - lat1) * kRad, dLon, stretched(lat2) - stretched(lat1)};
}

}  // namespace

float RhumbLineCourse(double lon1, double lat1, double lon2, double lat2) {
    const RhumbSpan s = SpanOf(lon1, lat1, lon2, lat2);
    // A rhumb line is straight on the Mercator chart. Passing the east part first makes the angle
    // count clockwise from north.
    const double course = std::atan2(s.dLon, s.stretch) / kRad;
    return static_cast<float>(course < 0 ? course + 360 : course);
}

double RhumbLineNm(double lon1, double lat1, double lon2, double lat2) {
    constexpr double kEarthMetres = 40007000.0 / (2 * std::numbers::pi);
    const RhumbSpan s = SpanOf(lon1, lat1, lon2, lat2);
    // Along a parallel both differences are close to 0 and their quotient is useless, so its
    // limit, the cosine of the latitude, is used. At 60 degrees north one degree of longitude
    // comes to about 30 NM.
    const double q = std::fabs(s.stretch) > 1e-12 ? s.dLat / s.stretch : std::cos(lat1 * kRad);
    return std::sqrt(s.dLat * s.dLat + q * q * s.dLon * s.dLon) * kEarthMetres / 1852;
}

double GreatCircleEndCourse(double lon1, double lat1, double lon2, double lat2) {
    // The course from point 2 back to point 1, turned round.
    const double f1 = lat1 * kRad, f2 = lat2 * kRad, dl = (lon1 - lon2) * kRad;
    const double back =
        std::atan2(std::sin(dl) * std::cos(f1),
                   std::cos(f2) * std::sin(f1) - std::sin(f2) * std::cos(f1) * std::cos(dl));
    // Of the 540 degrees, 180 turn the course round and 360 keep the value positive for fmod: -90
    // becomes 450, then 90.
    return std::fmod(back / kRad + 540, 360);
}

double GreatCircleNm(double lon1, double lat1, double lon2, double lat2) {
    constexpr double kEarthMetres = 40007000.0 / (2 * std::numbers::pi);
    const double f1 = lat1 * kRad, f2 = lat2 * kRad;
    const double h = std::pow(std::sin((f2 - f1) / 2), 2) +
                     std::cos(f1) * std::cos(f2) * std::pow(std::sin((lon2 - lon1) * kRad / 2), 2);
    // Rounding can lift the root just above 1 for points on opposite sides of the sphere, where
    // asin would fail.
    return 2 * std::asin(std::min(1.0, std::sqrt(h))) * kEarthMetres / 1852;
}

double CourseAfterFlyOver(double overLon, double overLat, double courseOver, double toLon,
                          double toLat, double radiusNm) {
    // In a plane around the fix, NM east and north: the target, and the circle's centre on the
    // side it lies to.
    const double bearing = RhumbLineCourse(overLon, overLat, toLon, toLat) * kRad;
    const double nm = RhumbLineNm(overLon, overLat, toLon, toLat);
    const double ex = nm * std::sin(bearing), ey = nm * std::cos(bearing);
    const double c = courseOver * kRad;
    const double rightX = std::cos(c), rightY = -std::sin(c);
    const double side = ex * rightX + ey * rightY >= 0 ? 1 : -1;
    const double dx = ex - side * radiusNm * rightX, dy = ey - side * radiusNm * rightY;
    // The target must lie at least radiusNm from the circle's centre, or asin has no result.
    // Crossing on course 0 with a radius of 2 and the target 10 NM east puts the centre 2 NM east:
    // 90 + asin(2 / 8) gives 104.5 degrees.
    const double course =
        (std::atan2(dx, dy) + side * std::asin(radiusNm / std::hypot(dx, dy))) / kRad;
    return std::fmod(course + 360, 360);
}

}  // namespace vp::planfix
