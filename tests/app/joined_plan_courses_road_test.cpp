// SPDX-License-Identifier: GPL-3.0-or-later
// A plan whose ends the join has to mend, through the whole program on the demo world: a SID
// at Zurich made of fixes only (no runway leg reaches it) and a STAR at Munich that runs out
// from the field to the north. New Flightplan LSZH - EDDM with both left to the controller and
// the ILS 26R, Generate: the SID's warning, then "Preview Flightplan". Every printed row's
// course and length are those of the leg from the row before: the take-off straight to the
// en-route chart's first fix kept, the en-route chart's end to the STAR, the STAR's end back
// to the approach, each checked against the test's own rhumb-line sums from the rows'
// positions and the variation there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "charts/chart_upkeep.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/plan_map_lines.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/printed_row_courses.h"
#include "tests/app/stored_chart_choice.h"
#include "tools/demoroute/demo_leg_builder.h"
#include "tools/demoroute/demo_route_charts.h"
#include "tools/planfixtures/drawn_plan_legs.h"

namespace vp {
namespace {

constexpr const char* kFixesOnlySid = "Fixes Only";
constexpr const char* kOutwardStar = "Out North";
constexpr const char* kJoinedApproach = "ILS Rwy 26R";

// A chart of one main leg at an airport of the demo world, its fixes (ident, NM and true
// course from the field) inserted one after the other.
struct OutFix {
    const char* ident;
    double nm, course;
    float feet;
};
Chart ChartOfFixes(const demo::DemoChartWorld& w, int16_t kind, int32_t airport, const char* name,
                   const std::vector<OutFix>& fixes) {
    Chart c = demo::StartDemoChart(kind);
    demo::TakeDemoAirport(c, w, airport, kind == kChartSid);
    const GeoPoint field = demo::At(w.Scenery.AirportTable[static_cast<size_t>(airport)]);
    const int32_t leg =
        SetChartLeg(c, 0, kind == kChartSid ? kLegSidMain : kLegStarMain, "LEG", "1", kTrue);
    demo::LegBuilder b{c, leg, w.Env()};
    for (const OutFix& f : fixes) b.Next(f.ident, "", demo::From(field, f.nm, f.course), f.feet);
    FillChartHeader(c);
    c.Header.Name = name;
    return c;
}

class JoinedPlanCoursesRoad : public testing::DemoPlanProgram {
  protected:
    JoinedPlanCoursesRoad() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        // A SID of Zurich made of fixes only: no runway leg leads into it.
        extraCharts.push_back(ChartOfFixes(
            world, kChartSid, demo::kDemoLszh, kFixesOnlySid,
            {{"SID/1", 6, 40, 4000}, {"SID/2", 14, 55, 7000}, {"SID/3", 22, 65, 9000}}));
        // A STAR of Munich from 3 NM north of the field outward, each fix further north.
        extraCharts.push_back(ChartOfFixes(world, kChartStar, demo::kDemoEddm, kOutwardStar,
                                           {{"STAR/1", 3, 350, 5000},
                                            {"STAR/2", 9, 355, 6000},
                                            {"STAR/3", 16, 0, 7000},
                                            {"STAR/4", 24, 5, 8000}}));
    }
};

TEST_F(JoinedPlanCoursesRoad, EveryPrintedRowFliesTheLegFromTheRowBefore) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& window = *wiring->PlanWindow;
    ASSERT_NO_FATAL_FAILURE(
        testing::OnlyTheStoredCharts(*window.Routes, kFixesOnlySid, kOutwardStar, kJoinedApproach));
    const size_t before = messages.shown().size();
    window.C_Generate->click();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown().size(), before + 1);
    EXPECT_EQ(messages.shown()[before].text,
              std::string("No allowed Main Leg of SID ") + kFixesOnlySid +
                  " can be reached from the selected Departure Runways !\r\nPlease verify the "
                  "Runway Selection of the Departure Section.");

    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 6u);
    // The STAR's fixes are flown, and the approach's FAF after them.
    std::vector<std::string> idents;
    for (const PlanWaypoint& r : rows) idents.push_back(r.Ident);
    const auto star = std::find(idents.begin(), idents.end(), "STAR/2");
    ASSERT_NE(star, idents.end());
    EXPECT_NE(std::find(star, idents.end(), "FAF"), idents.end());

    // "3) Waypoints": each row's line "NN NAME", then its course and its length (one decimal).
    const testing::PrintedRows printed = testing::PrintedRowsAgainstTheirLegs(
        testing::PrintedPlanWaypoints(window), rows, main->State().MagVar);
    EXPECT_EQ(printed.differs, "");
    EXPECT_EQ(printed.checked, rows.size() - 1);
}

// The plan's map (its plan overlay, as the main window draws it) draws the legs the rows fly:
// the take-off row's straight leg to the en-route chart's first fix kept, not the chart's
// segment into it; the connections; and the missed approach besides.
TEST_F(JoinedPlanCoursesRoad, ThePlansMapDrawsTheLegsTheRowsFly) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& window = *wiring->PlanWindow;
    ASSERT_NO_FATAL_FAILURE(
        testing::OnlyTheStoredCharts(*window.Routes, kFixesOnlySid, kOutwardStar, kJoinedApproach));
    QTest::mouseClick(window.C_Generate, Qt::LeftButton);
    QApplication::processEvents();
    const PlanState& plans = PlanOf(main->State());
    const PlanWaypointList& rows = plans.PlanWaypoints;
    ASSERT_GT(rows.size(), 6u);
    EXPECT_EQ(planfix::LegsApart(testing::PlanMapLegs(*main, plans), planfix::RowLegs(rows),
                                 planfix::SectionLegs(plans.PlanChart, kSectionMissed)),
              "");
}

}  // namespace
}  // namespace vp
