// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_chart_assembly.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "flightplan/plan_generation.h"
#include "platform/message_service.h"
#include "tools/planfixtures/plan_fixtures.h"

namespace vp {
namespace {

using planfix::East;

// Tests how legs of departure, en-route, arrival and approach charts are copied into the eight
// sections of the plan chart, and how a whole plan is generated from them. A scene holds the plan
// state and a random source with given numbers; charts get their fixes on a line at stated
// distances in nautical miles. The first tests call single copy steps on small charts, the later
// ones run BuildPlanChart or GenerateFlightPlan and read the results back from the scene's state.
// A section has to exist before legs are copied into it, which InitPlanChart or the StartPlanChart
// helper sees to.
TEST(PlanChartAssembly, FreshPlanChartHasEightEmptySectionsAndMovesTheRandomSourceOn) {
    auto scene = planfix::MakePlanScene({0.1, 0.2});
    planfix::AxisPlan(*scene, 1, 1, 1);
    // Leftovers of an earlier plan: this segment and the kind of the SID work chart must both be
    // gone after InitPlanChart.
    scene->State.PlanChart.Segments.push_back(ChartSegment{});
    scene->State.PlanWorkCharts[kWorkSid].Header.Kind = kChartSid;
    PlanGen gen = scene->Gen();
    InitPlanChart(gen);
    const Chart& c = scene->State.PlanChart;
    EXPECT_EQ(c.Legs.UpperBound(), 8);
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(LegLength(c, k), 0);
    EXPECT_EQ(c.Header.Kind, 1);
    EXPECT_EQ(c.Segments.UpperBound(), 0);
    EXPECT_EQ(c.DepAirport.Icao, "AAAA");
    EXPECT_EQ(c.DestAirport.Icao, "BBBB");
    EXPECT_EQ(scene->State.PlanWorkCharts[kWorkSid].Header.Kind, 0);
    // One number is drawn although nothing here uses it. Later draws depend on that, because the
    // sequence would otherwise begin one place earlier.
    EXPECT_EQ(scene->Random->Drawn(), 1u);
}

TEST(PlanChartAssembly, CopiedFixesAreStoredOnceAndCarryTheirOrigin) {
    auto scene = planfix::MakePlanScene();
    const ChartEnv env = scene->Env();
    Chart source;
    source.Navaids.push_back(planfix::AxisNavaid(kNavVorDme, "VVV", East(50)));
    // A leg begins with an opening segment that has no from-fix. This one holds the opening
    // segment to 10, then 10-20 and 20-30; the final approach opens at the same fix 30 and goes on
    // to 40.
    const int32_t initial =
        planfix::AddAxisLeg(source, kLegInitialApproach, "I", {10, 20, 30}, env);
    const int32_t final = planfix::AddAxisLeg(source, kLegFinalApproach, "F", {40}, env,
                                              planfix::FixAt(source, initial, 3));
    // Navaid numbers in a segment are indexes into the list of its own chart, so this 1 means VVV
    // in the source and must be translated when the segment is copied.
    source.Segments[static_cast<size_t>(SegmentAt(source, final, 2))].Navaid = {1, 0};
    Chart plan;
    planfix::StartPlanChart(plan);
    // The plan already holds NNN as navaid 1, which forces VVV to become number 2. Without it, a
    // copy that forgot to renumber would pass unnoticed.
    plan.Navaids.push_back(planfix::AxisNavaid(kNavNdb, "NNN", East(5)));
    int32_t position = 1;
    CopyLegFixes(plan, kSectionApproach, position, source, initial, 1, 3);
    EXPECT_EQ(position, 3);  // the opening segment is skipped
    // Positions count within one section, so the next section starts at 1 again.
    position = 1;
    CopyLegFixes(plan, kSectionMissed, position, source, final, 1, 2);
    ASSERT_EQ(LegLength(plan, kSectionApproach), 2);
    ASSERT_EQ(LegLength(plan, kSectionMissed), 1);
    // The fix at 30 NM ends the approach section and starts the other: one fix.
    EXPECT_EQ(SegmentAtPosition(plan, kSectionApproach, 2)->ToFix,
              SegmentAtPosition(plan, kSectionMissed, 1)->FromFix);
    // The fixes 10, 20, 30 and 40 are stored once each. Copying the two legs separately, without
    // looking for known fixes, would give five.
    EXPECT_EQ(plan.Waypoints.UpperBound(), 4);
    // MinAltitude tells where a copied segment came from: 10 within the initial approach, 11 on
    // its last segment and on the final approach.
    EXPECT_EQ(SegmentAtPosition(plan, kSectionApproach, 1)->MinAltitude, 10);
    EXPECT_EQ(SegmentAtPosition(plan, kSectionApproach, 2)->MinAltitude, 11);  // last of initial
    EXPECT_EQ(SegmentAtPosition(plan, kSectionMissed, 1)->MinAltitude, 11);
    EXPECT_EQ(SegmentAtPosition(plan, kSectionMissed, 1)->Navaid[0], 2);  // renumbered
    EXPECT_EQ(plan.Navaids[2].Ident, "VVV");
    EXPECT_EQ(plan.Legs[kSectionApproach].LegType, 3);
    // VVV came over with its segment, so merging the source's navaids afterwards must find it
    // there and leave the list at two.
    MergeChartNavaids(source, plan);
    EXPECT_EQ(plan.Navaids.UpperBound(), 2);
}

TEST(PlanChartAssembly, LegsCopiedAlongTheirLinksUpToTheStopFixAndNeverInACircle) {
    auto scene = planfix::MakePlanScene();
    const ChartEnv env = scene->Env();
    Chart star;
    // Position 1 opens the leg at 50, position 2 is 50-60, position 3 is 60-70 and position 4 is
    // 70-80.
    const int32_t main = planfix::AddAxisLeg(star, kLegStarMain, "M", {50, 60, 70, 80}, env);
    const int32_t trans = planfix::AddAxisLeg(star, kLegStarTransition, "T", {30, 40}, env);
    // A third leg that shares fix 60 but has no link from the other two. It must not turn up in
    // the copy.
    planfix::AddAxisLeg(star, kLegStarTransition, "U", {}, env, planfix::FixAt(star, main, 2));
    // The transition runs into the main leg at its fix 60 (position 3 starts there).
    NewSegment join;
    join.FixIndex = planfix::FixAt(star, main, 2);
    InsertSegment(star, 3, trans, join, env);
    // A link names a leg and the position to continue at. Position 3 is the segment leaving 60; an
    // earlier one would repeat track before the join.
    star.Legs[static_cast<size_t>(trans)].NextLeg = {main, 3};
    Chart plan;
    planfix::StartPlanChart(plan);
    // The last argument is the fix to stop at, here 70 NM. A 0, as in the second copy below, sets
    // no stop fix.
    CopyLegToPlanChart(plan, kSectionArrival, 1, star, trans, planfix::FixAt(star, main, 3));
    // 30-40, 40-60, then the main leg's 60-70: stopped at 70.
    ASSERT_EQ(LegLength(plan, kSectionArrival), 3);
    EXPECT_NEAR(plan.Waypoints[static_cast<size_t>(SegmentAtPosition(plan, 4, 3)->ToFix)].Lon,
                East(70).Lon, 1e-6);
    // Linked in a circle: the walk ends when it meets a leg again.
    star.Legs[static_cast<size_t>(main)].NextLeg = {trans, 2};
    Chart again;
    planfix::StartPlanChart(again);
    CopyLegToPlanChart(again, kSectionArrival, 1, star, trans, 0);
    // 30-40, 40-60 of the transition, 60-70, 70-80 of the main leg, then the transition again.
    EXPECT_EQ(LegLength(again, kSectionArrival), 4);
    // The copy merely ends at a repeated leg, whereas the check made for generation reports the
    // circle as an error.
    EXPECT_THROW(CheckLegLinks(star), PlanGenerationError);
}

TEST(PlanChartAssembly, TransitionCopiedBackToTheLegItBranchesFrom) {
    auto scene = planfix::MakePlanScene();
    const ChartEnv env = scene->Env();
    Chart sid;
    const int32_t main = planfix::AddAxisLeg(sid, kLegSidMain, "M", {5, 10, 15}, env);
    const int32_t trans = planfix::AddAxisLeg(sid, kLegSidTransition, "T", {20, 25}, env);
    // The transition's first segment gets a from-fix at 10 NM, so it is a real piece of track,
    // 10-20, and is copied together with 20-25. An opening segment would have been left out.
    sid.Segments[static_cast<size_t>(SegmentAt(sid, trans, 1))].FromFix =
        planfix::FixAt(sid, main, 2);
    sid.Legs[static_cast<size_t>(trans)].PrevLeg = {main, 1};
    Chart plan;
    planfix::StartPlanChart(plan);
    // The position goes in as a place on the transition, its second and last segment, and comes
    // back as a place on the leg that was reached.
    int32_t position = 2;
    const int32_t reached = CopyTransitionToPlanChart(plan, kSectionSidTransition, position, sid,
                                                      trans, kLegSidMain, kLegRunwayDeparture);
    // The SID main leg is of a stop type. It is returned as the leg to join but not copied, which
    // is why the section holds just the transition's two segments.
    EXPECT_EQ(reached, main);
    EXPECT_EQ(position, 2);  // the transition leaves the main leg at its second fix
    EXPECT_EQ(LegLength(plan, kSectionSidTransition), 2);
    // Without a leg of the stop types the walk ends at the last leg copied, position 2.
    sid.Legs[static_cast<size_t>(main)].LegType = kLegSidTransition;
    position = 2;
    EXPECT_EQ(CopyTransitionToPlanChart(plan, kSectionSidTransition, position, sid, trans,
                                        kLegSidMain, kLegRunwayDeparture),
              main);
    EXPECT_EQ(position, 2);
    // 10-20, 20-25 of the transition and 5-10 of the other leg (its opening segment has no
    // from-fix).
    EXPECT_EQ(LegLength(plan, kSectionSidTransition), 3);
}

TEST(PlanChartAssembly, UsedSectionsBeforeAndAfter) {
    Chart plan;
    planfix::StartPlanChart(plan);
    // The number pushed is no real segment; it just gives sections 2 and 5 a length above zero,
    // which makes them used.
    for (int32_t k : {2, 5}) plan.Legs[static_cast<size_t>(k)].Segments.push_back(1);
    struct Case {
        int32_t k, prev, next;
    };
    // Both searches include the section asked for, so 2 finds itself in both directions. A result
    // of 0 means none, and 0 and 9, just outside the eight sections, are accepted as starting
    // points.
    for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 2}, Case{2, 2, 2}, Case{3, 2, 5}, Case{6, 5, 0},
                          Case{8, 5, 0}, Case{9, 5, 0}}) {
        EXPECT_EQ(PrevUsedLeg(plan, c.k), c.prev) << c.k;
        EXPECT_EQ(NextUsedLeg(plan, c.k), c.next) << c.k;
    }
}

TEST(PlanChartAssembly, PlanWithoutEnRouteChartFliesTheDirectRoute) {
    auto scene = planfix::MakePlanScene();
    planfix::AxisPlan(*scene, kSlotModeVisual, kSlotModeVisual, kSlotModeVisual);
    // AxisPlan has filled the en-route chart, so it is emptied here to make BuildPlanChart supply
    // the direct route.
    ClearChart(scene->State.RouteCharts[kSlotEnRoute]);
    PlanGen gen = scene->Gen();
    BuildPlanChart(gen);
    const Chart& c = scene->State.PlanChart;
    const Chart& e = scene->State.RouteCharts[kSlotEnRoute];
    // The direct route is written into the emptied en-route chart as well, which then counts as a
    // normal chart of that kind.
    EXPECT_EQ(e.Header.Kind, kChartEnRoute);
    // The visual departure ends at WP/1 and joins the section in front: the route is last.
    ASSERT_EQ(LegLength(c, kSectionEnRoute), 2);
    const ChartSegment& route = *SegmentAtPosition(c, kSectionEnRoute, 2);
    EXPECT_EQ(c.Waypoints[static_cast<size_t>(route.FromFix)].Ident, "WP/1");
    EXPECT_EQ(c.Waypoints[static_cast<size_t>(route.ToFix)].Ident, "WP/2");
    EXPECT_EQ(scene->State.PlanChartGenerated, kTrue);
}

TEST(PlanChartAssembly, ControllerWithOnlyVectorsFliesVectorsAtBothEnds) {
    auto scene = planfix::MakePlanScene({0.5});
    planfix::AxisPlan(*scene, kSlotModeAtc, kSlotModeAtc, kSlotModeAtc);
    PlanGen gen = scene->Gen();
    // Must exist before generation starts, so that message boxes are recorded instead of shown.
    ScopedScriptedMessages messages;
    ASSERT_TRUE(GenerateFlightPlan(gen));
    EXPECT_TRUE(messages.shown().empty());
    const Chart& c = scene->State.PlanChart;
    const ChartWaypoint& airborne =
        c.Waypoints[static_cast<size_t>(SegmentAtPosition(c, kSectionDeparture, 1)->FromFix)];
    EXPECT_EQ(airborne.Name, "SID Airborne");
    EXPECT_EQ(c.Legs[kSectionDeparture].LegType, 2);
    // Vectors to the approach must leave at least two segments there; the exact number is left
    // open.
    EXPECT_GE(LegLength(c, kSectionApproach), 2);
    EXPECT_EQ(scene->State.CurrentPlan.Route.Navaid.Kind, -1);
    const PlanWaypointList& rows = scene->State.PlanWaypoints;
    // Stops the test before the first and last rows are read from a list that may be empty.
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows.back().Name, "Touchdown");
    EXPECT_EQ(rows[0].Ident, "RWY09");
}

// Bad input: a clear message, no crash, nothing generated, no fix at 0°/0°.
TEST(PlanChartAssembly, BadInputGivesAClearMessageAndLeavesNothingGenerated) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and change the
        // scene they are given.
        void (*spoil)(planfix::PlanScene&);
        const char* reason;  // empty: generation goes on
    };
    const Case cases[] = {
        {"circular links",
         [](planfix::PlanScene& s) {
             Chart& e = s.State.RouteCharts[kSlotEnRoute];
             // Legs 1 and 2 point at each other, so following the links would not end.
             e.Legs[1].NextLeg = {2, 1};
             e.Legs[2].NextLeg = {1, 1};
         },
         "Flightplan generation failed:\r\nthe legs of chart 'AAAA BBBB' are linked in a circle."},
        {"no route leg",
         [](planfix::PlanScene& s) {
             // Leg 2 is the route leg of the en-route chart. Given the destination type, it leaves
             // the chart without one.
             s.State.RouteCharts[kSlotEnRoute].Legs[2].LegType = kLegEnRouteDestination;
         },
         "Flightplan generation failed:\r\nthe en-route chart 'AAAA BBBB' has no route leg with "
         "fixes."},
        {"approach without leg 2",
         [](planfix::PlanScene& s) {
             s.State.CurrentPlan.Route.SlotMode[kSlotApproach] = kSlotModeList;
             Chart& a = s.State.RouteCharts[kSlotApproach];
             a.Header.Kind = kChartApproach;
             a.Header.Name = "ILS 09";
             // The missed approach becomes leg 1 of the chart and nothing follows it, so the final
             // approach expected as leg 2 is absent.
             planfix::AddAxisLeg(a, kLegMissedApproach, "MA", {311, 320}, s.Env());
             s.State.CurrentPlan.Route.ApproachTransitions.push_back({1, -1});
         },
         "Flightplan generation failed:\r\nthe approach chart 'ILS 09' has no final approach (leg "
         "2)."},
        {"approach of one-segment legs",
         [](planfix::PlanScene& s) {
             s.State.CurrentPlan.Route.SlotMode[kSlotApproach] = kSlotModeList;
             Chart& a = s.State.RouteCharts[kSlotApproach];
             a.Header.Kind = kChartApproach;
             a.Header.Name = "ILS 09";
             // The order makes the final approach leg 2, so the check of the previous case passes.
             // With a single fix in each leg there are just opening segments, and no track between
             // two fixes can be copied.
             for (int32_t type : {kLegMissedApproach, kLegFinalApproach, kLegInitialApproach})
                 planfix::AddAxisLeg(a, type, "L", {300}, s.Env());
             s.State.CurrentPlan.Route.ApproachTransitions.push_back({3, -1});
         },
         "Flightplan generation failed:\r\nthe approach chart 'ILS 09' gives no approach route "
         "between two fixes."},
        {"failure inside",
         [](planfix::PlanScene& s) {
             // The hook throws an ordinary exception from inside the generation. Its text must
             // reach the user behind the same heading as the generator's own errors.
             s.State.Hooks.FillGrid = [](PlanState&) {
                 throw std::runtime_error("the grid is gone");
             };
         },
         "Flightplan generation failed:\r\nthe grid is gone"},
        {"airports without runways",
         [](planfix::PlanScene& s) {
             // Lacking runways are no error: generation succeeds with one notice for each airport,
             // departure first.
             s.State.CurrentPlan.Route.DepRunways.Reset();
             s.State.CurrentPlan.Route.DestRunways.Reset();
         },
         ""},
    };
    for (const Case& c : cases) {
        // Every case gets a new scene, so the damage done by one does not carry over to the next.
        auto scene = planfix::MakePlanScene({0.5});
        planfix::AxisPlan(*scene, kSlotModeAtc, kSlotModeAtc, kSlotModeAtc);
        c.spoil(*scene);
        PlanGen gen = scene->Gen();
        ScopedScriptedMessages messages;
        const bool ok = GenerateFlightPlan(gen);
        const PlanState& s = scene->State;
        // After a failure the list is empty and this loop passes by itself. It matters for the
        // airports without runways, where a missing position could end up as a fix at 0/0.
        for (const PlanWaypoint& row : s.PlanWaypoints)
            EXPECT_FALSE(row.Lat == 0 && row.Lon == 0) << c.name << " " << row.FullName;
        if (*c.reason) {
            EXPECT_FALSE(ok) << c.name;
            ASSERT_EQ(messages.shown().size(), 1u) << c.name;
            EXPECT_EQ(messages.shown()[0].text, c.reason);
            EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
            // A failed generation must not leave a half-built plan: rows, sections and segments
            // are emptied and the generated flag is 0.
            EXPECT_TRUE(s.PlanWaypoints.empty()) << c.name;
            EXPECT_EQ(s.PlanChart.Legs.UpperBound(), 0) << c.name;
            EXPECT_EQ(s.PlanChart.Segments.UpperBound(), 0) << c.name;
            EXPECT_EQ(s.PlanChartGenerated, 0) << c.name;
        } else {
            EXPECT_TRUE(ok) << c.name;
            ASSERT_EQ(messages.shown().size(), 2u);
            EXPECT_EQ(messages.shown()[0].text,
                      "The airport AAAA (AAAA) has no runway: the plan uses the airport centre.");
            EXPECT_EQ(messages.shown()[1].text,
                      "The airport BBBB (BBBB) has no runway: the plan uses the airport centre.");
            ASSERT_FALSE(s.PlanWaypoints.empty());
            EXPECT_NEAR(s.PlanWaypoints[0].Lon, East(10).Lon, 1e-6);  // the airport centre
        }
    }
}

}  // namespace
}  // namespace vp
