// SPDX-License-Identifier: GPL-3.0-or-later
// A plan whose departure section the runway choice cannot use, through the whole program on the
// demo world: a SID designed with Insert twice on its main leg and no runway leg, an en-route
// chart from the File menu, New Flightplan with both, Generate. The SID's box, then the take-off
// row leads to the en-route chart's first fix WP/1 and on through its fixes, and the rows, the
// grid, the printed plan, the ProFlight file written for the simulator and the plan's map agree.
// At Zurich with WP/1 dragged 33 NM out (to Munich) and as the window places it (to Paris), at
// Lagos with the route built along the airways to Dakar, and at Zurich with the SID slot on
// Visual and runway 28 (the take-off row on the runway's axis, 0.6 NM from the airport's centre
// the visual departure starts at).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdesign/enroute_default.h"
#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "core/charts/chart_codes.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_generation_context.h"
#include "flightplan/ui/export_page.h"
#include "flightplan/ui/routes_page.h"
#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/paths.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_drag.h"
#include "tests/app/munich_design_charts.h"
#include "tests/app/plan_file_lines.h"
#include "tests/app/plan_map_lines.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/printed_row_courses.h"
#include "tests/app/save_chart_as.h"
#include "tools/designsteps/design_steps.h"
#include "tools/planfixtures/drawn_plan_legs.h"
#include "tools/planfixtures/flown_leg.h"

namespace vp {
namespace {

constexpr const char* kFixOnlySid = "ZRH FIX1";
const std::string kNoMainLegOf = "No allowed Main Leg of SID ";
const std::string kRunwaySelection =
    " can be reached from the selected Departure Runways !\r\nPlease verify the Runway "
    "Selection of the Departure Section.";
// Where the pilot drops WP/1 of Zurich - Munich: N47°37.73 E009°18.78, 33 NM from runway 28's
// take-off point on 072° true.
constexpr double kWp1DropLat = 47 + 37.73 / 60;
constexpr double kWp1DropLon = 9 + 18.78 / 60;

class TakeoffJoinRoad : public testing::DemoPlanProgram {
  protected:
    int32_t Airport(const char* icao) {
        const auto& table = main->State().Scenery.AirportTable;
        for (int32_t i = 1; i <= table.UpperBound(); ++i)
            if (table[static_cast<size_t>(i)].Icao == icao) return i;
        return 0;
    }
    void FitMapOver(const char* a, const char* b) {
        MainState& s = main->State();
        ViewRect box;
        AirportPairMapBox(box, s.Scenery.AirportTable[static_cast<size_t>(Airport(a))],
                          s.Scenery.AirportTable[static_cast<size_t>(Airport(b))]);
        FitViewToRect(s.View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    const Chart& Design(int kind) { return main->State().Design.ChartDesigns[kind]; }
    // File > New SID Chart at the airport: Insert twice on its main leg, no runway leg; saved.
    void DesignFixOnlySid(const char* icao, const char* name) {
        ASSERT_GT(demo::CentreMapOnAirport(*main, icao), 0);
        main->RunMenuItem("MnuFileNewSID");
        auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
        ASSERT_NE(sid, nullptr);
        ASSERT_TRUE(testing::ChooseInList(*sid, "CB_ApDept", icao));
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(sid->findChild<QPushButton*>("CB_Ins"), Qt::LeftButton);
        ASSERT_EQ(designsteps::GridIdents(*sid),
                  (std::vector<std::string>{"SID", "SID/2", "SID/3"}));
        ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, name, "MnuFileSaveAs"));
    }
    // File > New EnRoute Chart between the airports, the map over both first.
    DesignWindowBase* NewEnRoute(const char* from, const char* to) {
        FitMapOver(from, to);
        main->RunMenuItem("MnuFileNewEnRoute");
        DesignWindowBase* w = wiring->Designs->Window(kChartEnRoute);
        if (!w || !testing::ChooseInList(*w, "CB_ApDept", from) ||
            !testing::ChooseInList(*w, "CB_ApDest", to))
            return nullptr;
        return w;
    }
    // WP/1 dragged with the mouse picking fixes, the map over Zurich first.
    void DragWp1(double lon, double lat) {
        int32_t wp1 = 0;
        for (int32_t f = 1; f <= Design(kChartEnRoute).Waypoints.UpperBound(); ++f)
            if (Design(kChartEnRoute).Waypoints[static_cast<size_t>(f)].Ident == "WP/1") wp1 = f;
        ASSERT_GT(wp1, 0);
        ViewRect box{8.2f, 47.2f, 9.8f, 48.0f};
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
        QToolButton* pickFixes = main->Toolbar().ButtonWidget("MMSelFix");
        ASSERT_NE(pickFixes, nullptr);
        if (!pickFixes->isChecked()) QTest::mouseClick(pickFixes, Qt::LeftButton);
        ASSERT_TRUE(main->State().Buttons.Pressed("MMSelFix"));
        const Canvas& c = main->Map()->Canvas();
        const ChartWaypoint& w = Design(kChartEnRoute).Waypoints[static_cast<size_t>(wp1)];
        testing::DragOverMap(main->Map(), {c.PixelX(w.Lon), c.PixelY(w.Lat)},
                             {c.PixelX(lon), c.PixelY(lat)});
        const ChartWaypoint& dropped = Design(kChartEnRoute).Waypoints[static_cast<size_t>(wp1)];
        EXPECT_LT(planfix::RhumbLineNm(dropped.Lon, dropped.Lat, lon, lat), 0.1);
    }
    bool TakeFromTheTree(FAdventure& plan, const std::vector<const char*>& path) {
        QTreeWidgetItem* item = nullptr;
        for (const char* part : path)
            if (!(item = plansteps::RouteTreeItem(plan, item, part))) return false;
        return plansteps::SelectRouteChart(plan, item);
    }
    // New Flightplan with the en-route chart from the route tree and the SID (the SID slot's
    // VFR clicked on its page without one), the departure runway only the one given, when one
    // is, the ProFlight file ticked; Generate. The boxes.
    std::vector<std::string> Generate(const char* from, const char* to, const char* enRoute,
                                      const char* sid, const char* runway = nullptr) {
        FAdventure& plan = NewPlan();
        EXPECT_TRUE(plan.isVisible());
        EXPECT_TRUE(TakeFromTheTree(plan, {from, "Departures to", to, enRoute}));
        QListWidget* runways = plan.Routes->LC_RwyDept;
        for (int i = 0; runway && i < runways->count(); ++i) {
            QListWidgetItem* item = runways->item(i);
            item->setCheckState(item->text().startsWith(QString(runway) + " ") ? Qt::Checked
                                                                               : Qt::Unchecked);
        }
        if (sid) {
            EXPECT_TRUE(TakeFromTheTree(plan, {from, "SID", sid}));
        } else {
            QTabWidget* tabs = plan.Routes->TAB_Charts;
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->tabText(t).contains("SID")) {
                    QTabBar* bar = tabs->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                      bar->tabRect(t).center());
                }
            // The option's round button, at its left.
            QRadioButton* visual = plan.Routes->Sid.Modes[kSlotModeVisual];
            EXPECT_TRUE(visual->isVisible());
            QTest::mouseClick(visual, Qt::LeftButton, Qt::NoModifier,
                              QPoint(visual->height() / 2, visual->height() / 2));
            EXPECT_EQ(PlanOf(main->State()).CurrentPlan.Route.SlotMode[kSlotSid], kSlotModeVisual);
        }
        QCheckBox* proFlight = plan.Export->Target(ExportTarget::ProFlight).Check;
        EXPECT_TRUE(proFlight->isEnabled());
        if (!proFlight->isChecked()) proFlight->click();
        return GenerateByMouse(plan);
    }

    // The rows from the take-off row on: their idents, the grid's, and the legs the printed
    // plan, the ProFlight file and the plan's map give them, against the test's own sums.
    void ExpectThePlanAgrees() {
        FAdventure& window = *wiring->PlanWindow;
        const PlanState& plans = PlanOf(main->State());
        const PlanWaypointList& rows = plans.PlanWaypoints;
        ASSERT_GT(rows.size(), 3u);
        ASSERT_EQ(window.G_FP->rowCount(), static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const QTableWidgetItem* cell = window.G_FP->item(static_cast<int>(i), 0);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text().toStdString(), rows[i].Ident);
        }
        const testing::PrintedRows printed = testing::PrintedRowsAgainstTheirLegs(
            testing::PrintedPlanWaypoints(window), rows, main->State().MagVar);
        EXPECT_EQ(printed.differs, "");
        EXPECT_EQ(printed.checked, rows.size() - 1);

        // The ProFlight file: a line for each row up to the final approach, its true course
        // last.
        const ExportPageBoxes boxes = window.Export->Boxes();
        const std::vector<std::string> lines = testing::PlanFileLines(NativePath(
            JoinProgramPath(boxes.ProFlightFolder, plans.CurrentPlan.Targets.ProFlightFile)));
        size_t at = 0, found = 0;
        for (size_t i = 1; i < rows.size() && rows[i].AltitudeKind != kLegFinalApproach; ++i) {
            const PlanWaypoint &from = rows[i - 1], &to = rows[i];
            while (at < lines.size() && lines[at].rfind(to.Ident + ",", 0) != 0) ++at;
            ASSERT_LT(at, lines.size()) << to.Ident;
            const double course =
                to.SegmentType == kSegmentGreatCircle
                    ? planfix::GreatCircleEndCourse(from.Lon, from.Lat, to.Lon, to.Lat)
                    : planfix::RhumbLineCourse(from.Lon, from.Lat, to.Lon, to.Lat);
            EXPECT_EQ(std::stoi(lines[at].substr(lines[at].rfind(',') + 1)),
                      std::lround(course) % 360)
                << lines[at];
            ++at;
            ++found;
        }
        EXPECT_GT(found, 0u);

        // The map draws the legs the rows fly, and the missed approach besides; a long great
        // circle it draws as a curve, a short one as a line.
        const std::vector<planfix::MapLeg> legs = planfix::RowLegs(rows);
        std::vector<planfix::MapLeg> straight,
            also = planfix::SectionLegs(plans.PlanChart, kSectionMissed);
        for (size_t i = 1; i < rows.size(); ++i)
            (rows[i].SegmentType == kSegmentGreatCircle ? also : straight).push_back(legs[i - 1]);
        EXPECT_EQ(planfix::LegsApart(testing::PlanMapLegs(*main, plans), straight, also), "");
    }
    // The fixes of the plan's rows after the take-off row, up to the first of section from on.
    std::vector<std::string> FixesBefore(int32_t section) {
        std::vector<std::string> idents;
        const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
        for (size_t i = 1; i < rows.size() && rows[i].PlanSection < section; ++i)
            idents.push_back(rows[i].Ident);
        return idents;
    }
};

TEST_F(TakeoffJoinRoad, ToMunichTheTakeoffLeadsToWp1ThePilotDragged) {
    ASSERT_NO_FATAL_FAILURE(DesignFixOnlySid("LSZH", kFixOnlySid));
    ASSERT_NE(NewEnRoute("LSZH", "EDDM"), nullptr);
    ASSERT_NO_FATAL_FAILURE(DragWp1(kWp1DropLon, kWp1DropLat));
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, "Zurich - Munich", "MnuFileSaveAs"));
    EXPECT_EQ(Generate("LSZH", "EDDM", "Zurich - Munich", kFixOnlySid),
              std::vector<std::string>{kNoMainLegOf + kFixOnlySid + kRunwaySelection});
    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0].Ident, "RWY28");
    // WP/1 where the pilot dropped it, 33 NM from the take-off point on 072° true.
    EXPECT_NEAR(planfix::RhumbLineNm(rows[0].Lon, rows[0].Lat, rows[1].Lon, rows[1].Lat), 33, 0.3);
    EXPECT_NEAR(planfix::RhumbLineCourse(rows[0].Lon, rows[0].Lat, rows[1].Lon, rows[1].Lat), 72,
                0.5);
    EXPECT_EQ(FixesBefore(kSectionArrival), (std::vector<std::string>{"WP/1", "WP/2"}));
    ExpectThePlanAgrees();
}

// WP/1 dropped 3 NM ahead of the take-off point on runway 28's axis: the join leaves it out, the
// box names it, and the take-off row leads straight to WP/2, the chart's end.
TEST_F(TakeoffJoinRoad, AWp1TooNearTheTakeoffIsNamedInTheBox) {
    ASSERT_NO_FATAL_FAILURE(DesignFixOnlySid("LSZH", kFixOnlySid));
    ASSERT_NE(NewEnRoute("LSZH", "EDDM"), nullptr);
    ASSERT_NO_FATAL_FAILURE(DragWp1(8 + 27.90 / 60, 47 + 28.06 / 60));
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, "Zurich - Munich", "MnuFileSaveAs"));
    EXPECT_EQ(Generate("LSZH", "EDDM", "Zurich - Munich", kFixOnlySid),
              (std::vector<std::string>{
                  kNoMainLegOf + kFixOnlySid + kRunwaySelection,
                  "The Fix 'WP/1' of the En-Route Chart 'Zurich - Munich' is left out of the "
                  "Flightplan !\r\nIt cannot follow the Takeoff from RWY28: it lies within 5 NM of "
                  "the Takeoff Point, or within 70 NM of it and needs a Turn of at least as many "
                  "Degrees as NM onto the En-Route Chart."}));
    const PlanWaypointList& rows = PlanOf(main->State()).PlanWaypoints;
    ASSERT_GT(rows.size(), 2u);
    EXPECT_NEAR(planfix::RhumbLineNm(rows[0].Lon, rows[0].Lat, 8 + 27.90 / 60, 47 + 28.06 / 60), 3,
                0.2);
    EXPECT_EQ(FixesBefore(kSectionArrival), (std::vector<std::string>{"WP/2"}));
    ExpectThePlanAgrees();
}

TEST_F(TakeoffJoinRoad, ToParisTheTakeoffLeadsToWp1AsTheWindowPlacedIt) {
    ASSERT_NO_FATAL_FAILURE(DesignFixOnlySid("LSZH", kFixOnlySid));
    ASSERT_NE(NewEnRoute("LSZH", "LFPG"), nullptr);
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, "Zurich - Paris", "MnuFileSaveAs"));
    EXPECT_EQ(Generate("LSZH", "LFPG", "Zurich - Paris", kFixOnlySid),
              std::vector<std::string>{kNoMainLegOf + kFixOnlySid + kRunwaySelection});
    EXPECT_EQ(FixesBefore(kSectionArrival), (std::vector<std::string>{"WP/1", "WP/2"}));
    ExpectThePlanAgrees();
}

TEST_F(TakeoffJoinRoad, AtLagosTheTakeoffLeadsToWp1BeforeTheAirways) {
    ASSERT_NO_FATAL_FAILURE(DesignFixOnlySid("DNMM", "LAG 1A"));
    DesignWindowBase* w = NewEnRoute("DNMM", "GOOY");
    ASSERT_NE(w, nullptr);
    // Build Route from WP/1 to WP/2 along the airways.
    w->findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(2);
    w->findChild<QTableWidget*>("G_Fix")->setCurrentCell(2, 0);
    auto* build = w->findChild<QPushButton*>("CB_BuildAutoRoute");
    ASSERT_TRUE(build->isEnabled());
    QTest::mouseClick(build, Qt::LeftButton);
    const std::vector<std::string> grid = designsteps::GridIdents(*w);
    ASSERT_GT(grid.size(), 5u);
    ASSERT_EQ(grid[1], "WP/1");
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, "Lagos - Dakar", "MnuFileSaveAs"));
    EXPECT_EQ(Generate("DNMM", "GOOY", "Lagos - Dakar", "LAG 1A"),
              std::vector<std::string>{kNoMainLegOf + "LAG 1A" + kRunwaySelection});
    // Every fix of the route, from WP/1 on, as the window's grid lists them.
    EXPECT_EQ(FixesBefore(kSectionArrival),
              std::vector<std::string>(grid.begin() + 1, grid.end() - 1));
    ExpectThePlanAgrees();
}

TEST_F(TakeoffJoinRoad, AVisualDepartureFliesFromTheRunwaysAxisToWp1) {
    ASSERT_NE(NewEnRoute("LSZH", "EDDM"), nullptr);
    ASSERT_NO_FATAL_FAILURE(DragWp1(kWp1DropLon, kWp1DropLat));
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, "Zurich - Munich", "MnuFileSaveAs"));
    EXPECT_EQ(Generate("LSZH", "EDDM", "Zurich - Munich", nullptr, "RWY28"),
              std::vector<std::string>{});
    const PlanState& plans = PlanOf(main->State());
    const PlanWaypointList& rows = plans.PlanWaypoints;
    ASSERT_GT(rows.size(), 2u);
    // The take-off row on runway 28's axis, apart from the airport's centre the visual departure
    // starts at: farther than the 300 m within which two ends are one position, nearer than
    // 1.6 NM. The rows and the map fly from the take-off row.
    const AirportRecord& zurich = plans.PlanChart.DepAirport;
    EXPECT_EQ(rows[0].Ident, "RWY28");
    const double apart = planfix::RhumbLineNm(zurich.Lon, zurich.Lat, rows[0].Lon, rows[0].Lat);
    EXPECT_GT(apart, 0.2);
    EXPECT_LT(apart, 1.6);
    EXPECT_EQ(FixesBefore(kSectionArrival), (std::vector<std::string>{"WP/1", "WP/2"}));
    ExpectThePlanAgrees();
}

}  // namespace
}  // namespace vp
