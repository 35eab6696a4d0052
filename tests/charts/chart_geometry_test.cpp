// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_charts.h"
#include "charts/chart_lookups.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

using namespace testcharts;

constexpr float kTol = 0.02f;  // the grid keeps 10° as 9.9976°
constexpr double kDegToRadians = 0.017453292519944444;
constexpr float kTurnRadius = 2222.2222f;

// Every geometry case runs with no variation and with 10° West everywhere.
class ChartGeometry : public ::testing::TestWithParam<float> {
  protected:
    void SetUp() override {
        grid = chartfix::ConstantVariationGrid(GetParam());
        env.MagVar = grid.get();
    }
    float V() const { return GetParam(); }
    float Mag(float trueCourse) const { return std::fmod(trueCourse + V() + 360, 360.0f); }

    std::unique_ptr<MagVarGrid> grid;
    ChartEnv env;
    Chart c;
};

TEST_P(ChartGeometry, StraightSegmentAlongAMeridian) {
    const int32_t a = AddFix(c, {8, 47});
    const int32_t b = AddFix(c, {8, 47.5f});
    const int32_t north = AddSegment(c, kSegmentStandard, a, b);
    const int32_t south = AddSegment(c, kSegmentStandard, b, a);
    const SegmentCourses n = GetSegmentCourses(c, north, env);
    EXPECT_NEAR(n.Inbound, Mag(0), kTol);
    EXPECT_EQ(n.Inbound, n.Outbound);
    EXPECT_NEAR(n.Variation, V(), kTol);
    const SegmentCourses s = GetSegmentCourses(c, south, env);
    EXPECT_NEAR(s.Inbound, Mag(180), kTol);
    EXPECT_EQ(s.Outbound, s.Inbound);
    EXPECT_NEAR(SegmentLength(c, north, env), 0.5 * 111130.5556, 1);
}

TEST_P(ChartGeometry, LegsFirstRowHasNoCourse) {
    const int32_t a = AddFix(c, {8, 47});
    const int32_t s = AddSegment(c, kSegmentStandard, 0, a);
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_EQ(k.Inbound, -1);
    EXPECT_EQ(k.Outbound, -1);
    EXPECT_EQ(k.Variation, 0);
}

TEST_P(ChartGeometry, FlyOverStraightAtTheFixAndAlmostStraight) {
    const GeoPoint from{8, 47};
    const GeoPoint to = At(8, 47, 20000, 90);
    const int32_t a = AddFix(c, from);
    const int32_t b = AddFix(c, to);
    const int32_t s = AddSegment(c, kSegmentStandardFlyOver, a, b);
    const float rhumb = RhumbDistance(from.Lon, from.Lat, to.Lon, to.Lat);
    const float course = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);

    c.Segments[s].Course = course;  // straight at the to-fix: no turn at all
    EXPECT_FLOAT_EQ(SegmentLength(c, s, env), rhumb);
    SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_NEAR(k.Inbound, Mag(course), kTol);
    EXPECT_EQ(k.Outbound, k.Inbound);

    c.Segments[s].Course = course + 0.05f;  // counts as no turn for the courses only
    k = GetSegmentCourses(c, s, env);
    EXPECT_EQ(k.Outbound, k.Inbound);
    // The length is the turn arc plus the tangent to the fix: no longer the plain rhumb line,
    // but within metres of it for so small a turn.
    EXPECT_NE(SegmentLength(c, s, env), rhumb);
    EXPECT_NEAR(SegmentLength(c, s, env), rhumb, 5);
}

TEST_P(ChartGeometry, FlyOverToAFixInsideTheTurnCircleHasNoOutbound) {
    const int32_t a = AddFix(c, {8, 47});
    // 1 NM to the right of a course of 000: inside the 1.2 NM circle of a right turn.
    const int32_t b = AddFix(c, At(8, 47, 1500, 60));
    const int32_t s = AddSegment(c, kSegmentStandardFlyOver, a, b);
    c.Segments[s].Course = 0;
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_NEAR(k.Inbound, Mag(0), kTol);
    EXPECT_EQ(k.Outbound, -1);
}

TEST_P(ChartGeometry, FlyOverTurnLeavesTheCircleTowardTheFix) {
    const int32_t a = AddFix(c, {8, 47});
    const int32_t b = AddFix(c, At(8, 47, 30000, 90));
    const int32_t s = AddSegment(c, kSegmentStandardFlyOver, a, b);
    c.Segments[s].Course = 0;
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    // A right turn from north toward a fix 16 NM east: leaves the circle a little south of
    // east, since the turn centre lies 1.2 NM east of the fly-over fix.
    const float expected = 90 + std::asin(kTurnRadius / (30000 - kTurnRadius)) / kDegToRadians;
    EXPECT_NEAR(k.Outbound, Mag(static_cast<float>(expected)), 0.3);
    // The turn on the circle until heading for the fix (a quarter turn and the little more the
    // circle's offset asks), then the tangent from 15 NM - 1.2 NM away: the path the map draws.
    const double d = 30000 - kTurnRadius;
    EXPECT_NEAR(
        SegmentLength(c, s, env),
        expected * kDegToRadians * kTurnRadius + std::sqrt(d * d - kTurnRadius * kTurnRadius),
        12);  // the 0.3° the flat sum allows the course, over the turn's radius
}

TEST_P(ChartGeometry, DmeArcFrom090To030) {
    const GeoPoint centre{8, 47};
    const double r = 10 * kNm;
    const int32_t n = AddNavaid(c, centre, kNavVorDme);
    const int32_t a = AddFix(c, At(8, 47, r, 90));
    const int32_t b = AddFix(c, At(8, 47, r, 30));
    const int32_t s = AddSegment(c, kSegmentDmeArc, a, b);
    c.Segments[s].RefNavaid = n;
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_NEAR(k.Inbound, Mag(0), 0.05);
    EXPECT_NEAR(k.Outbound, Mag(300), 0.05);
    EXPECT_NEAR(SegmentLength(c, s, env), 60 * kDegToRadians * r, 2);
}

TEST_P(ChartGeometry, DmeArcBeginsAlongTheRadialWhenTheEndsDiffer) {
    const int32_t n = AddNavaid(c, {8, 47}, kNavVorDme);
    const int32_t a = AddFix(c, At(8, 47, 8 * kNm, 90));
    const int32_t b = AddFix(c, At(8, 47, 10 * kNm, 30));
    const int32_t s = AddSegment(c, kSegmentDmeArc, a, b);
    c.Segments[s].RefNavaid = n;
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_NEAR(k.Inbound, Mag(90), 0.05);  // outbound along the from-fix's radial
    EXPECT_NEAR(k.Outbound, Mag(300), 0.05);
    EXPECT_NEAR(SegmentLength(c, s, env), 60 * kDegToRadians * 10 * kNm + 2 * kNm, 3);
}

// A DME arc whose ends lie on one radial of its navaid has no arc to fly: it is the radial leg
// alone, flown along the radial from end to end (toward the navaid or away from it), whatever
// the rounding of the stored positions makes of the two bearings. A sweep the positions can
// tell keeps the arc's tangent at its end.
TEST_P(ChartGeometry, DmeArcWithoutSweepIsFlownAlongItsRadial) {
    struct Case {
        const char* name;
        double fromNm, toNm;  // distances from the navaid
        double toRadial;      // the to-fix's radial (the from-fix is on 333)
        double inbound, outbound;
    };
    const double tenMetres = 10 / (6.5 * kNm) / kDegToRadians;  // degrees at 6.5 NM
    const Case cases[] = {
        {"inbound on the radial", 12, 6.5, 333, 153, 153},
        {"outbound on the radial", 4, 10, 333, 333, 333},
        {"inbound, ends half a mile apart", 6.5, 6, 333, 153, 153},
        {"a sweep of 10 m at the end", 12, 6.5, 333 - tenMetres, 153, 243 - tenMetres},
        {"a sweep of a degree at the end", 12, 6.5, 334, 153, 64},
    };
    const GeoPoint centre{8.5678f, 47.4321f};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        const int32_t n = AddNavaid(chart, centre, kNavIlsDme, "IZH");
        const GeoPoint from = At(centre.Lon, centre.Lat, k.fromNm * kNm, 333);
        const GeoPoint to = At(centre.Lon, centre.Lat, k.toNm * kNm, k.toRadial);
        const int32_t s = AddSegment(chart, kSegmentDmeArc, AddFix(chart, from), AddFix(chart, to));
        chart.Segments[s].RefNavaid = n;
        const SegmentCourses got = GetSegmentCourses(chart, s, env);
        EXPECT_NEAR(NegateAngle180(got.Inbound - Mag(static_cast<float>(k.inbound))), 0, 0.01);
        EXPECT_NEAR(NegateAngle180(got.Outbound - Mag(static_cast<float>(k.outbound))), 0, 0.01);
        if (k.inbound == k.outbound) EXPECT_EQ(got.Outbound, got.Inbound);
    }
}

TEST_P(ChartGeometry, InterceptWithParallelLinesUsesTheMidpoint) {
    const int32_t n = AddNavaid(c, {9, 47}, kNavVorDme);
    const GeoPoint from{8, 47};
    const GeoPoint to{8.5f, 47.2f};
    const int32_t a = AddFix(c, from);
    const int32_t b = AddFix(c, to);
    const int32_t s = AddSegment(c, kSegmentIntercept, a, b);
    c.Segments[s].RefNavaid = n;
    c.Segments[s].InterceptCourse = RhumbCourse(to.Lon, to.Lat, 9, 47);  // parallel to the line
    const GeoPoint mid{8.25f, 47.1f};
    EXPECT_NEAR(SegmentLength(c, s, env),
                RhumbDistance(from.Lon, from.Lat, mid.Lon, mid.Lat) +
                    RhumbDistance(mid.Lon, mid.Lat, to.Lon, to.Lat),
                1);
}

// Lines that never cross: the course from the from-fix is flown to the end, whichever way the
// line through the to-fix points toward the navaid; with fixes and navaid in line that is the
// normal case of a segment set up to fly straight on.
TEST_P(ChartGeometry, InterceptWithParallelLinesKeepsTheCourseFlown) {
    struct Case {
        const char* name;
        int32_t type;
        GeoPoint navaid;
        float course;  // course over the from-fix and intercept course, true
    };
    const GeoPoint from{8, 47};
    const GeoPoint to = At(8, 47, 10000, 94);
    const GeoPoint behind = At(8, 47, 3000, 274), ahead = At(8, 47, 20000, 94);
    const GeoPoint beside = At(to.Lon, to.Lat, 5000, 4);  // abeam the to-fix, on no line
    const float flown = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
    const float besideLine = RhumbCourse(to.Lon, to.Lat, beside.Lon, beside.Lat);
    const Case cases[] = {
        {"in line, navaid behind the from-fix", kSegmentIntercept, behind, flown},
        {"in line, navaid behind, fly-over", kSegmentInterceptFlyOver, behind, flown},
        {"in line, navaid ahead of the to-fix", kSegmentIntercept, ahead, flown},
        {"in line, navaid ahead, fly-over", kSegmentInterceptFlyOver, ahead, flown},
        {"parallel beside the line, away from the navaid", kSegmentIntercept, beside,
         Normalize360(besideLine + 180)},
        {"parallel beside the line, toward the navaid", kSegmentIntercept, beside, besideLine},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        const int32_t n = AddNavaid(chart, k.navaid, kNavVorDme);
        const int32_t s = AddSegment(chart, k.type, AddFix(chart, from), AddFix(chart, to));
        chart.Segments[s].RefNavaid = n;
        chart.Segments[s].Course = chart.Segments[s].InterceptCourse = k.course;
        const SegmentCourses got = GetSegmentCourses(chart, s, env);
        EXPECT_NEAR(got.Inbound, Mag(k.course), kTol);
        EXPECT_NEAR(got.Outbound, Mag(k.course), kTol);
    }
}

// Where the course flown from the from-fix crosses the line through the to-fix decides the
// course at the to-fix: at the fix itself (a new intercept set up to fly straight on, the
// normal case of a row not in line with its navaid) the course flown; a crossing before or
// beyond the fix, however near, turns onto the line there and follows it to the fix, toward
// the navaid or away from it; lines that never cross keep the course flown. The navaid stands
// north-east of the to-fix, so that no crossing lies on a meridian or a parallel of it.
TEST_P(ChartGeometry, InterceptCourseAtTheToFixFollowsWhereTheLinesCross) {
    enum class Out { CourseFlown, TowardTheNavaid, AwayFromIt };
    struct Case {
        const char* name;
        int32_t type;
        double crossingAlong;  // metres of the crossing from the to-fix toward the navaid
        double courseIn;       // true course flown into the crossing
        Out outbound;          // the course at the to-fix
    };
    const GeoPoint to{8.5f, 47.45f};
    const GeoPoint navaid = At(to.Lon, to.Lat, 20 * kNm, 40);
    const float line = RhumbCourse(to.Lon, to.Lat, navaid.Lon, navaid.Lat);
    ASSERT_NEAR(line, 40, 0.01);
    const Case cases[] = {
        {"at the to-fix", kSegmentIntercept, 0, 102, Out::CourseFlown},
        {"at the to-fix, fly-over", kSegmentInterceptFlyOver, 0, 102, Out::CourseFlown},
        {"at the to-fix, from the north", kSegmentIntercept, 0, 175, Out::CourseFlown},
        {"at the to-fix, flown along the line", kSegmentIntercept, 0, 40, Out::CourseFlown},
        {"5 m before the to-fix", kSegmentIntercept, -5, 102, Out::TowardTheNavaid},
        {"5 m beyond the to-fix", kSegmentIntercept, 5, 102, Out::AwayFromIt},
        {"a mile before the to-fix", kSegmentIntercept, -kNm, 102, Out::TowardTheNavaid},
        {"a mile before, fly-over", kSegmentInterceptFlyOver, -kNm, 70, Out::TowardTheNavaid},
        {"a mile beyond the to-fix", kSegmentIntercept, kNm, 250, Out::AwayFromIt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        const int32_t n = AddNavaid(chart, navaid, kNavVorDme);
        const GeoPoint crossing =
            k.crossingAlong == 0
                ? to
                : At(to.Lon, to.Lat, std::fabs(k.crossingAlong), k.crossingAlong > 0 ? 40 : 220);
        // The from-fix 12 km back along the course in; the course stored is the one from the
        // from-fix to the crossing, as the window sets a new intercept up.
        const GeoPoint from = At(crossing.Lon, crossing.Lat, 12000, k.courseIn + 180);
        const float course = RhumbCourse(from.Lon, from.Lat, crossing.Lon, crossing.Lat);
        ASSERT_NEAR(course, k.courseIn, 0.01);
        const int32_t s = AddSegment(chart, k.type, AddFix(chart, from), AddFix(chart, to));
        chart.Segments[s].RefNavaid = n;
        chart.Segments[s].Course = chart.Segments[s].InterceptCourse = course;
        const float expected = k.outbound == Out::CourseFlown       ? course
                               : k.outbound == Out::TowardTheNavaid ? line
                                                                    : line + 180;
        const SegmentCourses got = GetSegmentCourses(chart, s, env);
        EXPECT_NEAR(got.Inbound, Mag(course), kTol);
        EXPECT_NEAR(NegateAngle180(got.Outbound - Mag(expected)), 0, kTol);
        // A course flown to the end is the same number at both ends: the Crs box shows one.
        if (k.outbound == Out::CourseFlown) EXPECT_EQ(got.Outbound, got.Inbound);
    }
}

// The stored positions and course cannot tell a course through the to-fix from one that misses
// it by a step of each position plus the course's own step over the distance: a course that
// misses the fix by less than that, on either side of it, runs through it (the course flown);
// one that misses it by more meets the line through the fix before or beyond it. Fly-over
// intercepts crossing their from-fix on the intercept course follow the same rule.
TEST_P(ChartGeometry, ACourseRunsThroughTheToFixWithinTheStoredPrecisionOnEitherSide) {
    const GeoPoint to{8.5f, 47.45f};
    const GeoPoint navaid = At(to.Lon, to.Lat, 20 * kNm, 40);
    const GeoPoint from = At(to.Lon, to.Lat, 12000, 282);
    const float direct = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
    const double d = RhumbDistance(from.Lon, from.Lat, to.Lon, to.Lat);
    const auto positionStep = [](GeoPoint p) {
        const double lat = std::nextafter(std::fabs(p.Lat), 90.0f) - std::fabs(p.Lat);
        const double lon = (std::nextafter(std::fabs(p.Lon), 180.0f) - std::fabs(p.Lon)) *
                           std::cos(p.Lat * kDegToRadians);
        return std::max(lat, lon) * 111130.55555555556;
    };
    const double angleStep = (std::nextafter(direct, 360.0f) - direct) * kDegToRadians;
    const double tolerance = positionStep(from) + positionStep(to) + d * angleStep;
    ASSERT_GT(tolerance, 0.1);  // tens of centimetres at Zurich
    struct Case {
        double miss;      // of the tolerance, right of the fix positive
        bool throughFix;  // else the line through the fix is met before or beyond it
    };
    const Case cases[] = {{0.02, true},  {-0.02, true}, {0.5, true},   {-0.5, true}, {0.95, true},
                          {-0.95, true}, {1.5, false},  {-1.5, false}, {20, false},  {-20, false}};
    for (const int32_t type : {kSegmentIntercept, kSegmentInterceptFlyOver}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", missing by " << k.miss
                                              << " of " << tolerance << " m");
            Chart chart;
            const int32_t n = AddNavaid(chart, navaid, kNavVorDme);
            const int32_t s = AddSegment(chart, type, AddFix(chart, from), AddFix(chart, to));
            // A course k.miss tolerances to the right of the fix passes it on its left.
            const auto course =
                static_cast<float>(direct - std::asin(k.miss * tolerance / d) / kDegToRadians);
            chart.Segments[s].RefNavaid = n;
            chart.Segments[s].Course = chart.Segments[s].InterceptCourse = course;
            const SegmentCourses got = GetSegmentCourses(chart, s, env);
            EXPECT_NEAR(got.Inbound, Mag(course), kTol);
            if (k.throughFix) {
                EXPECT_EQ(got.Outbound, got.Inbound);
            } else {
                // The course of the line through the fix, toward its navaid or away from it.
                const float off = std::fabs(NegateAngle180(got.Outbound - Mag(40)));
                EXPECT_TRUE(off < kTol || std::fabs(off - 180) < kTol) << got.Outbound;
            }
        }
    }
}

// Lines that never cross away from the to-fix keep the course flown, whichever way the line
// through the to-fix points: beside it in the same direction or opposite, and a course flown
// away from the fix along the line through it.
TEST_P(ChartGeometry, InterceptWithoutACrossingAheadKeepsTheCourseFlown) {
    const GeoPoint to{8.5f, 47.45f};
    const GeoPoint navaid = At(to.Lon, to.Lat, 20 * kNm, 0);
    const GeoPoint beside = At(to.Lon, to.Lat, 3000, 270);  // 3 km west of the line
    struct Case {
        const char* name;
        GeoPoint from;
        float course;
    };
    const Case cases[] = {
        {"parallel, toward the navaid", At(beside.Lon, beside.Lat, 9000, 180), 0},
        {"parallel, opposite", At(beside.Lon, beside.Lat, 9000, 0), 180},
        {"through the fix, flown away from it", At(to.Lon, to.Lat, 9000, 282),
         RhumbCourse(to.Lon, to.Lat, At(to.Lon, to.Lat, 9000, 282).Lon,
                     At(to.Lon, to.Lat, 9000, 282).Lat)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart chart;
        const int32_t n = AddNavaid(chart, navaid, kNavVorDme);
        const int32_t s =
            AddSegment(chart, kSegmentIntercept, AddFix(chart, k.from), AddFix(chart, to));
        chart.Segments[s].RefNavaid = n;
        chart.Segments[s].InterceptCourse = k.course;
        const SegmentCourses got = GetSegmentCourses(chart, s, env);
        EXPECT_NEAR(NegateAngle180(got.Inbound - Mag(k.course)), 0, kTol);
        EXPECT_EQ(got.Outbound, got.Inbound);
    }
}

TEST_P(ChartGeometry, InterceptLengthAndCoursesFollowTheLineToTheNavaid) {
    // The stored radial is stale: length and courses both take the live line to the navaid.
    const int32_t n = AddNavaid(c, {8, 48}, kNavVorDme);
    const int32_t a = AddFix(c, {7.8f, 47.5f});
    const int32_t b = AddFix(c, {8, 47.6f});  // due south of the navaid: line 000
    const int32_t s = AddSegment(c, kSegmentIntercept, a, b);
    c.Segments[s].RefNavaid = n;
    c.Segments[s].InterceptCourse = 90;
    c.Segments[s].InterceptRadial = 45;
    const float stale = SegmentLength(c, s, env);
    c.Segments[s].InterceptRadial = 180;
    EXPECT_FLOAT_EQ(SegmentLength(c, s, env), stale);
    // Flown east toward the meridian of the fix, turning north onto it a turn radius before it
    // on a quarter circle, then north along it.
    const float east = RhumbDistance(7.8f, 47.5f, 8, 47.5f);
    EXPECT_NEAR(stale,
                east + RhumbDistance(8, 47.5f, 8, 47.6f) - 2 * kTurnRadius +
                    kTurnRadius * 90 * kDegToRadians,
                30);
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    EXPECT_NEAR(k.Inbound, Mag(90), kTol);
    EXPECT_NEAR(k.Outbound, Mag(0), 0.2);
}

TEST_P(ChartGeometry, InterceptOrArcWithoutNavaidIsAPlainSegment) {
    const int32_t a = AddFix(c, {8, 47});
    const int32_t b = AddFix(c, {8, 47.5f});
    for (int32_t type : {kSegmentIntercept, kSegmentDmeArc, kSegmentInterceptFlyOver}) {
        const int32_t s = AddSegment(c, type, a, b);
        c.Segments[s].RefNavaid = 0;
        c.Segments[s].InterceptCourse = 90;
        EXPECT_NEAR(SegmentLength(c, s, env), 0.5 * 111130.5556, 1) << type;
        const SegmentCourses k = GetSegmentCourses(c, s, env);
        EXPECT_NEAR(k.Inbound, Mag(0), kTol) << type;
        EXPECT_EQ(k.Outbound, k.Inbound) << type;
    }
}

TEST_P(ChartGeometry, GreatCircleCoursesUseTheVariationAtEachEnd) {
    const int32_t a = AddFix(c, {0, 45});
    const int32_t b = AddFix(c, {40, 45});
    const int32_t s = AddSegment(c, kSegmentGreatCircle, a, b);
    const SegmentCourses k = GetSegmentCourses(c, s, env);
    float finalCourse = 0;
    const float initial = GreatCircleCourse(finalCourse, 0, 45, 40, 45);
    EXPECT_LT(initial, 90);  // starts north of east
    EXPECT_NEAR(k.Inbound, Mag(initial), kTol);
    EXPECT_NEAR(k.Outbound, Mag(finalCourse), kTol);
    EXPECT_NEAR(SegmentLength(c, s, env), GreatCircleDistance(0, 45, 40, 45), 1);
}

INSTANTIATE_TEST_SUITE_P(Variation, ChartGeometry, ::testing::Values(0.0f, 10.0f));

TEST(ChartGeometry, IlsAgainstRunwayHeadingAndCentreLine) {
    struct Case {
        float heading, ilsCourse, bearingToCentre;
        bool match;
        float degreesOut = 0.02f;  // about 2.2 km from the centre
    };
    const Case cases[] = {
        {90, 92, 90, true},
        {90, 94, 90, false},
        {359.6f, 359.6f, 0.2f, true},
        {90, 90, 91.5f, false},
        {90, 90, 270, false, 0.04f},  // beyond the runway centre, more than
                                      // 3 km past its end
        {90, 90, 270, true},          // beyond the runway centre, where localizers stand
    };
    for (const auto& k : cases) {
        RunwayRecord r;
        r.Lon = 8;
        r.Lat = 47;
        r.Heading = k.heading;
        IlsRecord ils;
        ils.Course = k.ilsCourse;
        // The ILS out from the centre, seen from it on the back bearing.
        const float back = k.bearingToCentre + 180;
        const float cosLat = std::cos(47 * static_cast<float>(kDegToRadians));
        ils.Lon = 8 + k.degreesOut * std::sin(back * static_cast<float>(kDegToRadians)) / cosLat;
        ils.Lat = 47 + k.degreesOut * std::cos(back * static_cast<float>(kDegToRadians));
        EXPECT_EQ(IlsMatchesRunway(r, ils), k.match) << k.heading << " " << k.bearingToCentre;
    }
}

TEST(ChartGeometry, FormatLengthByChartKind) {
    EXPECT_EQ(FormatLength(kChartApproach, 12.34f), "12.3");
    EXPECT_EQ(FormatLength(kChartSid, 12.34f), "12");
    EXPECT_EQ(FormatLength(kChartEnRoute, 123456), "123456");
    EXPECT_EQ(FormatLength(kChartApproach, 0.04f), "0.0");
}

TEST(ChartGeometry, FlatSlopeGivesNoPositionInBothDirections) {
    EXPECT_EQ(GlidePathDistance(300, 0), 1e9f);
    EXPECT_EQ(DistanceFromSlope(300, 0), 1e9f);
    EXPECT_NEAR(GlidePathDistance(100, 0.0523599f), 1908.11, 0.05);
    EXPECT_NEAR(GlidePathDistance(-100, 0.0523599f), 1908.11, 0.05);
    EXPECT_NEAR(HeightOnSlope(1908.11f, 0.0523599f), 100, 0.01);
    EXPECT_EQ(HeightOnSlope(1000, 1.5707963267948966f), 1e9f);
}

TEST(ChartGeometry, ArcEndsFromTheCentre) {
    const GeoPoint s = At(8, 47, 5000, 45);
    const GeoPoint e = At(8, 47, 7000, 300);
    const ArcEnds a = ArcGeometry(8, 47, s.Lon, s.Lat, e.Lon, e.Lat);
    EXPECT_NEAR(a.StartBearing, 45, 0.01);
    EXPECT_NEAR(a.EndBearing, 300, 0.01);
    EXPECT_NEAR(a.StartDistance, 5000, 1);
    EXPECT_NEAR(a.EndDistance, 7000, 1);
}

}  // namespace
}  // namespace vp
