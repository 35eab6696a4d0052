// SPDX-License-Identifier: GPL-3.0-or-later
// A plan without a departure section the runway choice can use flies the en-route chart from
// its first fix the join keeps: the take-off point is joined to the chart as a SID's last fix
// is, a fix too near it or needing too sharp a turn is left out and named in a box, and the
// take-off row leads to the first fix kept. A visual departure flies every fix of the chart.
// Whole generations of small plans along the equator, checked against the test's own sums from
// the rows: the fixes flown, the boxes, each row's course and length against the leg flown from
// the row before, and the legs the plan's map draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flightplan/plan_generation.h"
#include "tests/flightplan/join_plan_scene.h"
#include "tools/planfixtures/drawn_plan_legs.h"

namespace vp {
namespace {

using planfix::AxisPoint;
using testing::JoinCase;
using testing::JoinPlan;

// The take-off point of runway 09 (10 NM east, 10000 ft long): 4900 ft past its centre.
constexpr double kTakeoffNm = 10 + 4900 * 0.3048 / 1852;

// An en-route chart after the take-off: its opening fix D2, the fixes E1... after it, and those
// the join leaves out after a take-off on the runway's axis (or from the airport's centre, 0.8 NM
// behind: the same ones).
struct RouteAfterTakeoff {
    const char* named;
    AxisPoint start;
    std::vector<AxisPoint> route;
    std::vector<std::string> leftOut;
};

AxisPoint Ahead(double nm, double north = 0) {
    return {kTakeoffNm + nm, north};
}

const RouteAfterTakeoff kRoutes[] = {
    // In line: D2 straight ahead on the runway's axis, the route on along it. Within 5 NM D2 is
    // left out; from 10 NM on it is flown.
    {"3NmInLine", Ahead(3), {Ahead(28), Ahead(53), Ahead(78)}, {"D2"}},
    {"10NmInLine", Ahead(10), {Ahead(35), Ahead(60), Ahead(85)}, {}},
    {"33NmInLine", Ahead(33), {Ahead(58), Ahead(83)}, {}},
    {"80NmInLine", Ahead(80), {Ahead(105)}, {}},
    // At a sharp angle: the route turns 90° left at D2, then runs on along the line from the
    // take-off point through E1. Within 70 NM D2 needs a turn of more degrees than it lies NM
    // away and is left out (E1 is then reached in line); at 80 NM it is flown.
    {"3NmSharp", Ahead(3), {Ahead(3, 30), Ahead(6, 60), {60, 70}}, {"D2"}},
    {"10NmSharp", Ahead(10), {Ahead(10, 30), Ahead(20, 60), {60, 70}}, {"D2"}},
    {"33NmSharp", Ahead(33), {Ahead(33, 30), Ahead(52.8, 48), {90, 50}}, {"D2"}},
    {"80NmSharp", Ahead(80), {Ahead(80, 30), {120, 40}}, {}},
    // Two fixes within 5 NM: both are named in one box.
    {"TwoFixesTooNear", Ahead(3), {Ahead(3, 3.5), Ahead(29, 20), Ahead(43.6, 30)}, {"D2", "E1"}},
    // A route of one segment from a fix too near: the chart's end is still flown, straight from
    // the take-off point.
    {"OneSegmentFromTooNear", Ahead(3), {Ahead(3.2, 4)}, {"D2"}},
};

// How the plan leaves the runway.
struct DepartureKind {
    const char* named;
    int32_t sidMode;
    bool sidReachable;
    bool runways;        // the departure airport has its runway
    const char* from;    // the take-off row's ident
    const char* box;     // the departure's own box, if any
    bool keepsEveryFix;  // the departure section leads to D2 itself
};

const std::string kNoRunway =
    "The airport AAAA (AAAA) has no runway: the plan uses the airport centre.";

const DepartureKind kDepartures[] = {
    // No departure section: the controller has no SID chart to draw and no runway to vector
    // from; the plan takes off from the airport's centre.
    {"NoDepartureSection", kSlotModeAtc, false, false, "AAAA", kNoRunway.c_str(), false},
    {"UnusableSid", kSlotModeList, false, true, "RWY09", testing::kNoMainLeg.c_str(), false},
    {"VisualDeparture", kSlotModeVisual, false, true, "RWY09", nullptr, true},
};

std::string Named(const std::vector<std::string>& idents) {
    std::string t;
    for (const std::string& i : idents) t += i + " ";
    return t;
}

TEST(TakeoffJoin, TheTakeoffLeadsToTheEnRouteChartsFirstFixTheJoinKeeps) {
    for (const DepartureKind& d : kDepartures)
        for (const RouteAfterTakeoff& r : kRoutes) {
            SCOPED_TRACE(std::string(d.named) + " " + r.named);
            JoinPlan plan(JoinCase{.named = r.named,
                                   .variation = 6,
                                   .sidReachable = d.sidReachable,
                                   .sid = {{14, 2}, {18, 5}},
                                   .route = r.route,
                                   .starMode = kSlotModeVisual,
                                   .enRouteStart = r.start,
                                   .sidMode = d.sidMode});
            FlightPlan& p = plan.scene->State.CurrentPlan;
            if (!d.runways) {
                p.Route.DepRunways.Reset();
                p.Route.DepRunwayChosen.Reset();
            }

            // The boxes: the departure's own, then the fixes left out after the take-off.
            std::vector<std::string> boxes;
            if (d.box) boxes.push_back(d.box);
            std::vector<std::string> flown = {"D2"};
            for (size_t i = 1; i <= r.route.size(); ++i) flown.push_back("E" + std::to_string(i));
            if (!d.keepsEveryFix && !r.leftOut.empty()) {
                boxes.push_back(testing::FixesLeftOutAfterTakeoff(r.leftOut, d.from));
                flown.erase(flown.begin(), flown.begin() + static_cast<long>(r.leftOut.size()));
            }
            EXPECT_EQ(plan.Generate(), boxes);

            // The fixes flown: the take-off row, the en-route chart's fixes kept, then the visual
            // arrival to the FAF and the approach.
            const PlanState& st = plan.scene->State;
            const PlanWaypointList& rows = st.PlanWaypoints;
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0].Ident, d.from);
            for (const char* approach : {"FAF", "OM", "RW27"}) flown.push_back(approach);
            std::vector<std::string> idents;
            for (size_t i = 1; i < rows.size(); ++i) idents.push_back(rows[i].Ident);
            EXPECT_EQ(Named(idents), Named(flown));

            // Each row flies the leg from the row before, and the plan's map draws those legs
            // (and the missed approach besides).
            testing::ExpectEveryRowFliesTheLegFromTheRowBefore(st, plan.scene->Env());
            EXPECT_EQ(planfix::LegsApart(planfix::DrawnPlanChart(st.PlanChart, plan.scene->Env()),
                                         planfix::RowLegs(rows),
                                         planfix::SectionLegs(st.PlanChart, kSectionMissed)),
                      "");
        }
}

// A holding designed at the en-route chart's first fix (on its route's opening row) is flown at
// that fix's row, whichever leg the take-off leads into it: a connection or the visual departure.
TEST(TakeoffJoin, AHoldingAtTheEnRouteChartsFirstFixIsFlownThere) {
    for (const DepartureKind& d : kDepartures) {
        SCOPED_TRACE(d.named);
        JoinPlan plan(JoinCase{.named = d.named,
                               .variation = 6,
                               .sidReachable = d.sidReachable,
                               .sid = {{14, 2}, {18, 5}},
                               .route = {Ahead(34, 2), Ahead(49, 3)},
                               .starMode = kSlotModeVisual,
                               .enRouteStart = Ahead(14),
                               .sidMode = d.sidMode});
        FlightPlan& p = plan.scene->State.CurrentPlan;
        if (!d.runways) {
            p.Route.DepRunways.Reset();
            p.Route.DepRunwayChosen.Reset();
        }
        Chart& e = plan.scene->State.RouteCharts[kSlotEnRoute];
        ChartSegment& opening = e.Segments[static_cast<size_t>(SegmentAt(e, 2, 1))];
        opening.Hold = kTrue;
        opening.HoldCourse = 45;
        opening.HoldTurn = 1;
        plan.Generate();
        std::vector<std::string> holding;
        for (const PlanWaypoint& r : plan.scene->State.PlanWaypoints)
            if (r.Hold != 0) holding.push_back(r.Ident + " " + std::to_string(r.HoldCourse));
        EXPECT_EQ(holding, std::vector<std::string>{"D2 225.000000"});
    }
}

}  // namespace
}  // namespace vp
