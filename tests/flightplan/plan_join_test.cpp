// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_join.h"

#include <gtest/gtest.h>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_chart_assembly.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

constexpr double kMetresPerNm = 1 / 0.00054;  // the distances of the join test

// Test sections are built in two steps: an axis leg is added to the source chart, then its fixes
// are copied into a section of the plan chart that the constructor has started. The joins under
// test change only the plan chart.
struct JoinScene {
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene();
    Chart source;
    JoinScene() { planfix::StartPlanChart(scene->State.PlanChart); }
    // The distances are fixes in NM along one axis, so n fixes copied into an empty section give n
    // - 1 segments: {0, 10, 20, 27} gives three.
    void Fill(int32_t section, const std::vector<double>& nm, int32_t legType = kLegSidMain) {
        const int32_t leg = planfix::AddAxisLeg(source, legType, "L", nm, scene->Env());
        int32_t position = LegLength(scene->State.PlanChart, section) + 1;
        // The copy goes behind whatever the section already holds. 99 is simply beyond the last
        // fix of these short legs, so the whole leg is taken.
        CopyLegFixes(scene->State.PlanChart, section, position, source, leg, 1, 99);
    }
    Chart& Plan() { return scene->State.PlanChart; }
    const ChartWaypoint& Fix(int32_t f) { return Plan().Waypoints[static_cast<size_t>(f)]; }
};

// The cases bracket each limit. Under 5 NM a fix is refused even straight ahead, unless it is
// practically at F. From there the turn allowed grows with distance: at 30 NM 29° passes and 30.5°
// fails, at 70 NM 69° passes and 71° fails. At 71 NM even 170° passes.
TEST(PlanJoin, FixSuitableByDistanceAndTurnAlongOneAxis) {
    // G runs east from F = 100 NM; X lies d NM before F, seen from F at 270 + turn.
    struct Case {
        double nm;
        float turn;
        bool suitable;
    };
    const Case cases[] = {
        {3, 0, false},  {4.99, 0, false}, {5.01, 0, true}, {30, 29, true}, {30, 30.5f, false},
        {70, 69, true}, {70, 71, false},  {71, 170, true}, {0.1, 0, true},  // 185 m: one position
    };
    for (const Case& c : cases) {
        Chart chart;
        const GeoPoint f = East(100);
        GeoPoint x;
        // The bearing is from F back to X, so the course flown from X to F is 90 + turn: for 29 it
        // is 299 back and 119 inbound, 29° off G's course of 90.
        RhumbDestination(x, f.Lon, f.Lat, c.nm * kMetresPerNm, Normalize360(270 + c.turn));
        // The order sets the fix numbers used below: index 0 of the pool is already taken, so X is
        // 1, F is 2 and G's end is 3.
        for (GeoPoint p : {x, f, East(150)}) {
            ChartWaypoint w;
            w.Lon = p.Lon;
            w.Lat = p.Lat;
            chart.Waypoints.push_back(w);
        }
        ChartSegment g;
        g.SegmentType = kSegmentStandard;
        g.FromFix = 2;
        g.ToFix = 3;
        chart.Segments.push_back(g);
        EXPECT_EQ(SuitableJoinFix(chart, 1, 1, ChartEnv{}), c.suitable) << c.nm << " " << c.turn;
    }
}

TEST(PlanJoin, LastFixThreeMilesBeforeTheNextSectionIsCut) {
    JoinScene s;
    s.Fill(1, {0, 10, 20, 27});
    s.Fill(2, {30, 60}, kLegSidTransition);
    ChartSegment pattern;
    // The fix at 27 is 3 NM short of 30 and goes; the one at 20 is 10 NM away and straight in
    // line, so trimming stops there. The gap from 20 to 30 stays open, as trimming adds no
    // connection.
    TrimLegEndToJoin(s.Plan(), 1, 2, pattern, s.scene->Env());
    ASSERT_EQ(LegLength(s.Plan(), 1), 2);
    EXPECT_NEAR(s.Fix(SegmentAtPosition(s.Plan(), 1, 2)->ToFix).Lon, East(20).Lon, 1e-6);
    EXPECT_EQ(pattern.SegmentType, kSegmentStandard);
    // The fixtures mark a segment's origin in its minimum altitude, so this shows that the pattern
    // was taken from the SID segment cut off, not from the next section.
    EXPECT_EQ(pattern.MinAltitude, kLegSidMain);
}

TEST(PlanJoin, FixThirtyMilesBeforeIsCutOnlyForATurnOfThirtyDegrees) {
    for (double turn : {25.0, 31.0}) {
        JoinScene s;
        // The SID runs -20, -10 and then to X, 30 NM before the next section's start F, from
        // where the course to F is turn degrees off the next section's course.
        const int32_t leg =
            planfix::AddAxisLeg(s.source, kLegSidMain, "S", {-20, -10}, s.scene->Env());
        const GeoPoint f = East(30);
        GeoPoint x;
        RhumbDestination(x, f.Lon, f.Lat, 30 * kMetresPerNm,
                         Normalize360(static_cast<float>(270 + turn)));
        NewSegment n;
        n.Lon = x.Lon;
        n.Lat = x.Lat;
        InsertSegment(s.source, 3, leg, n, s.scene->Env());
        int32_t position = 1;
        CopyLegFixes(s.Plan(), 1, position, s.source, leg, 1, 3);
        s.Fill(2, {30, 60}, kLegSidTransition);
        ChartSegment pattern;
        TrimLegEndToJoin(s.Plan(), 1, 2, pattern, s.scene->Env());
        // At 25° X stays and both segments survive. At 31° X is cut and the SID ends at -10, 40 NM
        // from F and in line with it. The pattern is filled only when something was cut, hence
        // type 0 in the first case.
        EXPECT_EQ(LegLength(s.Plan(), 1), turn < 30 ? 2 : 1) << turn;
        EXPECT_EQ(pattern.SegmentType, turn < 30 ? 0 : kSegmentStandard) << turn;
    }
}

// The fix at 130 is only 3 NM before 133, but cutting its segment would lose 120 NM of the leg.
// The segment's end is moved instead, onto the very fix that starts the next section.
TEST(PlanJoin, LongTrailingSegmentStaysAndEndsAtTheNextSectionsStart) {
    JoinScene s;
    s.Fill(1, {0, 10, 130});  // 120 NM from 10 to 130
    s.Fill(2, {133, 160}, kLegSidTransition);
    ChartSegment pattern;
    TrimLegEndToJoin(s.Plan(), 1, 2, pattern, s.scene->Env());
    ASSERT_EQ(LegLength(s.Plan(), 1), 2);
    EXPECT_EQ(SegmentAtPosition(s.Plan(), 1, 2)->ToFix, SegmentAtPosition(s.Plan(), 2, 1)->FromFix);
}

TEST(PlanJoin, SectionsTwoHundredMetresApartMeetFourHundredGetAConnection) {
    struct Case {
        double metres;
        int32_t viaLength;
    };
    for (const Case& c : {Case{200, 1}, Case{400, 2}}) {
        JoinScene s;
        s.Fill(kSectionArrival, {0, 20}, kLegStarMain);
        s.Fill(kSectionStarVia, {20 + c.metres / planfix::kNmMetres, 40}, kLegStarVia);
        PlanGen gen = s.scene->Gen();
        JoinPlanChartLegs(gen);
        ASSERT_EQ(LegLength(s.Plan(), kSectionStarVia), c.viaLength) << c.metres;
        const ChartSegment& first = *SegmentAtPosition(s.Plan(), kSectionStarVia, 1);
        // This holds in both cases: at 200 m the via leg's own first segment is made to start at
        // the arrival's last fix, at 400 m the inserted connection does.
        EXPECT_EQ(first.FromFix, SegmentAtPosition(s.Plan(), kSectionArrival, 1)->ToFix);
        if (c.viaLength == 2) {
            EXPECT_EQ(first.SegmentType, kSegmentStandard);
            EXPECT_EQ(first.ReportSymbol, kTrue);
            EXPECT_EQ(first.ToFix, SegmentAtPosition(s.Plan(), kSectionStarVia, 2)->FromFix);
        }
        EXPECT_EQ(LegLength(s.Plan(), kSectionArrival), 1);
    }
}

// Here the connection from 40 to 80 becomes the third segment of the earlier section, whereas
// between the arrival and the STAR via it opens the later one.
TEST(PlanJoin, EnRouteToApproachConnectsOnTheEnRouteSide) {
    JoinScene s;
    s.Fill(kSectionEnRoute, {0, 20, 40}, kLegEnRouteRoute);
    s.Fill(kSectionApproach, {80, 90}, kLegInitialApproach);
    PlanGen gen = s.scene->Gen();
    JoinPlanChartLegs(gen);
    const Chart& c = s.Plan();
    ASSERT_EQ(LegLength(c, kSectionEnRoute), 3);
    const ChartSegment& join = *SegmentAtPosition(c, kSectionEnRoute, 3);
    EXPECT_EQ(join.ToFix, SegmentAtPosition(c, kSectionApproach, 1)->FromFix);
    EXPECT_EQ(join.MinAltitude, 11);  // the origin of the approach's first segment
}

// The 20 NM gap between 10 and 30 would call for a connection between other sections; here both
// keep their single segment.
TEST(PlanJoin, MissedApproachIsNeverConnected) {
    JoinScene s;
    s.Fill(kSectionApproach, {0, 10}, kLegFinalApproach);
    s.Fill(kSectionMissed, {30, 40}, kLegMissedApproach);
    PlanGen gen = s.scene->Gen();
    JoinPlanChartLegs(gen);
    EXPECT_EQ(LegLength(s.Plan(), kSectionApproach), 1);
    EXPECT_EQ(LegLength(s.Plan(), kSectionMissed), 1);
}

}  // namespace
}  // namespace vp
