// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/procedure_choice.h"

#include <gtest/gtest.h>

#include "charts/chart_pools.h"
#include "charts/chart_segments.h"
#include "core/store/catalogue_files.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/plan_generation.h"
#include "flightplan/runway_choice.h"
#include "platform/message_service.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/demostore/demo_store.h"
#include "tools/planfixtures/plan_fixtures.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using planfix::East;

// SID of AAAA: runway leg R09 (11 NM) into the main route M (14, 18, 22, 26 NM) and a
// transition T branching off M at 18 NM towards the north-east.
struct SidScene {
    // The list handed to MakePlanScene holds the random numbers the generator will draw, so
    // choices that depend on chance are fixed.
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene({0.5});
    Chart sid;
    // Leg indexes within sid.Legs, as returned by AddAxisLeg. They hold only for this chart or a
    // copy of it.
    int32_t runway = 0, main = 0, trans = 0;
    SidScene() {
        // The three modes are for the SID, STAR and approach slots: only the SID comes from a list
        // here.
        planfix::AxisPlan(*scene, kSlotModeList, kSlotModeAtc, kSlotModeAtc);
        const ChartEnv env = scene->Env();
        ClearChart(sid);
        sid.Header.Kind = kChartSid;
        sid.Header.Name = "AAAA SID";
        sid.DepRunways.push_back(planfix::AxisRunway("09", "27", 10, 90, 10000));
        // M has to exist before the runway leg is finished, because R09 is extended below to M's
        // first fix.
        main = planfix::AddAxisLeg(sid, kLegSidMain, "M", {14, 18, 22, 26}, env);
        runway = planfix::AddAxisLeg(sid, kLegRunwayDeparture, "R09", {11}, env);
        // R09 gets a second segment ending at M's own 14 NM waypoint. Sharing the pool index, not
        // just the coordinates, is what joins the two legs.
        NewSegment to14;
        to14.FixIndex = planfix::FixAt(sid, main, 1);
        InsertSegment(sid, 2, runway, to14, env);
        sid.Legs[static_cast<size_t>(runway)].Runway = 1;
        // This link is what makes M reachable from the runway.
        // NoReachableMainLegWarnsAndLeavesTheDepartureEmpty clears it to break the route.
        sid.Legs[static_cast<size_t>(runway)].NextLeg = {main, 2};
        trans = planfix::AddAxisLeg(sid, kLegSidTransition, "T", {24, 30}, env, 0, 5);
        // T starts at M's second fix, 18 NM. The branch point is stored as this FromFix; PrevLeg
        // below only names M as the leg T comes from.
        sid.Segments[static_cast<size_t>(SegmentAt(sid, trans, 1))].FromFix =
            planfix::FixAt(sid, main, 2);
        sid.Legs[static_cast<size_t>(trans)].PrevLeg = {main, 1};
        // Must follow the change of FromFix, since the course of T's first segment depends on the
        // fix it starts from.
        RecomputeLegCourses(sid, trans, 1, false, env);
        planfix::StartPlanChart(scene->State.PlanChart);
    }
    // Refers to the live chart in the scene, so it shows whatever the last call made through
    // scene->Gen() wrote.
    Chart& Plan() { return scene->State.PlanChart; }
    // Longitude of the fix where the segment at this position ends. The segment pointer is used
    // unchecked, so assert LegLength before calling this.
    float LonOf(int32_t section, int32_t position) {
        return Plan()
            .Waypoints[static_cast<size_t>(SegmentAtPosition(Plan(), section, position)->ToFix)]
            .Lon;
    }
};

TEST(ProcedureChoice, TransitionAsMainLegEndsSectionOneWhereItBranchesOff) {
    SidScene s;
    Table1<ChoiceEntry> legs;
    // In a ChoiceEntry the second value -1 allows the leg and 0 leaves it out. M is not allowed as
    // the final leg, so T is the only candidate, yet M is still flown as the way to T.
    legs.push_back({s.main, 0});
    legs.push_back({s.runway, -1});
    legs.push_back({s.trans, -1});
    Table1<int32_t> runwayLegs;
    runwayLegs.push_back(s.runway);
    PlanGen gen = s.scene->Gen();
    ChooseSidMainLeg(gen, s.sid, runwayLegs, legs, {East(30).Lon, 0, 90});
    const Chart& c = s.Plan();
    ASSERT_EQ(LegLength(c, kSectionDeparture), 2);  // 11 -> 14 -> 18, not on to 26
    EXPECT_NEAR(s.LonOf(kSectionDeparture, 2), East(18).Lon, 1e-6);
    // The ident puts the main leg first, although the runway leg is flown first.
    EXPECT_EQ(c.Legs[kSectionDeparture].Ident, "M R09");
    EXPECT_EQ(c.Legs[kSectionDeparture].LegType, 3);
    ASSERT_EQ(LegLength(c, kSectionSidTransition), 2);
    EXPECT_EQ(c.Legs[kSectionSidTransition].Ident, "T");
    // Compares waypoint pool indexes, not coordinates: the transition must start at the very
    // waypoint where the departure section ends.
    EXPECT_EQ(SegmentAtPosition(c, kSectionSidTransition, 1)->FromFix,
              SegmentAtPosition(c, kSectionDeparture, 2)->ToFix);
}

TEST(ProcedureChoice, MainLegChosenByCourseAndDistanceCopiesTheWholeRoute) {
    SidScene s;
    Table1<int32_t> runwayLegs;
    runwayLegs.push_back(s.runway);
    PlanGen gen = s.scene->Gen();
    // The en-route start lies straight ahead of M's last segment: M is cheaper than T.
    ChooseSidMainLeg(gen, s.sid, runwayLegs, AllowAllLegs(s.sid), {East(40).Lon, 0, 90});
    // 11 -> 14 -> 18 -> 22 -> 26 makes four segments, the last ending at 26.
    ASSERT_EQ(LegLength(s.Plan(), kSectionDeparture), 4);
    EXPECT_NEAR(s.LonOf(kSectionDeparture, 4), East(26).Lon, 1e-6);
    // T ends nearer to the 40 NM target, about 11 NM against 14, but 5 NM off the axis, so it
    // needs a turn of about 27 degrees. By the ContinuationCost formula that is roughly 308
    // against 14 for M.
    EXPECT_EQ(LegLength(s.Plan(), kSectionSidTransition), 0);
    EXPECT_EQ(s.Plan().Legs[kSectionSidTransition].LegType, 0);
}

TEST(ProcedureChoice, NoReachableMainLegWarnsAndLeavesTheDepartureEmpty) {
    SidScene s;
    // All legs stay allowed and R09 stays selected; only the link from R09 to M is gone, so the
    // failure can come from nothing else.
    s.sid.Legs[static_cast<size_t>(s.runway)].NextLeg = {};
    Table1<int32_t> runwayLegs;
    runwayLegs.push_back(s.runway);
    PlanGen gen = s.scene->Gen();
    // Has to be in scope before the call, so that the message is recorded in shown().
    ScopedScriptedMessages messages;
    ChooseSidMainLeg(gen, s.sid, runwayLegs, AllowAllLegs(s.sid), {East(40).Lon, 0, 90});
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No allowed Main Leg of SID AAAA SID can be reached from the selected Departure "
              "Runways !\r\nPlease verify the Runway Selection of the Departure Section.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    // The failure leaves no partial route: both SID sections stay empty, not just the transition.
    EXPECT_EQ(LegLength(s.Plan(), kSectionDeparture), 0);
    EXPECT_EQ(LegLength(s.Plan(), kSectionSidTransition), 0);
}

TEST(ProcedureChoice, SidFromTheListsWithTheRunwayByWind) {
    SidScene s;
    // This test runs the whole generation. The chart comes from the route slot and the allowed
    // legs from the plan's route, and no runway leg is passed in, so the generator has to find R09
    // itself.
    s.scene->State.RouteCharts[kSlotSid] = s.sid;
    s.scene->State.CurrentPlan.Route.SidLegs = AllowAllLegs(s.sid);
    PlanGen gen = s.scene->Gen();
    ScopedScriptedMessages messages;
    ASSERT_TRUE(GenerateFlightPlan(gen));
    const Chart& c = s.Plan();
    EXPECT_EQ(c.DepRunways[1].Designator[0], "09");
    EXPECT_EQ(c.Legs[kSectionDeparture].Ident, "M R09");
    // The section's ident is also carried over to the plan's waypoint list.
    EXPECT_EQ(s.scene->State.PlanWaypoints[1].Procedure, "M R09");
}

TEST(ProcedureChoice, ViaOfferedOnlyWhereItBranchesAtOrAfterTheEntry) {
    auto scene = planfix::MakePlanScene();
    const ChartEnv env = scene->Env();
    Chart star;
    const int32_t main =
        planfix::AddAxisLeg(star, kLegStarMain, "M", {100, 110, 120, 130, 140}, env);
    struct Case {
        int32_t branchPosition;
        bool offered;
    };
    // The arrival flies M from position 3 on. A via leaving at 2 would start at a fix already
    // behind it, while one leaving at 3 itself still counts.
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        // Every pass adds another V to the same chart, so the answer must depend on the via index
        // passed in, not on the ident.
        const int32_t via = planfix::AddAxisLeg(star, kLegStarVia, "V", {150, 160}, env, 0, 5);
        star.Segments[static_cast<size_t>(SegmentAt(star, via, 1))].FromFix =
            planfix::FixAt(star, main, c.branchPosition);
        // PrevLeg is the same in all three cases, so only the FromFix set above can tell the
        // branch positions apart.
        star.Legs[static_cast<size_t>(via)].PrevLeg = {main, 1};
        // The arrival joins the main leg at position 3.
        EXPECT_EQ(ViaBranchesAfterEntry(star, main, 3, via), c.offered) << c.branchPosition;
    }
}

TEST(ProcedureChoice, NoValidStarEntryFliesTheStarVectors) {
    auto scene = planfix::MakePlanScene({0.5});
    planfix::AxisPlan(*scene, kSlotModeAtc, kSlotModeList, kSlotModeAtc);
    Chart& star = scene->State.RouteCharts[kSlotStar];
    ClearChart(star);
    star.Header.Kind = kChartStar;
    star.Header.Name = "BBBB STAR";
    // The chart has a via but no main leg, so even though the via is allowed below there is
    // nothing to enter the STAR on.
    const int32_t via = planfix::AddAxisLeg(star, kLegStarVia, "V", {295, 300}, scene->Env());
    scene->State.CurrentPlan.Route.StarLegs.push_back({via, -1});
    PlanGen gen = scene->Gen();
    ScopedScriptedMessages messages;
    // Falling back to vectors is not a failure: generation still returns true, and the message is
    // information rather than a warning.
    ASSERT_TRUE(GenerateFlightPlan(gen));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "No Valid STAR Entry could be found for Chart 'BBBB STAR' !\r\nATC-Vectors will be "
              "generated.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
    // The fallback is written back to the plan itself: the STAR slot started in list mode and now
    // stays on ATC.
    EXPECT_EQ(scene->State.CurrentPlan.Route.SlotMode[kSlotStar], kSlotModeAtc);
    const Chart& c = scene->State.PlanChart;
    EXPECT_EQ(c.Legs[kSectionArrival].LegType, 2);
    EXPECT_GE(LegLength(c, kSectionArrival), 1);
    EXPECT_EQ(LegLength(c, kSectionStarVia), 0);
}

TEST(ProcedureChoice, ControllersDrawWithOnlyVectorsLoadsNoChart) {
    // Both ends and the middle of the draw range: with a single choice, each must give the same
    // result.
    auto scene = planfix::MakePlanScene({0.0, 0.5, 0.99});
    PlanGen gen = scene->Gen();
    Table1<ChoiceEntry> onlyVectors;
    // An entry of -1 in place of a catalogue number stands for vectors.
    onlyVectors.push_back({-1, -1});
    for (int i = 0; i < 3; ++i) {
        Chart out;
        // Preset to a non-zero kind, so the check below proves that the chart was cleared and not
        // merely left alone.
        out.Header.Kind = kChartSid;
        LoadRandomAirportChart(gen, out, onlyVectors);
        EXPECT_EQ(out.Header.Kind, 0);
        EXPECT_EQ(out.Legs.UpperBound(), 0);
    }
    // A number is drawn even when there is only one choice. Skipping it would shift the numbers
    // that later choices receive.
    EXPECT_EQ(scene->Random->Drawn(), 3u);
}

TEST(ProcedureChoice, ContinuationCostGrowsWithTurnAndDistance) {
    struct Case {
        float angle;
        double distance, cost;
    };
    // The cost is (turn + 1) x distance, with the turn taken the short way round and without sign:
    // 350 counts as 10, giving 11 x 1000 = 11000, and 180 over 2 gives 181 x 2 = 362. The added 1
    // keeps distance relevant when there is no turn.
    for (const Case& c : {Case{0, 1000, 1000}, Case{10, 1000, 11000}, Case{-10, 1000, 11000},
                          Case{350, 1000, 11000}, Case{180, 2, 362}}) {
        EXPECT_NEAR(ContinuationCost(c.angle, c.distance), c.cost, 0.01) << c.angle;
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// Three approach charts in a store: two to runway 26R, one to 08L.
struct ApproachStore {
    // Declared first and therefore destroyed last, so the folder outlives the store that refers to
    // it.
    testing::TempFolder home;
    DataStore store;
    demo::DemoChartWorld world;
    ApproachStore() {
        std::string error;
        // The order matters: the empty store is written, the home folder set and the catalogue
        // read before charts are added.
        demo::WriteEmptyDataStore(home.path(), &error);
        store.HomeFolder = home.path();
        ReadChartCatalogue(store);
        demo::BuildDemoChartWorld(world);
        // The order of adding gives the catalogue numbers 1, 2 and 3 that the test below uses.
        for (const char* name : {"ILS 26R A", "ILS 26R B", "ILS 08L"}) {
            Chart c = demo::BuildDemoApproachChart(world);
            c.Header.Name = name;
            if (std::string(name) == "ILS 08L") c.DestRunway = 1;
            demo::AddToCatalogue(store, c);
        }
    }
};

TEST(ProcedureChoice, ApproachChartsServingTheRunwayNearestTheWindShareTheDraw) {
    ApproachStore s;
    ScopedScriptedMessages messages;
    struct Case {
        double r;
        bool vectors;
        const char* chart;  // empty: vectors
    };
    // Wind from 260 favours 26R, so ILS 08L is never drawn although it is among the choices.
    // Without vectors, A and B share the range. With vectors, 0.2 still draws them but 0.3 already
    // draws A, so they hold less than an equal third.
    for (const Case& c :
         {Case{0.1, false, "ILS 26R A"}, Case{0.9, false, "ILS 26R B"}, Case{0.2, true, ""},
          Case{0.3, true, "ILS 26R A"}, Case{0.99, true, "ILS 26R B"}}) {
        auto scene = planfix::MakePlanScene({c.r});
        Table1<ChoiceEntry> choices;
        if (c.vectors) choices.push_back({-1, -1});
        for (int32_t number : {1, 2, 3}) choices.push_back({number, -1});
        PlanGen gen = scene->Gen();
        gen.Store = &s.store;
        Chart out;
        SelectChartsForWindRunway(gen, 260, out, choices);
        EXPECT_EQ(out.Header.Name, c.chart) << c.r << " " << c.vectors;
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

TEST(ProcedureChoice, EnRouteEndsFromTheSegmentsThatExist) {
    // Route legs of 3, 1 and no segments (fixes at 30, 70, 110 NM; airports at 10 and 310).
    struct Case {
        std::vector<double> route;
        double startNm, startCourse, exitNm;
    };
    // With three fixes the exit is the one before the last, 70 and not 110. A single fix serves as
    // both start and exit, and without a route the airports at 10 and 310 take over.
    for (const Case& c :
         {Case{{30, 70, 110}, 30, 90, 70}, Case{{30}, 30, 90, 30}, Case{{}, 10, 90, 310}}) {
        auto scene = planfix::MakePlanScene();
        Chart e;
        ClearChart(e);
        e.DepAirport = planfix::AxisAirport("AAAA", 10);
        e.DestAirport = planfix::AxisAirport("BBBB", 310);
        // For the empty case no leg is added at all, rather than a leg without segments.
        if (!c.route.empty()) planfix::AddAxisLeg(e, kLegEnRouteRoute, "R", c.route, scene->Env());
        const RouteEnd start = EnRouteStart(e, scene->Env());
        const RouteEnd exit = EnRouteExit(e, scene->Env());
        EXPECT_NEAR(start.Lon, East(c.startNm).Lon, 1e-5) << c.route.size();
        EXPECT_NEAR(start.Course, c.startCourse, 0.01) << c.route.size();
        EXPECT_NEAR(exit.Lon, East(c.exitNm).Lon, 1e-5) << c.route.size();
        EXPECT_NEAR(exit.Course, 90, 0.01) << c.route.size();
    }
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// STAR M along the axis (180, 200, 220, 240 NM) with a via VN branching at 220 to 10 NM north
// (230, 250, 265) and a via VS to 10 NM south; approach chart with two initial approaches that
// start where the vias end, TN (265 to 280 NM, north) and TS (south), the final approach 290,
// 300, 305 NM.
struct ViaScene {
    std::unique_ptr<planfix::PlanScene> scene = planfix::MakePlanScene();
    Chart star, approach;
    int32_t main = 0, north = 0, south = 0, toNorth = 0, toSouth = 0;
    ViaScene() {
        const ChartEnv env = scene->Env();
        ClearChart(star);
        star.Header.Kind = kChartStar;
        // M comes first because AddVia hangs each via on M's third fix.
        main = planfix::AddAxisLeg(star, kLegStarMain, "M", {180, 200, 220, 240}, env);
        north = AddVia("VN", 10);
        south = AddVia("VS", -10);
        ClearChart(approach);
        approach.Header.Kind = kChartApproach;
        approach.Header.Name = "ILS 09";
        // Added before the final approach, which therefore becomes leg 2, the number the test
        // below writes out directly.
        planfix::AddAxisLeg(approach, kLegMissedApproach, "MA", {320}, env);
        planfix::AddAxisLeg(approach, kLegFinalApproach, "FA", {290, 300, 305}, env);
        // Each chart has its own waypoint pool, so TN's first fix matches VN's last only by
        // position, never by index.
        toNorth = planfix::AddAxisLeg(approach, kLegInitialApproach, "TN", {265, 280}, env, 0, 10);
        toSouth = planfix::AddAxisLeg(approach, kLegInitialApproach, "TS", {265, 280}, env, 0, -10);
        planfix::StartPlanChart(scene->State.PlanChart);
    }
    // Adds a via that leaves M at 220 NM and runs parallel to the axis; a negative northNm puts it
    // to the south. Needs main to be set, and returns the index of the new leg in star.
    int32_t AddVia(const std::string& ident, double northNm) {
        const ChartEnv env = scene->Env();
        const int32_t via =
            planfix::AddAxisLeg(star, kLegStarVia, ident, {230, 250, 265}, env, 0, northNm);
        star.Segments[static_cast<size_t>(SegmentAt(star, via, 1))].FromFix =
            planfix::FixAt(star, main, 3);
        star.Legs[static_cast<size_t>(via)].PrevLeg = {main, 1};
        RecomputeLegCourses(star, via, 1, false, env);
        return via;
    }
    const ChartWaypoint& Fix(int32_t section, int32_t position) {
        const Chart& c = scene->State.PlanChart;
        return PoolAt(c.Waypoints, SegmentAtPosition(c, section, position)->ToFix);
    }
};

TEST(ProcedureChoice, ViaAndApproachTransitionChosenAsTheOneContinuingTheOther) {
    struct Case {
        std::vector<bool> viaNorth;  // the vias offered, north or south
        std::vector<bool> transitionNorth;
        bool viaChosenNorth, transitionChosenNorth;
    };
    // With one side fixed, the other must follow it: VN alone picks TN, and TS alone picks VS. In
    // the last case the only pair on offer does not fit together, and it is still taken.
    for (const Case& c :
         {Case{{true}, {true, false}, true, true}, Case{{false}, {true, false}, false, false},
          Case{{true, false}, {false}, false, false}, Case{{true, false}, {true}, true, true},
          Case{{true}, {false}, true, false}}) {
        ViaScene s;
        const std::string trace = ::testing::PrintToString(c.viaNorth) + " " +
                                  ::testing::PrintToString(c.transitionNorth);
        SCOPED_TRACE(trace);
        Table1<int32_t> vias;
        // Slot 0 carries the main leg; the vias on offer start at 1, where push_back places the
        // first entry.
        vias[0] = s.main;
        for (bool n : c.viaNorth) vias.push_back(n ? s.north : s.south);
        Table1<ChoiceEntry> transitions;
        transitions.push_back({2, 0});  // the final approach, not chosen
        for (bool n : c.transitionNorth) transitions.push_back({n ? s.toNorth : s.toSouth, -1});
        PlanGen gen = s.scene->Gen();
        // Writes the approach section into the plan and returns the chosen via's leg index in the
        // STAR chart, which LinkStarToApproach needs afterwards.
        const int32_t via = MatchApproachToStarExit(gen, s.approach, transitions, vias, s.star);
        EXPECT_EQ(via, c.viaChosenNorth ? s.north : s.south);
        const Chart& plan = s.scene->State.PlanChart;
        const std::string iaf = c.transitionChosenNorth ? "IAF TN TN" : "IAF TS TS";
        EXPECT_EQ(plan.Legs[kSectionApproach].Name, iaf);
        EXPECT_EQ(plan.Legs[kSectionApproach].DisplayName, "ILS 09, " + iaf);
        ASSERT_GE(LegLength(plan, kSectionApproach), 1);
        // TN runs 265 -> 280, so the first segment ends at 280; 265 is only its start.
        EXPECT_NEAR(s.Fix(kSectionApproach, 1).Lat,
                    East(280, c.transitionChosenNorth ? 10 : -10).Lat, 1e-6);

        // The via without its last fix (where the approach starts), the STAR up to the fix
        // before the one the via branches at.
        LinkStarToApproach(gen, s.star, s.main, via);
        EXPECT_EQ(plan.Legs[kSectionStarVia].Ident, c.viaChosenNorth ? "VN" : "VS");
        // Of 230, 250 and 265 the last is dropped, because the approach section already starts
        // there.
        ASSERT_EQ(LegLength(plan, kSectionStarVia), 2);
        const double side = c.viaChosenNorth ? 10 : -10;
        EXPECT_NEAR(s.Fix(kSectionStarVia, 1).Lat, East(230, side).Lat, 1e-6);
        EXPECT_NEAR(s.Fix(kSectionStarVia, 2).Lon, East(250, side).Lon, 1e-6);
        EXPECT_EQ(plan.Legs[kSectionArrival].Ident, "M");
        // Of M's 180, 200, 220 and 240, the part from the branch at 220 onwards is left out. 180
        // has no segment of its own, which leaves one segment ending at 200.
        ASSERT_EQ(LegLength(plan, kSectionArrival), 1);
        EXPECT_NEAR(s.Fix(kSectionArrival, 1).Lon, East(200).Lon, 1e-6);
    }
}

}  // namespace
}  // namespace vp
