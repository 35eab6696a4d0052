// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geo/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vp {
namespace {

// Checks the navigation maths against hand-worked values and independent formulas: rhumb lines,
// great circles, angle helpers and flat-map intersections. Points are passed as longitude then
// latitude in degrees, distances are metres and courses are degrees clockwise from north. Many
// tests feed one function's result into another, for example a destination back into distance and
// course. The state outside the arguments is the date-line mode, which a DateLineModeSource
// supplies for as long as it lives. This constant is the length of one degree, 40007000 m / 360.
constexpr double kM = 111130.55555555556;
// The sphere radius that belongs to the same circumference: 40007000 / (2 * pi). It must change
// together with kM.
constexpr double kR = 6367311.808277038;
constexpr double kProgramPi = 3.14159265359;

// Compared for exact equality, so due north has to be 0 and not 360.
TEST(GeoRhumb, CourseCardinalCases) {
    struct Case {
        float lon2, lat2, course;
    };
    const Case cases[] = {{10, 49, 180}, {10, 50, 0}, {11, 50, 90}, {9, 50, 270}};
    for (const auto& c : cases)
        EXPECT_EQ(RhumbCourse(10, 50, c.lon2, c.lat2), c.course) << c.lon2 << "," << c.lat2;
}

TEST(GeoRhumb, CourseQuadrants) {
    // Independent Mercator course: atan2(dlon, dpsi).
    auto expected = [](double lon1, double lat1, double lon2, double lat2) {
        const double d2r = kProgramPi / 180;
        // Difference of the stretched Mercator latitudes, on which a rhumb line is straight. From
        // the equator to 4 degrees it is about 4.003 degrees.
        const double dpsi = std::log(std::tan(kProgramPi / 4 + lat2 * d2r / 2) /
                                     std::tan(kProgramPi / 4 + lat1 * d2r / 2));
        // With the longitude difference first, atan2 counts clockwise from north. Going 3 east and
        // 4 north gives about 36.85; going 3 west gives -36.85, which becomes 323.15.
        double c = std::atan2((lon2 - lon1) * d2r, dpsi) / d2r;
        return c < 0 ? c + 360 : c;
    };
    const float pts[][4] = {
        {0, 0, 3, 4}, {0, 0, -3, 4}, {0, 0, 3, -4}, {0, 0, -3, -4}, {10, 50, 12, 48.5f}};
    for (const auto& p : pts)
        EXPECT_NEAR(RhumbCourse(p[0], p[1], p[2], p[3]), expected(p[0], p[1], p[2], p[3]), 1e-3);
}

// Latitudes apart by less than the projection resolves are flown along the parallel, east or
// west as the longitudes say, whichever latitude is the larger.
TEST(GeoRhumb, CourseBetweenLatitudesApartByRoundingFollowsTheLongitudes) {
    struct Case {
        float lat1, lon2, lat2, course;
    };
    // An offset of 1e-20 degrees is lost when added to pi / 4 in the Mercator formula, so the
    // stretched latitudes tie although the raw ones differ. Both signs are tried so that the order
    // of the latitudes cannot turn east into west.
    const Case cases[] = {{0, 1, -1e-20f, 90},  {0, 1, 1e-20f, 90}, {0, -1, -1e-20f, 270},
                          {0, -1, 1e-20f, 270}, {1e-20f, 2, 0, 90}, {-1e-20f, -2, 0, 270}};
    for (const auto& c : cases)
        EXPECT_EQ(RhumbCourse(0, c.lat1, c.lon2, c.lat2), c.course)
            << c.lat1 << " -> " << c.lon2 << "," << c.lat2;
}

TEST(GeoRhumb, DistanceAlongEquatorTakesTheShortWay) {
    // 350 degrees east is 10 degrees west, so both lines expect the same 1111305.6 m.
    EXPECT_NEAR(RhumbDistance(0, 0, 350, 0), 40007000 - 350 * kM, 0.5);
    EXPECT_NEAR(RhumbDistance(0, 0, 10, 0), 10 * kM, 0.5);
}

TEST(GeoRhumb, DistanceAcrossTheSeamUsesTheLatitudeCircle) {
    // At 60 degrees the circle is half as long: 10 degrees the short way, not 350 the long way.
    EXPECT_NEAR(RhumbDistance(0, 60, 350, 60), 10 * kM * 0.5, 0.5);
    // Two degrees across the seam, halved by cos 60, are one degree of arc: 111130.6 m.
    EXPECT_NEAR(RhumbDistance(179, 60, -179, 60), 2 * kM * 0.5, 0.5);
}

TEST(GeoRhumb, CourseAndDistanceAgreeAcrossTheDateLine) {
    // (179, 10) -> (-179, 11) is the same rhumb line as (179, 10) -> (181, 11).
    EXPECT_NEAR(RhumbCourse(179, 10, -179, 11), RhumbCourse(179, 10, 181, 11), 1e-4);
    // Rules out the long way round: the short leg runs north-east, and the way back must head
    // west.
    EXPECT_LT(RhumbCourse(179, 10, -179, 11), 90.0f);
    EXPECT_NEAR(RhumbDistance(179, 10, -179, 11), RhumbDistance(179, 10, 181, 11), 0.5);
    EXPECT_NEAR(RhumbCourse(-179, 11, 179, 10), RhumbCourse(181, 11, 179, 10), 1e-4);
    EXPECT_GT(RhumbCourse(-179, 11, 179, 10), 180.0f);
    // Symmetric in the two points.
    EXPECT_NEAR(RhumbDistance(-179, 11, 179, 10), RhumbDistance(179, 10, -179, 11), 1.0);
}

TEST(GeoRhumb, DistanceNotAlongAParallel) {
    // 1 degree north: exactly one degree of arc.
    EXPECT_NEAR(RhumbDistance(5, 10, 5, 11), kM, 0.1);
    // Course 45 at the equator over small distances: dlat * M / cos 45.
    const float c = RhumbCourse(0, 0, 1, 1);
    // Uses the course as computed and not exactly 45, because the stretched latitude makes it
    // slightly smaller.
    EXPECT_NEAR(RhumbDistance(0, 0, 1, 1), kM / std::cos(c * kProgramPi / 180), 0.5);
}

TEST(GeoRhumb, DestinationAcrossTheDateLine) {
    GeoPoint p;
    // One degree east of 179.5 is 180.5, which the normal range of -180..180 turns into -179.5.
    // The return value 1 means a point was found.
    ASSERT_EQ(RhumbDestination(p, 179.5, 0, kM, 90), 1);
    EXPECT_NEAR(p.Lon, -179.5, 1e-4);
    EXPECT_NEAR(p.Lat, 0, 1e-6);
    bool dateLineMode = true;
    {
        // The source refers to the caller's variable, which must therefore outlive it.
        DateLineModeSource source(dateLineMode);
        RhumbDestination(p, 179.5, 0, kM, 90);
        EXPECT_NEAR(p.Lon, 180.5, 1e-4);
        // The flag is read at each call, not copied.
        dateLineMode = false;
        RhumbDestination(p, 179.5, 0, kM, 90);
        EXPECT_NEAR(p.Lon, -179.5, 1e-4);
        // Set back to true before the source goes. With false the last check would give -179.5 in
        // any case and could not show that the source is no longer read.
        dateLineMode = true;
    }
    // With the source gone the range is -180..180 again.
    RhumbDestination(p, 179.5, 0, kM, 90);
    EXPECT_NEAR(p.Lon, -179.5, 1e-4);
}

// Sources nest: the inner one hides the outer, and when it is destroyed the outer one counts
// again.
TEST(GeoRhumb, TheNewestDateLineModeSourceIsRead) {
    GeoPoint p;
    bool older = true, newer = false;
    DateLineModeSource first(older);
    {
        DateLineModeSource second(newer);
        RhumbDestination(p, 179.5, 0, kM, 90);
        EXPECT_NEAR(p.Lon, -179.5, 1e-4);
    }
    RhumbDestination(p, 179.5, 0, kM, 90);
    EXPECT_NEAR(p.Lon, 180.5, 1e-4);
}

TEST(GeoRhumb, DestinationNorthAndBack) {
    GeoPoint p;
    RhumbDestination(p, 10, 50, 2 * kM, 0);
    EXPECT_NEAR(p.Lon, 10, 1e-5);
    EXPECT_NEAR(p.Lat, 52, 1e-4);
    RhumbDestination(p, 10, 50, 100000, 135);
    // The slanted leg is checked by going back through distance and course, since there is no
    // round number for its end point.
    EXPECT_NEAR(RhumbDistance(10, 50, p.Lon, p.Lat), 100000, 5);
    EXPECT_NEAR(RhumbCourse(10, 50, p.Lon, p.Lat), 135, 0.01);
}

TEST(GeoGreatCircle, IdenticalPointsAndAntipodes) {
    EXPECT_EQ(GreatCircleDistance(12, 34, 12, 34), 0.0f);
    // Antipodes are half the circumference apart, not 0.
    EXPECT_NEAR(GreatCircleDistance(0, 0, 180, 0), kProgramPi * kR, 1.0);
    EXPECT_NEAR(GreatCircleAngle(0, 0, 180, 0), static_cast<float>(kProgramPi), 1e-6);
    // The same half circumference as a plain number: 40007000 / 2.
    EXPECT_NEAR(GreatCircleDistance(0, 0, 180, 0), 20003500.0, 2.0);
}

TEST(GeoGreatCircle, IdenticalPointsGiveCourses90) {
    // The distance starts at an impossible -1, so a call that left it untouched would be noticed.
    float final = 0, distance = -1;
    // Between identical points there is no direction; both courses are then fixed at 90 and the
    // distance at 0.
    EXPECT_EQ(GreatCircleCourseDistance(final, distance, 5, 5, 5, 5), 90.0f);
    EXPECT_EQ(final, 90.0f);
    EXPECT_EQ(distance, 0.0f);
}

TEST(GeoGreatCircle, CourseFromTheEquatorFollowsTheDestination) {
    // From (0, 0): initial course atan2(sin dlon cos lat2, sin lat2) by the standard formula.
    struct Case {
        float lon2, lat2;
    };
    // Destinations on either side of the equator and of the meridian: (10, 10) gives 44.56 and
    // (10, -10) gives 135.44.
    const Case cases[] = {{10, 10}, {10, -10}, {-10, 10}, {0.5f, 40}, {-20, -5}};
    for (const auto& c : cases) {
        const double d2r = kProgramPi / 180;
        double expected =
            std::atan2(std::sin(c.lon2 * d2r) * std::cos(c.lat2 * d2r), std::sin(c.lat2 * d2r)) /
            d2r;
        if (expected < 0) expected += 360;
        float final = 0;
        EXPECT_NEAR(GreatCircleCourse(final, 0, 0, c.lon2, c.lat2), expected, 0.01)
            << c.lon2 << "," << c.lat2;
    }
    // Arriving on the equator: from (10, 10) to (0, 0) the final course is 180 + the reverse
    // bearing.
    float final = 0;
    GreatCircleCourse(final, 10, 10, 0, 0);
    // The bearing from (0, 0) to (10, 10) is 44.56, and arriving the opposite way adds 180.
    EXPECT_NEAR(final, 180 + 44.56, 0.05);
}

TEST(GeoGreatCircle, DestinationReachesTheSouthPole) {
    float lon = 0, lat = 0;
    // Ninety degrees of arc are a quarter of the circumference, from the equator to the pole. The
    // longitude is not checked because it has no meaning there.
    GreatCircleDestination(lon, lat, 0, 0, 180, static_cast<float>(90 * kM));
    EXPECT_NEAR(lat, -90, 1e-3);
    GreatCircleDestination(lon, lat, 20, 0, 90, static_cast<float>(30 * kM));
    EXPECT_NEAR(lon, 50, 1e-3);
    EXPECT_NEAR(lat, 0, 1e-3);
    // Across the seam the longitude stays in -180..180.
    GreatCircleDestination(lon, lat, 170, 0, 90, static_cast<float>(20 * kM));
    EXPECT_NEAR(lon, -170, 1e-3);
}

TEST(GeoGreatCircle, CrossTrackKeepsTheSign) {
    // Takes the angular distance and the course difference in radians and returns R * asin(sin d *
    // sin a). Here that is a quarter circumference, negative because the course difference is.
    EXPECT_NEAR(
        CrossTrackDistance(static_cast<float>(kProgramPi / 2), static_cast<float>(-kProgramPi / 2)),
        -kR * kProgramPi / 2, 5);
    EXPECT_NEAR(CrossTrackDistance(0.01f, 0.5f), kR * std::asin(std::sin(0.01) * std::sin(0.5)),
                0.5);
}

// Arguments beyond -1..1 are held at the limit, where std::acos and std::asin would return NaN.
// Rounding can push a computed cosine slightly over 1.
TEST(GeoAngles, ArcCosAndArcSinLimits) {
    EXPECT_EQ(ArcCos(1), 0.0f);
    EXPECT_EQ(ArcCos(2), 0.0f);
    EXPECT_EQ(ArcCos(-1), static_cast<float>(kProgramPi));
    EXPECT_EQ(ArcCos(-1.5), static_cast<float>(kProgramPi));
    EXPECT_EQ(ArcSin(1), 1.5707964f);
    EXPECT_EQ(ArcSin(-1), -1.5707964f);
    EXPECT_EQ(ArcSin(-3), -1.5707964f);
    EXPECT_NEAR(ArcSin(0.5), std::asin(0.5), 1e-7);
}

// Flips the sign and brings the result into -180..180, so 340 becomes -340 + 360 = 20. Both ends
// of the range are kept: 180 gives -180 and -180 gives 180.
TEST(GeoAngles, NegateAngle180) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{180, -180},     {-180, 180}, {540, -180}, {350 - 10, 20},
                          {10 - 350, -20}, {0, 0},      {90, -90}};
    for (const auto& c : cases) EXPECT_EQ(NegateAngle180(c.in), c.out) << c.in;
}

TEST(GeoAngles, Normalize360AndWrapModulo) {
    EXPECT_EQ(Normalize360(360), 0.0f);
    EXPECT_EQ(Normalize360(-90), 270.0f);
    EXPECT_EQ(Normalize360(725), 5.0f);
    // In single precision -1e-9 + 360 rounds to 360 itself, which must not be returned as it lies
    // outside the range.
    EXPECT_LT(Normalize360(-1e-9f), 360.0f);
    // Near 1e30 neighbouring floats are far more than 360 apart, so repeated subtraction of 360
    // would never change the value.
    EXPECT_EQ(Normalize360(1e30f), Normalize360(1e30f));  // terminates
    EXPECT_EQ(WrapModulo(-0.1f, 360), 359.9f);
    EXPECT_EQ(WrapModulo(725, 360), 5.0f);
    // A modulus of 0 returns the value unchanged instead of dividing by zero.
    EXPECT_EQ(WrapModulo(7, 0), 7.0f);
}

TEST(GeoAngles, MaxOfPrefersTheSecondOnATie) {
    EXPECT_EQ(MaxOf(1, 2), 2.0f);
    // 0.0 and -0.0 compare equal, so only the sign bit tells which argument came back.
    EXPECT_TRUE(std::signbit(MaxOf(0.0f, -0.0f)));
}

TEST(GeoFlat, IntersectCourses) {
    GeoPoint p{5, 5};
    // Courses 90 and 270 are parallel: the result is 0 and the point is reset to (0, 0), so the 5,
    // 5 put in before does not survive.
    EXPECT_EQ(IntersectCourses(p, 0, 0, 90, 1, 1, 270), 0);
    EXPECT_EQ(p.Lon, 0.0f);
    EXPECT_EQ(p.Lat, 0.0f);
    ASSERT_EQ(IntersectCourses(p, 0, 0, 45, 2, 0, 315), 1);
    EXPECT_NEAR(p.Lon, 1, 1e-3);
    EXPECT_NEAR(p.Lat, 1, 1e-3);
    // A line due north has no finite slope as latitude over longitude, so the vertical case is
    // checked apart from the slanted one.
    ASSERT_EQ(IntersectCourses(p, 0, 0, 0, 1, 1, 270), 1);  // course 1 due north
    EXPECT_NEAR(p.Lon, 0, 1e-6);
    EXPECT_NEAR(p.Lat, 1, 1e-6);
    ASSERT_EQ(IntersectCourses(p, 0, 3, 90, 2, 0, 0), 1);  // course 1 due east
    EXPECT_NEAR(p.Lon, 2, 1e-6);
    EXPECT_NEAR(p.Lat, 3, 1e-6);
}

TEST(GeoFlat, ArcFromTheCentreGivesTheDestination) {
    std::array<GeoPoint, 2> pts{};
    // A line starting at the centre meets the circle once ahead, so one point comes back, the same
    // as the rhumb destination at that radius.
    ASSERT_EQ(IntersectCourseWithArc(pts, 8, 50, 9259.26, 8, 50, 90), 1);
    GeoPoint q;
    RhumbDestination(q, 8, 50, 9259.26, 90);
    EXPECT_EQ(pts[0].Lon, q.Lon);
    EXPECT_NEAR(pts[0].Lon, 8 + 9259.26 / kM / std::cos(50 * kProgramPi / 180), 1e-5);  // 5 NM east
    EXPECT_NEAR(pts[0].Lat, 50, 1e-4);
}

TEST(GeoFlat, ArcThroughTheCentreGivesTwoPoints) {
    std::array<GeoPoint, 2> pts{};
    // Line from 1 degree south of the centre heading north: hits the circle north and south.
    ASSERT_EQ(IntersectCourseWithArc(pts, 0, 0, 10000, 0, -1, 0), 2);
    EXPECT_NEAR(pts[1].Lat, 10000 / kM, 1e-5);   // on the course
    EXPECT_NEAR(pts[0].Lat, -10000 / kM, 1e-5);  // opposite
    EXPECT_NEAR(pts[0].Lon, 0, 1e-5);
    EXPECT_NEAR(pts[1].Lon, 0, 1e-5);
}

TEST(GeoFlat, ArcMissedAndTouched) {
    std::array<GeoPoint, 2> pts{};
    // Line 1.5 radii west of the centre, heading north.
    const double r = 10000;
    EXPECT_EQ(IntersectCourseWithArc(pts, 0, 0, r, -1.5 * r / kM, -1, 0), 0);
    // With radius 0 the centre itself is returned, although course 10 from (0, 0) does not pass
    // through (3, 4).
    EXPECT_EQ(IntersectCourseWithArc(pts, 3, 4, 0, 0, 0, 10), 1);
    EXPECT_EQ(pts[0].Lon, 3.0f);
    EXPECT_EQ(pts[0].Lat, 4.0f);
    // Line 0.6 radii east of the centre: the two points lie at the radius from the centre.
    ASSERT_EQ(IntersectCourseWithArc(pts, 0, 0, r, 0.6 * r / kM, -1, 0), 2);
    for (const auto& p : pts) EXPECT_NEAR(RhumbDistance(0, 0, p.Lon, p.Lat), r, 2);
    EXPECT_NEAR(pts[0].Lon, 0.6 * r / kM, 1e-5);
    EXPECT_NEAR(pts[1].Lon, 0.6 * r / kM, 1e-5);
}

// The rectangle is read as a line from its first corner to its second, so swapping the latitudes
// turns 0 into 180. A rectangle without size gives 0.
TEST(GeoFlat, CourseOfRectAndDistances) {
    EXPECT_EQ(CourseOfRect(ViewRect{1, 1, 1, 1}), 0.0f);
    EXPECT_EQ(CourseOfRect(ViewRect{0, 0, 0, 1}), 0.0f);
    EXPECT_EQ(CourseOfRect(ViewRect{0, 1, 0, 0}), 180.0f);
    EXPECT_NEAR(CourseOfRect(ViewRect{0, 0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(CourseOfRect(ViewRect{0, 0, -1, 0}), 270, 1e-4);
    EXPECT_NEAR(CourseBetween(0, 0, 1, 1), 45, 1e-3);
    EXPECT_NEAR(CourseBetween(0, 0, -1, -1), 225, 1e-3);
    EXPECT_NEAR(FlatDistance(0, 60, 1, 60), kM * 0.5, 0.1);
    // A 3-4-5 triangle that comes out only if longitude is scaled by the cosine of the first
    // point's latitude, here 1. The middle latitude would make it some 120 m short.
    EXPECT_NEAR(FlatDistance(0, 0, 3, 4), 5 * kM, 0.5);
    EXPECT_EQ(ManhattanDistance(1, 2, -3, 5), 7.0f);
    float a = 1, b = 2, c = 3, d = 4;
    // Exchanges the pair (a, b) with the pair (c, d) through references; the order within a pair
    // stays.
    SwapPoints(a, b, c, d);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(b, 4.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 2.0f);
}

}  // namespace
}  // namespace vp
