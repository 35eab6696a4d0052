// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/atc_vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/chart_pools.h"
#include "flightplan/plan_chart_assembly.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

// Builds small plan charts and checks the vector legs generated between their sections. A scene
// fills sections with straight legs on an east-west axis, a generator taken from the scene writes
// new segments into a target section, and the tests follow those segments' fix numbers to the
// waypoints to measure distance, course and altitude. In the literal section numbers 1 is the
// departure, 3 the en-route part and 7 the approach. Distances are rhumb-line metres, with
// longitude passed before latitude, and one vector leg is 5 x 1851.851852 = 9259.26 m.
double MetresBetween(const ChartWaypoint& w, GeoPoint p) {
    return RhumbDistance(w.Lon, w.Lat, p.Lon, p.Lat);
}

// Plan chart with section `from` ending at fromNm (flying east) and section `to` starting at
// toNm (north offset toNorth), both as copied chart legs.
struct VectorScene {
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene();
    Chart source;
    // The plan chart has to be started before Fill copies legs into it.
    VectorScene() { planfix::StartPlanChart(scene->State.PlanChart); }
    // Builds the leg in the separate source chart and copies it behind the section's present end,
    // so repeated calls for one section append. Two positions in nm give one segment.
    void Fill(int32_t section, int32_t legType, const std::vector<double>& nm, double north = 0) {
        const int32_t leg = planfix::AddAxisLeg(source, legType, "L", nm, scene->Env(), 0, north);
        int32_t position = LegLength(scene->State.PlanChart, section) + 1;
        CopyLegFixes(scene->State.PlanChart, section, position, source, leg, 1, 99);
    }
    // Returns a reference to the chart that the generator also changes, so results can be read
    // here after a build.
    Chart& Plan() { return scene->State.PlanChart; }
};

// Both legs lie on one axis and fly east, so the course of the first, the course of the second and
// the course across the gap are all 90 degrees.
TEST(AtcVectors, RadiusOfFiveNauticalMilesWithTheDefaults) {
    VectorScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {-20, 0});
    s.Fill(kSectionApproach, kLegFinalApproach, {60, 80});
    PlanGen gen = s.scene->Gen();
    const VectorTurns t =
        VectorGeometry(s.Plan(), SegmentAt(s.Plan(), 3, 1), SegmentAt(s.Plan(), 7, 1), gen);
    EXPECT_NEAR(t.Radius, 9259.26, 0.01);
    EXPECT_NEAR(t.CourseA, 90, 0.01);
    EXPECT_NEAR(t.CourseB, 90, 0.01);
    EXPECT_NEAR(t.Intercept, 90, 0.01);
}

// The listed angles are running totals from the starting course, signed by side, and the final
// turn onto the full angle is not listed. The expected lists fit a count of floor(angle / 60) + 1
// turns: the first is the angle divided by the count, and the following ones add 60. For 150 that
// is 3 turns, 150 / 3 = 50, then 110, with 40 left for the last. Exactly 60 already gives two
// turns of 30.
TEST(AtcVectors, ForwardTurnsOfAtMostTheSetAngle) {
    struct Case {
        float turn;
        int side;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {100, 1, {50}},
        {150, 1, {50, 110}},
        {-150, -1, {-50, -110}},
        {0, 1, {}},
        {60, 1, {30}},
        {61, 1, {30.5f}},
        // Against the side the turn goes the long way: 260 degrees in five steps of 52.
        {-100, 1, {52, 112, 172, 232}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = ForwardTurnSteps(c.turn, c.side, 60);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.steps.size()) << c.turn;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.steps[i], 0.01) << c.turn;
    }
}

TEST(AtcVectors, StraightOnBuildsOnlyTheClosingSegment) {
    VectorScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {-20, 0});
    s.Fill(kSectionApproach, kLegFinalApproach, {60, 80});
    PlanGen gen = s.scene->Gen();
    BuildAtcVectors(gen, kSectionRadarVectors, SegmentAt(s.Plan(), 3, 1), SegmentAt(s.Plan(), 7, 1),
                    "Radar ", 0);
    ASSERT_EQ(LegLength(s.Plan(), kSectionRadarVectors), 1);
    const ChartSegment& closing = *SegmentAtPosition(s.Plan(), kSectionRadarVectors, 1);
    // Fix numbers are compared, not positions: the closing segment must join the existing fixes
    // instead of adding copies at the same place.
    EXPECT_EQ(closing.FromFix, SegmentAtPosition(s.Plan(), 3, 1)->ToFix);
    EXPECT_EQ(closing.ToFix, SegmentAtPosition(s.Plan(), 7, 1)->FromFix);
    EXPECT_EQ(closing.ReportingPoint, 1);
    EXPECT_EQ(closing.ReportSymbol, kTrue);
    EXPECT_EQ(closing.MinAltitude, kLegFinalApproach);  // the to-segment's origin
    EXPECT_EQ(s.Plan().Legs[kSectionRadarVectors].LegType, 2);
}

TEST(AtcVectors, TurnBackBuildsVectorFixesOfFiveMilesTurningAtMostSixtyDegrees) {
    VectorScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {-20, 0});
    // The approach starts 30 NM behind, flying west: a turn of 180 degrees.
    s.Fill(kSectionApproach, kLegFinalApproach, {-30, -50}, 10);
    PlanGen gen = s.scene->Gen();
    BuildAtcVectors(gen, kSectionArrival, SegmentAt(s.Plan(), 3, 1), SegmentAt(s.Plan(), 7, 1),
                    "STAR ", 8);
    const Chart& c = s.Plan();
    const int32_t n = LegLength(c, kSectionArrival);
    // At least two vector fixes and the closing segment.
    ASSERT_GE(n, 3);
    // The course of the en-route leg, from which the first turn is measured.
    float previous = 90;
    // Stops before the last segment: it closes the gap to the approach, so its length is whatever
    // remains and its end is no vector fix.
    for (int32_t p = 1; p < n; ++p) {
        const ChartSegment& seg = *SegmentAtPosition(c, kSectionArrival, p);
        const ChartWaypoint& from = c.Waypoints[static_cast<size_t>(seg.FromFix)];
        const ChartWaypoint& to = c.Waypoints[static_cast<size_t>(seg.ToFix)];
        EXPECT_EQ(to.Name, "STAR Vector");
        EXPECT_EQ(to.Ident, "ATC");
        // Segments ending at a vector fix carry the last argument of the build call, unlike the
        // closing segment, which takes its value from the segment it leads to.
        EXPECT_EQ(seg.MinAltitude, 8);
        EXPECT_NEAR(RhumbDistance(from.Lon, from.Lat, to.Lon, to.Lat), 9259.26, 1);
        const float course = RhumbCourse(from.Lon, from.Lat, to.Lon, to.Lat);
        // The difference has to be folded into half a circle, otherwise going from 350 to 10
        // degrees would count as 340 instead of 20. The extra 0.01 covers rounding.
        EXPECT_LE(std::fabs(NegateAngle180(course - previous)), 60.01) << p;
        previous = course;
    }
    EXPECT_EQ(SegmentAtPosition(c, kSectionArrival, n)->ToFix, SegmentAtPosition(c, 7, 1)->FromFix);
}

// A backward try too close to the forward chain's end is not built, and the next try turns
// from the vector fix built last, not from the point it was turned at: the approach starting
// 4 NM behind the en-route end and flying west gets one vector fix, then its first fix, where
// turning on from the skipped point gave four with a leg far west past it.
TEST(AtcVectors, BackwardTriesTurnFromTheVectorFixBuiltLast) {
    // The approach positions are nautical miles along the axis, and vectorFixes leaves out the
    // approach's own first fix.
    struct Case {
        std::vector<double> approach;
        double north;
        int32_t vectorFixes;
    };
    const Case cases[] = {
        {{60, 80}, 0, 0},   // straight on
        {{-4, -14}, 0, 1},  // behind, flying west
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.approach.front());
        VectorScene s;
        s.Fill(kSectionEnRoute, kLegEnRouteRoute, {-20, 0});
        s.Fill(kSectionApproach, kLegFinalApproach, k.approach, k.north);
        PlanGen gen = s.scene->Gen();
        BuildAtcVectors(gen, kSectionArrival, SegmentAt(s.Plan(), 3, 1), SegmentAt(s.Plan(), 7, 1),
                        "STAR ", 8);
        const Chart& c = s.Plan();
        const int32_t n = LegLength(c, kSectionArrival);
        // Each vector fix ends one segment, and the closing segment adds one more. Straight on
        // therefore gives 1 and the approach behind gives 2.
        ASSERT_EQ(n, k.vectorFixes + 1);
        for (int32_t p = 1; p < n; ++p) {
            const ChartSegment& seg = *SegmentAtPosition(c, kSectionArrival, p);
            const ChartWaypoint& from = c.Waypoints[static_cast<size_t>(seg.FromFix)];
            const ChartWaypoint& to = c.Waypoints[static_cast<size_t>(seg.ToFix)];
            EXPECT_EQ(to.Name, "STAR Vector");
            // Vector legs keep their full 5 NM even though the approach starts only 4 NM away.
            EXPECT_NEAR(RhumbDistance(from.Lon, from.Lat, to.Lon, to.Lat), 9259.26, 1) << p;
        }
        EXPECT_EQ(SegmentAtPosition(c, kSectionArrival, n)->ToFix,
                  SegmentAtPosition(c, 7, 1)->FromFix);
    }
}

// A gap of 0.1 NM counts as one position, so not even a closing segment is built.
TEST(AtcVectors, NothingBetweenEndsAtOnePositionOrWithoutASegment) {
    VectorScene s;
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {-20, 0});
    s.Fill(kSectionApproach, kLegFinalApproach, {0.1, 20});  // 185 m apart
    PlanGen gen = s.scene->Gen();
    BuildAtcVectors(gen, kSectionRadarVectors, SegmentAt(s.Plan(), 3, 1), SegmentAt(s.Plan(), 7, 1),
                    "Radar ", 0);
    EXPECT_EQ(LegLength(s.Plan(), kSectionRadarVectors), 0);
    // Segment number 0 stands for no segment, and the build then leaves the section empty.
    BuildAtcVectors(gen, kSectionRadarVectors, SegmentAt(s.Plan(), 3, 1), 0, "Radar ", 0);
    EXPECT_EQ(LegLength(s.Plan(), kSectionRadarVectors), 0);
    BuildStarVectors(gen);         // section 7 holds a segment, so this one builds
    BuildSidAirborneVectors(gen);  // no departure runway: nothing
    EXPECT_EQ(LegLength(s.Plan(), kSectionDeparture), 0);
}

TEST(AtcVectors, ApproachVectorsOnTheThreeDegreePath) {
    VectorScene s;
    // The runway is centred on the axis origin, 10000 ft long and 50 m high. Its landing threshold
    // is the eastern end, 5000 ft or 1524 m from the centre.
    s.Plan().DestRunways.push_back(planfix::AxisRunway("27", "09", 0, 270, 10000, 50));
    PlanGen gen = s.scene->Gen();
    BuildApproachVectors(gen);
    const Chart& c = s.Plan();
    // Two segments chain three fixes: the first one's end is the marker, and the second runs from
    // there to the touchdown.
    ASSERT_EQ(LegLength(c, kSectionApproach), 2);
    const ChartSegment& first = *SegmentAtPosition(c, kSectionApproach, 1);
    const ChartSegment& second = *SegmentAtPosition(c, kSectionApproach, 2);
    const ChartWaypoint& faf = c.Waypoints[static_cast<size_t>(first.FromFix)];
    const ChartWaypoint& marker = c.Waypoints[static_cast<size_t>(first.ToFix)];
    const ChartWaypoint& touchdown = c.Waypoints[static_cast<size_t>(second.ToFix)];
    // Runway 27 lands westward: the fixes lie east of its centre.
    EXPECT_EQ(faf.Name, "FAF Vectors ");
    // The fix lies 8 NM before the touchdown point: 8 x 1851.85 = 14814.81 m, plus the 1432.56 m
    // from touchdown to the centre, is 16247.37 m. Its height is 14814.81 x tan 3 degrees = 776.41
    // m above the runway.
    EXPECT_NEAR(MetresBetween(faf, East(0)), 16247.37, 0.5);
    EXPECT_NEAR(faf.Altitude, 50 + 776.41, 0.01);
    EXPECT_EQ(marker.Name, "Marker Vectors");
    // A third of the first distance: 14814.81 / 3 = 4938.27 m before touchdown, plus 1432.56 m.
    // The height on the same path is 258.80 m.
    EXPECT_NEAR(MetresBetween(marker, East(0)), 6370.83, 0.5);
    EXPECT_NEAR(marker.Altitude, 50 + 258.80, 0.01);
    EXPECT_EQ(touchdown.Ident, "RWY27");
    EXPECT_EQ(touchdown.Name, "Touchdown");
    // 1432.56 m is 4700 ft, so the touchdown point lies 300 ft inside the threshold. East takes
    // nautical miles, hence the division.
    EXPECT_NEAR(MetresBetween(touchdown, East(1432.56 / planfix::kNmMetres)), 0, 0.5);
    EXPECT_EQ(touchdown.Altitude, 50);
    EXPECT_EQ(second.Deletable, kFalse);
    EXPECT_EQ(first.MinAltitude, 11);
}

TEST(AtcVectors, TakeoffVectorsClimbToTheFieldElevationPlusAThousandFeet) {
    // The field elevation is brought to whole hundreds of feet before 1000 is added, and 1300 ft
    // is 396.24 m.
    EXPECT_NEAR(ClimbOutAltitude(100), 396.24, 0.001);  // 328 ft -> 300 + 1000 ft
    EXPECT_NEAR(ClimbOutAltitude(0), 304.8, 0.001);
    VectorScene s;
    // Without a departure runway nothing would be built. This one is 100 m high, so the vector fix
    // must get the altitude checked above.
    s.Plan().DepRunways.push_back(planfix::AxisRunway("09", "27", 0, 90, 10000, 100));
    s.Fill(kSectionEnRoute, kLegEnRouteRoute, {30, 60});
    PlanGen gen = s.scene->Gen();
    BuildSidAirborneVectors(gen);
    const Chart& c = s.Plan();
    const ChartSegment& first = *SegmentAtPosition(c, kSectionDeparture, 1);
    const ChartWaypoint& airborne = c.Waypoints[static_cast<size_t>(first.FromFix)];
    const ChartWaypoint& vector = c.Waypoints[static_cast<size_t>(first.ToFix)];
    EXPECT_EQ(airborne.Name, "SID Airborne");
    // Half the runway is 5000 ft, so 4900 ft from the centre is 100 ft before its far end.
    EXPECT_NEAR(MetresBetween(airborne, East((4900 * 0.3048) / planfix::kNmMetres)), 0, 0.5);
    EXPECT_EQ(vector.Name, "SIDVector");
    EXPECT_NEAR(vector.Altitude, 396.24, 0.001);
    // 5 NM of 1851.851852 m beyond "SID Airborne" on the runway heading.
    EXPECT_NEAR(MetresBetween(vector, East((4900 * 0.3048 + 5 * 1851.851852) / planfix::kNmMetres)),
                0, 0.5);
    EXPECT_EQ(first.MinAltitude, 1);
    // However many vector legs were needed, the last one must end at the en-route section's own
    // first fix, so that the route has no gap.
    EXPECT_EQ(SegmentAtPosition(c, kSectionDeparture, LegLength(c, 1))->ToFix,
              SegmentAtPosition(c, kSectionEnRoute, 1)->FromFix);
}

}  // namespace
}  // namespace vp
