// SPDX-License-Identifier: GPL-3.0-or-later
// The courses and the length the engine gives out for a segment against the path the map draws
// for it, over every kind of segment: the inbound course is the bearing of the first piece
// drawn, the outbound that of the last, the length that of the whole drawn path. The drawn
// path is read back from the figures the renderer puts on a recording canvas, so the witness is
// what the pilot sees, not the engine's own sums.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "chart_test_charts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_lookups.h"
#include "charts/chart_segments.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/chartscenes/drawn_path.h"

namespace vp {
namespace {

using namespace testcharts;

constexpr double kRad = 0.017453292519943295;
constexpr double kTurnRadiusMetres = 2222.2222;
constexpr double kCourseTolerance = 0.5;  // degrees
constexpr double kLengthTolerance = 0.1 * kNm;
constexpr double kGapMetres = 100;  // pieces of one path join within this (the map draws
                                    // arcs as circles of its own projection)

double Diff(double a, double b) {
    return std::remainder(a - b, 360.0);
}

// One segment of a case: where its fixes and navaid lie and how it is flown.
struct Built {
    Chart chart;
    int32_t segment = 0;
    GeoPoint from, to;
};

// A chart of the one segment, its intercepted or arc navaid beside it.
Built OneSegment(int32_t type, GeoPoint from, GeoPoint to, GeoPoint navaid, float course,
                 float interceptCourse) {
    Built b;
    b.from = from;
    b.to = to;
    const int32_t n = AddNavaid(b.chart, navaid, kNavVorDme);
    const int32_t f = AddFix(b.chart, from), t = AddFix(b.chart, to);
    b.segment = AddSegment(b.chart, type, f, t);
    ChartSegment& s = b.chart.Segments[b.segment];
    s.RefNavaid = n;
    s.Course = course;
    s.InterceptCourse = interceptCourse;
    s.InterceptRadial = RhumbCourse(navaid.Lon, navaid.Lat, to.Lon, to.Lat);
    return b;
}

// Where a turn of turn degrees (right positive) entered over a fix on course ends: on the
// circle of the turn radius beside the course, turned round its centre by the turn.
GeoPoint EndOfTurn(GeoPoint fix, double course, double turn) {
    if (turn == 0) return fix;
    const double side = turn > 0 ? 90 : -90;
    const GeoPoint centre = At(fix.Lon, fix.Lat, kTurnRadiusMetres, course + side);
    return At(centre.Lon, centre.Lat, kTurnRadiusMetres, course + side + 180 + turn);
}

enum class Crossing { Before, At, Beyond, None, Parallel };

struct Case {
    std::string name;
    Built b;
    bool flyable = true;
};

// The cases of one latitude: every segment type; the intercepts and fly-over intercepts with
// the crossing of their course with the line through the to-fix before it, at it, beyond it and
// nowhere (in line with the navaid, and parallel beside the line); DME arcs with and without
// sweep, with and without a radial leg at their start.
std::vector<Case> CasesAt(double lat) {
    const GeoPoint to{8.5f, static_cast<float>(lat)};
    const GeoPoint far = At(to.Lon, to.Lat, 30 * kNm, 300);
    std::vector<Case> cases;
    const auto plain = [&](const std::string& name, int32_t type, double bearingIn, double nm,
                           float course, bool flyable = true) {
        const GeoPoint from = At(to.Lon, to.Lat, nm * kNm, bearingIn + 180);
        cases.push_back({name, OneSegment(type, from, to, far, course, course), flyable});
    };
    const float direct = [&] {
        const GeoPoint from = At(to.Lon, to.Lat, 10 * kNm, 230 + 180);
        return RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
    }();
    plain("standard", kSegmentStandard, 230, 10, 0);
    plain("great circle", kSegmentGreatCircle, 230, 10, 0);
    plain("great circle east", kSegmentGreatCircle, 80, 20, 0);
    plain("fly-over straight on", kSegmentStandardFlyOver, 230, 10, direct);
    plain("fly-over right turn", kSegmentStandardFlyOver, 230, 10, direct - 50);
    plain("fly-over left turn", kSegmentStandardFlyOver, 230, 10, direct + 120);
    plain("fly-over close to the fix", kSegmentStandardFlyOver, 230, 3, direct - 80);
    plain("fly-over fix inside the turn", kSegmentStandardFlyOver, 230, 0.6, direct - 80, false);

    // DME arcs round a navaid west of the to-fix.
    const GeoPoint centre = At(to.Lon, to.Lat, 10 * kNm, 270);
    const auto arc = [&](const std::string& name, double fromRadial, double fromNm, double toRadial,
                         double toNm) {
        const GeoPoint from = At(centre.Lon, centre.Lat, fromNm * kNm, fromRadial);
        const GeoPoint end = At(centre.Lon, centre.Lat, toNm * kNm, toRadial);
        cases.push_back({name, OneSegment(kSegmentDmeArc, from, end, centre, 0, 0)});
    };
    const double tenMetres = 10 / (8 * kNm) / kRad;  // degrees at 8 NM
    arc("arc anticlockwise", 150, 10, 90, 10);
    arc("arc clockwise", 30, 10, 90, 10);
    arc("arc after a radial leg outbound", 150, 8, 90, 10);
    arc("arc after a radial leg inbound", 30, 12, 90, 10);
    arc("arc after a short radial leg", 150, 10.3, 90, 10);
    arc("arc without sweep inbound", 90, 14, 90, 8);
    arc("arc without sweep outbound", 90, 4, 90, 8);
    arc("arc with a sweep of 10 m", 90, 14, 90 - tenMetres, 8);

    // Intercepts: the line through the to-fix runs 040 toward a navaid 20 NM away; the course
    // flown crosses it a mile before the fix, at it, a mile beyond it, or runs along it.
    const double line = 40;
    const GeoPoint navaid = At(to.Lon, to.Lat, 20 * kNm, line);
    const auto intercept = [&](const std::string& name, int32_t type, Crossing where,
                               double courseIn, double turnOver, bool flyable = true) {
        GeoPoint x = to;
        if (where == Crossing::Before) x = At(to.Lon, to.Lat, kNm, line + 180);
        if (where == Crossing::Beyond) x = At(to.Lon, to.Lat, kNm, line);
        if (where == Crossing::Parallel) x = At(to.Lon, to.Lat, 3000, line - 90);
        // The intercept course is taken up 8 NM back from the crossing; a fly-over intercept
        // crosses its from-fix on a course turnOver degrees to the left of it and turns onto it.
        const GeoPoint start = At(x.Lon, x.Lat, 8 * kNm, courseIn + 180);
        const float ic = RhumbCourse(start.Lon, start.Lat, x.Lon, x.Lat);
        GeoPoint from = start;
        float over = ic;
        if (type == kSegmentInterceptFlyOver && turnOver != 0) {
            over = static_cast<float>(Normalize360(static_cast<float>(ic - turnOver)));
            // The from-fix is where a turn of turnOver to the right ends at the start.
            const GeoPoint probe = EndOfTurn(start, over, turnOver);
            const double back = RhumbCourse(probe.Lon, probe.Lat, start.Lon, start.Lat);
            const double d = RhumbDistance(probe.Lon, probe.Lat, start.Lon, start.Lat);
            from = At(start.Lon, start.Lat, d, back);
        }
        cases.push_back({name, OneSegment(type, from, to, navaid, over, ic), flyable});
    };
    for (const int32_t type : {kSegmentIntercept, kSegmentInterceptFlyOver}) {
        const std::string t = type == kSegmentIntercept ? "intercept" : "fly-over intercept";
        for (const double turnOver : {0.0, 40.0, -70.0}) {
            if (type == kSegmentIntercept && turnOver != 0) continue;
            const std::string k =
                t + (turnOver == 0 ? "" : ", turn " + std::to_string(int(turnOver)));
            intercept(k + ", crossing a mile before the fix", type, Crossing::Before, 100,
                      turnOver);
            intercept(k + ", crossing a mile before, from the east", type, Crossing::Before, 330,
                      turnOver);
            intercept(k + ", crossing at the fix", type, Crossing::At, 100, turnOver);
            intercept(k + ", crossing a mile beyond the fix", type, Crossing::Beyond, 250,
                      turnOver);
            intercept(k + ", no crossing: along the line", type, Crossing::None, line, turnOver);
            intercept(k + ", no crossing: parallel beside the line", type, Crossing::Parallel, line,
                      turnOver, false);
        }
    }
    // A fly-over intercept whose course over the from-fix runs through the to-fix (a row set up
    // to fly straight on) with the intercept course then turned off it: the line through the
    // to-fix is met beyond the fix and flown back along it.
    const GeoPoint northWest = At(to.Lon, to.Lat, 15 * kNm, 333);
    for (const int turned : {-40, -20}) {
        const GeoPoint from = At(to.Lon, to.Lat, 8 * kNm, 102 + 180);
        const float over = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        cases.push_back({"fly-over intercept through the fix, intercept course turned " +
                             std::to_string(turned),
                         OneSegment(kSegmentInterceptFlyOver, from, to, northWest, over,
                                    Normalize360(over + static_cast<float>(turned)))});
    }
    return cases;
}

struct Setting {
    const char* name;
    float variation;    // West positive, everywhere
    int32_t vorMagVar;  // the VOR's own variation for its radials
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

class SegmentCoursesDrawn : public ::testing::TestWithParam<Setting> {};

TEST_P(SegmentCoursesDrawn, CoursesAndLengthAreThoseOfThePathTheMapDraws) {
    const Setting setting = GetParam();
    const auto grid = chartfix::ConstantVariationGrid(setting.variation);
    for (const double lat : {0.2, 47.0, -65.0}) {
        for (Case& k : CasesAt(lat)) {
            SCOPED_TRACE(k.name + " at latitude " + std::to_string(lat));
            ChartEnv env;
            env.MagVar = grid.get();
            env.UseVorMagVar = setting.vorMagVar;
            const DrawnPath drawn = DrawnSegmentPath(k.b.chart, k.b.segment, env);
            ASSERT_FALSE(drawn.Pieces.empty());
            EXPECT_EQ(drawn.Red, !k.flyable);
            if (!k.flyable) continue;
            EXPECT_LT(drawn.Gap, kGapMetres) << "the drawn path is not one line from fix to fix";

            const SegmentCourses got = GetSegmentCourses(k.b.chart, k.b.segment, env);
            const double v0 = setting.variation;
            EXPECT_NEAR(Diff(got.Inbound, DrawnFirstBearing(drawn) + v0), 0, kCourseTolerance)
                << "inbound " << got.Inbound << ", drawn " << DrawnFirstBearing(drawn);
            EXPECT_NEAR(Diff(got.Outbound, DrawnLastBearing(drawn) + v0), 0, kCourseTolerance)
                << "outbound " << got.Outbound << ", drawn " << DrawnLastBearing(drawn);
            EXPECT_NEAR(SegmentLength(k.b.chart, k.b.segment, env), DrawnMetres(drawn),
                        kLengthTolerance);
        }
    }
}

// The course over a fly-over fix is the course the segment before it flies into the fix: a
// fly-over after the fly-over intercept (course over its from-fix through the to-fix,
// intercept course turned 40° off it) enters on the course the map draws into the fix, and the
// map draws its own turn from there.
TEST_P(SegmentCoursesDrawn, AFlyOverAfterAnInterceptEntersOnTheCourseDrawnIntoItsFix) {
    const Setting setting = GetParam();
    const auto grid = chartfix::ConstantVariationGrid(setting.variation);
    ChartEnv env;
    env.MagVar = grid.get();
    env.UseVorMagVar = setting.vorMagVar;
    for (const double lat : {0.2, 47.0, -65.0}) {
        SCOPED_TRACE(lat);
        Chart c;
        const GeoPoint to{8.5f, static_cast<float>(lat)};
        const GeoPoint from = At(to.Lon, to.Lat, 8 * kNm, 102 + 180);
        const GeoPoint next = At(to.Lon, to.Lat, 10 * kNm, 60);
        const int32_t leg = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
        const auto fixAt = [](GeoPoint p, const char* ident) {
            NewSegment n;
            n.Lon = p.Lon;
            n.Lat = p.Lat;
            n.Ident = ident;
            return n;
        };
        InsertSegment(c, 1, leg, fixAt(from, "A"), env);
        const int32_t icpt = InsertSegment(c, 2, leg, fixAt(to, "B"), env);
        NewSegment flyOver = fixAt(next, "C");
        flyOver.SegmentType = kSegmentStandardFlyOver;
        const int32_t after = InsertSegment(c, 3, leg, flyOver, env);
        ChartSegment& i = c.Segments[icpt];
        i.SegmentType = kSegmentInterceptFlyOver;
        i.RefNavaid = AddNavaid(c, At(to.Lon, to.Lat, 15 * kNm, 333), kNavVorDme);
        i.Course = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        i.InterceptCourse = Normalize360(i.Course - 40);
        RecomputeLegCourses(c, leg, 2, true, env);

        const DrawnPath into = DrawnSegmentPath(c, icpt, env);
        ASSERT_FALSE(into.Red);
        EXPECT_NEAR(Diff(c.Segments[after].Course, DrawnLastBearing(into)), 0, kCourseTolerance);
        const DrawnPath onward = DrawnSegmentPath(c, after, env);
        ASSERT_FALSE(onward.Red);
        EXPECT_NEAR(Diff(DrawnFirstBearing(onward), DrawnLastBearing(into)), 0, kCourseTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SegmentCoursesDrawn,
                         ::testing::Values(Setting{"NoVariation", 0, 0},
                                           Setting{"TenWestVorVariation", 10, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vp
