// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geo/geodesy.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/world/date_line.h"

namespace vp {

namespace {

constexpr double kQuarterPi = 0.7853981633975;
constexpr double kHalfPi = 1.570796326795;
// The reciprocal of kEarthRadius, so that metres times this give radians of arc: 10000 m become
// about 0.00157 rad, or 0.09 degrees.
constexpr double kRhumbRadiansPerMetre = 1.5705214855350313e-7;  // 1 / R
// In degrees, about 5.5 m on the ground. Closer to the parallel, RhumbDistance would divide a tiny
// latitude difference by a cosine near zero.
constexpr float kSameLatitude = 0.00005f;  // below it a rhumb line runs along the parallel
// IntersectCourses compares this with its determinant, which is sin(course2 - course1) divided by
// the cosine of the mean latitude. At the equator 0.02 means courses within about 1.15 degrees of
// each other, or of opposite directions.
constexpr double kParallelLimit = 0.02;

// The flags of the living sources, the newest last: the newest one is read.
std::vector<const bool*>& DateLineModeSources() {
    // Built on the first call, so a DateLineModeSource may be created during static
    // initialisation. It holds pointers to the flags, not their values.
    static std::vector<const bool*> sources;
    return sources;
}

inline double Rad(double deg) {
    return deg * kDegToRad;
}
inline double Deg(double rad) {
    return rad * kRadToDeg;
}

// Quadrant-correct angle with the program's value of pi.
double ArcTan2(double y, double x) {
    // Handled apart because y / x would divide by zero; (0, 0) gives 0.
    if (x == 0) return y > 0 ? kHalfPi : (y < 0 ? -kHalfPi : 0.0);
    const double a = std::atan(y / x);
    if (x > 0) return a;
    // atan sees only the ratio and so gives the direction of the opposite point when x is
    // negative. For y = 1, x = -1 it yields -45 degrees, and adding pi makes the correct 135.
    return y >= 0 ? a + kPi : a - kPi;
}

double SignedLog(double x) {
    return x >= 0 ? std::log(x) : -std::log(-x);
}
// fmin returns its other argument for a NaN, so a sine that is not a number comes out as 1.
double ClampedSin(double x) {
    return std::fmax(-1.0, std::fmin(1.0, std::sin(x)));
}
double ClampedCos(double x) {
    return std::fmax(-1.0, std::fmin(1.0, std::cos(x)));
}

// Longitude difference taken the short way round (-180..180).
double ShortLonDelta(double lon1, double lon2) {
    // One correction is enough for longitudes up to 540 degrees apart. From 170 to -170 the raw
    // difference -340 becomes 20, eastwards. Exactly 180 or -180 is left alone, so the sign then
    // depends on the order of the points.
    double d = lon2 - lon1;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

// Bounded steps for absurd inputs; the loops below then take at most a few turns.
float ReduceForLoop(float a, float n) {
    // Beyond about 2^33 a float no longer changes when 360 is subtracted, and the callers' loops
    // would never end. With n = 360 the limit is 5760: 7200 is reduced to 0 here, while 725 is
    // left to the loops. fmod keeps the sign, so negative values still need the upward loop.
    if (std::fabs(a) >= 16 * n) a = std::fmod(a, n);
    return a;
}

// Central angle between two points in radians by the haversine form, in double precision: the
// cosine form loses legs of a few miles entirely, and procedure legs are that short.
double CentralAngle(double lon1, double lat1, double lon2, double lat2) {
    const double p1 = Rad(lat1), p2 = Rad(lat2);
    const double sLat = std::sin((p2 - p1) / 2), sLon = std::sin(Rad(lon2 - lon1) / 2);
    // Rounding can lift h just above 1 for opposite points, and the square root of 1 - h would
    // then be NaN.
    const double h = std::fmin(1.0, sLat * sLat + std::cos(p1) * std::cos(p2) * sLon * sLon);
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

// Initial great-circle course from point 1 to point 2 in degrees, -180..180.
double InitialCourse(double lon1, double lat1, double lon2, double lat2) {
    // The longitude difference needs no folding at the date line, since only its sine and cosine
    // are used.
    const double p1 = Rad(lat1), p2 = Rad(lat2), dLon = Rad(lon2 - lon1);
    const double y = std::sin(dLon) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dLon);
    return Deg(std::atan2(y, x));
}

}  // namespace

// Rounding can carry an argument slightly past 1, where acos returns NaN; the limits absorb that.
// A NaN argument passes both tests and stays NaN.
float ArcCos(double x) {
    if (x >= 1) return 0.0f;
    if (x <= -1) return static_cast<float>(kPi);
    return static_cast<float>(std::acos(x));
}

float ArcSin(double x) {
    if (x >= 1) return static_cast<float>(kHalfPi);
    if (x <= -1) return static_cast<float>(-kHalfPi);
    return static_cast<float>(std::asin(x));
}

float Normalize360(float angle) {
    // Infinity minus 360 is still infinity, so the loops below must not see it.
    if (!std::isfinite(angle)) return 0.0f;
    angle = ReduceForLoop(angle, 360.0f);
    while (angle >= 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 in single precision.
    return angle >= 360.0f ? 0.0f : angle;
}

float NegateAngle180(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Both -180 and 180 are kept as they are. For a = 350 and b = 10 the argument is 340, and -340
    // turns into 20, the short turn from a to b.
    float v = ReduceForLoop(-angle, 360.0f);
    while (v < -180.0f) v += 360.0f;
    while (v > 180.0f) v -= 360.0f;
    return v;
}

float WrapModulo(float value, int16_t n) {
    // Unlike Normalize360, a value that is not finite is handed back unchanged, as is any value
    // when n is not positive. Fractions survive: -1.5 with n = 12 gives 10.5.
    if (n <= 0 || !std::isfinite(value)) return value;
    const float fn = n;
    float v = ReduceForLoop(value, fn);
    while (v >= fn) v -= fn;
    while (v < 0.0f) v += fn;
    return v >= fn ? 0.0f : v;
}

float MaxOf(float a, float b) {
    return a > b ? a : b;
}

void SwapPoints(float& x1, float& y1, float& x2, float& y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
}

float ManhattanDistance(float x1, float y1, float x2, float y2) {
    return std::fabs(x1 - x2) + std::fabs(y1 - y2);
}

// Keeps the address of the flag, so later changes of the mode take effect at once. The flag must
// outlive this object.
DateLineModeSource::DateLineModeSource(const bool& dateLineMode) : mode_(&dateLineMode) {
    DateLineModeSources().push_back(mode_);
}
DateLineModeSource::~DateLineModeSource() {
    auto& sources = DateLineModeSources();
    // Searches by address, so sources need not be destroyed in reverse order. The constructor
    // added the entry and the class cannot be copied, so the search finds one.
    sources.erase(std::find(sources.begin(), sources.end(), mode_));
}

double WrapLonForView(double lon) {
    const float x = static_cast<float>(lon);
    const auto& sources = DateLineModeSources();
    // The test for an empty list must come first, because back() on an empty vector is undefined.
    const LonRange range = LonRangeOf(!sources.empty() && *sources.back());
    return WrapLon(x, range.Lo, range.Hi);
}

float RhumbCourse(float lon1, float lat1, float lon2, float lat2) {
    const double dLon = ShortLonDelta(lon1, lon2);
    // On one meridian the course is due south or north; identical points give 0.
    if (dLon == 0) return lat2 < lat1 ? 180.0f : 0.0f;
    if (lat1 == lat2) return dLon > 0 ? 90.0f : 270.0f;
    // Stretched latitude of the Mercator projection, in which a rhumb line is straight and its
    // course follows from a plain arc tangent.
    auto mercator = [](double lat) {
        return SignedLog(std::fabs(std::tan(Rad(lat) / 2 + kQuarterPi)));
    };
    const double dPsi = mercator(lat2) - mercator(lat1);
    // Latitudes too close for the projection to tell apart lie on one parallel.
    if (dPsi == 0) return dLon > 0 ? 90.0f : 270.0f;
    // atan covers only -90..90, so the next two lines pick the quadrant. Going south-east it may
    // give -45, which becomes 315, then 495, and Normalize360 makes it 135. Going south-west, 45
    // becomes 225.
    double c = Deg(std::atan(Rad(dLon) / dPsi));
    if (c < 0) c += 360;
    if (lat2 < lat1) c += 180;
    return Normalize360(static_cast<float>(c));
}

float RhumbDistance(float lon1, float lat1, float lon2, float lat2) {
    const float dLat = static_cast<float>(static_cast<double>(lat1) - lat2);
    double d;
    if (std::fabs(dLat) <= kSameLatitude) {
        // Along the parallel: the latitude circle's own circumference, the short way round.
        d = ShortLonDelta(lon1, lon2) * kMetresPerDegree * std::cos(Rad(lat1));
    } else {
        const float course = RhumbCourse(lon1, lat1, lon2, lat2);
        // A rhumb line's length is its latitude change divided by the cosine of the course: one
        // degree north on course 60 is two degrees long.
        d = (static_cast<double>(lat2) - lat1) * kMetresPerDegree / std::cos(Rad(course));
    }
    // A westward leg along the parallel has a negative longitude difference, so the sign is
    // dropped here.
    return static_cast<float>(std::fabs(d));
}

int RhumbDestination(GeoPoint& out, double lon, double lat, double distance, double course) {
    const double phi1 = Rad(lat);
    const double delta = distance * kRhumbRadiansPerMetre;
    const double theta = Rad(course);
    const double phi2 = phi1 + delta * std::cos(theta);
    const double dPsi = std::log(std::tan(kQuarterPi + phi2 / 2) / std::tan(kQuarterPi + phi1 / 2));
    // q converts the eastward distance into longitude. On a nearly constant latitude both
    // differences approach zero, so their limit, the cosine of the latitude, is used. At 60
    // degrees north heading east q is 0.5, and the longitude changes twice as much as the arc
    // travelled.
    const double q = std::fabs(phi2 - phi1) > 1e-7 ? (phi2 - phi1) / dPsi : std::cos(phi1);
    const double lambda2 = Rad(lon) + delta * std::sin(theta) / q;
    out.Lon = static_cast<float>(WrapLonForView(Deg(lambda2)));
    out.Lat = static_cast<float>(Deg(phi2));
    return 1;
}

float GreatCircleAngle(float lon1, float lat1, float lon2, float lat2) {
    return static_cast<float>(CentralAngle(lon1, lat1, lon2, lat2));
}

float GreatCircleDistance(float lon1, float lat1, float lon2, float lat2) {
    // The angle is rounded only after the multiplication, which keeps more digits than scaling the
    // result of GreatCircleAngle.
    return static_cast<float>(CentralAngle(lon1, lat1, lon2, lat2) * kEarthRadius);
}

float GreatCircleCourseDistance(float& finalCourse, float& distance, float lon1, float lat1,
                                float lon2, float lat2) {
    const double delta = CentralAngle(lon1, lat1, lon2, lat2);
    // Written before the test for coincident points, so the caller gets a distance of 0 on that
    // path too.
    distance = static_cast<float>(delta * kEarthRadius);
    if (delta == 0) {
        // Coincident points have no course: both are given as 90.
        finalCourse = 90.0f;
        return 90.0f;
    }
    // Arriving at point 2 is the reverse of the course from point 2 back to point 1.
    finalCourse = Normalize360(static_cast<float>(InitialCourse(lon2, lat2, lon1, lat1) + 180));
    return Normalize360(static_cast<float>(InitialCourse(lon1, lat1, lon2, lat2)));
}

float GreatCircleCourse(float& finalCourse, float lon1, float lat1, float lon2, float lat2) {
    float distance = 0;
    return GreatCircleCourseDistance(finalCourse, distance, lon1, lat1, lon2, lat2);
}

void GreatCircleDestination(float& lon, float& lat, float lon1, float lat1, float course,
                            float distance) {
    const double delta = Rad(distance * kDegreesPerMetre);
    const double p1 = Rad(lat1), theta = Rad(course);
    const double p2 = ArcSin(ClampedSin(p1) * ClampedCos(delta) +
                             ClampedCos(p1) * ClampedSin(delta) * ClampedCos(theta));
    double dLon = 0;
    if (std::cos(p2) != 0)
        dLon = Deg(ArcTan2(std::sin(theta) * std::sin(delta) * std::cos(p1),
                           std::cos(delta) - std::sin(p1) * std::sin(p2)));
    // Folds the longitude into -180..180 whatever the map's mode, unlike RhumbDestination: 175 +
    // 10 gives 365, then 5, then -175.
    lon = Normalize360(static_cast<float>(lon1 + dLon + 180)) - 180.0f;
    lat = static_cast<float>(Deg(p2));
}

float CrossTrackDistance(float a, float b) {
    // The result is signed: it is negative when the two sines differ in sign, so callers needing a
    // plain length must take the absolute value.
    return static_cast<float>(kEarthRadius * ArcSin(std::sin(a) * std::sin(b)));
}

int16_t IntersectCourses(GeoPoint& out, float lon1, float lat1, float course1, float lon2,
                         float lat2, float course2) {
    const double m = std::cos(Rad((static_cast<double>(lat1) + lat2) / 2));
    // Each direction is a step in degrees, one unit along the course. The longitude part is
    // divided by m because a degree of longitude is shorter by that factor.
    const double d1x = std::sin(Rad(course1)) / m, d1y = std::cos(Rad(course1));
    const double d2x = std::sin(Rad(course2)) / m, d2y = std::cos(Rad(course2));
    const double det = d1y * d2x - d2y * d1x;
    if (std::fabs(det) <= kParallelLimit) {
        out = GeoPoint{};
        return 0;
    }
    if (std::fabs(d1x) < kParallelLimit) {
        out.Lon = lon1;
        out.Lat = static_cast<float>(lat2 + (static_cast<double>(lon1) - lon2) / d2x * d2y);
    } else if (std::fabs(d1y) < kParallelLimit) {
        out.Lon = static_cast<float>(lon2 + (static_cast<double>(lat1) - lat2) / d2y * d2x);
        out.Lat = lat1;
    } else {
        const double s =
            ((static_cast<double>(lat2) - lat1) * d1x - (static_cast<double>(lon2) - lon1) * d1y) /
            det;
        out.Lon = static_cast<float>(lon2 + s * d2x);
        out.Lat = static_cast<float>(lat2 + s * d2y);
    }
    return 1;
}

int IntersectCourseWithArc(std::array<GeoPoint, 2>& out, double centreLon, double centreLat,
                           double radius, double lineLon, double lineLat, double course) {
    // From the centre itself there is no course towards the centre, so this case cannot use the
    // construction below.
    if (lineLon == centreLon && lineLat == centreLat) {
        RhumbDestination(out[0], centreLon, centreLat, radius, course);
        return 1;
    }
    // Must come before the division by radius.
    if (radius == 0) {
        out[0] = GeoPoint{static_cast<float>(centreLon), static_cast<float>(centreLat)};
        return 1;
    }
    // The course minus the bearing to the centre: positive when the centre lies left of the line,
    // negative when it lies right.
    const float g = NegateAngle180(RhumbCourse(lineLon, lineLat, centreLon, centreLat) -
                                   static_cast<float>(course));
    const double e = RhumbDistance(lineLon, lineLat, centreLon, centreLat);
    // Distance of the centre from the line as a fraction of the radius. Above 1 the line misses
    // the circle and out stays untouched.
    const double q = std::fabs(std::sin(Rad(g)) * e) / radius;
    if (std::fabs(q) > 1) return 0;
    const double a = Deg(ArcCos(q));
    // Direction from the centre square to the line; the crossings lie at angle a on either side of
    // it. For course 0, centre on the left and q = 0.5, base is 90 and a is 60, giving bearings
    // 150 and 30. With the centre on the right they are 330 and 210, so the order of the points
    // does not follow the direction of travel.
    const double base = g == 0 ? course + 90 : course + (g > 0 ? 90 : -90);
    RhumbDestination(out[0], centreLon, centreLat, radius,
                     Normalize360(static_cast<float>(base + a)));
    // The line only touches the circle: a is 0 and both points would coincide, so out[1] is not
    // written.
    if (std::fabs(q) == 1) return 1;
    RhumbDestination(out[1], centreLon, centreLat, radius,
                     Normalize360(static_cast<float>(base - a)));
    return 2;
}

float CourseOfRect(const ViewRect& r) {
    const float dx =
        static_cast<float>((static_cast<double>(r.X2) - r.X1) * kNmPerDegree * std::cos(Rad(r.Y1)));
    // Positive southwards, the reverse of latitude.
    const float dy = static_cast<float>((static_cast<double>(r.Y1) - r.Y2) * kNmPerDegree);
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (d == 0) return 0.0f;
    // Due north or south has to leave here, as s would be 1 or -1 and the root below zero.
    if (std::fabs(dy) == static_cast<float>(d)) return dy > 0 ? 180.0f : 0.0f;
    const double s = dy / d;
    // Arc sine written with atan: the angle below the east-west line. Equal eastward and southward
    // parts give 45 and so course 135; westward and southward give 270 - 45 = 225.
    const double a = Deg(std::atan(s / std::sqrt(1 - s * s)));
    return Normalize360(static_cast<float>(dx > 0 ? a + 90 : 270 - a));
}

float CourseBetween(float lon1, float lat1, float lon2, float lat2) {
    // Longitudes are scaled at the first point's latitude, so the courses there and back need not
    // differ by exactly 180.
    return CourseOfRect(ViewRect{lon1, lat1, lon2, lat2});
}

float FlatDistance(float lon1, float lat1, float lon2, float lat2) {
    // The longitude difference is taken as it stands, so both points must be given on the same
    // side of the date line.
    const float a = static_cast<float>(std::fabs(static_cast<double>(lon1) - lon2) *
                                       kMetresPerDegree * std::cos(Rad(lat1)));
    const float b =
        static_cast<float>(std::fabs(static_cast<double>(lat1) - lat2) * kMetresPerDegree);
    return static_cast<float>(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
}

}  // namespace vp
