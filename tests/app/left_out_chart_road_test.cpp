// SPDX-License-Identifier: GPL-3.0-or-later
// An en-route chart the join leaves out, through the whole program on the demo world: a SID at
// Portland designed with Insert twice on its main leg and the runway leg RWY 03 added with its
// defaults, saved as "PDX HOLD1"; a new en-route chart KPDX - KSEA whose WP/2 is dragged on the
// map (picking fixes) to 2.5 NM north-east of the SID's last fix, saved as "PDX - SEA"; New
// Flightplan with both, the rest as it comes (the STAR to the controller, who has no STAR
// chart at Seattle), Generate. The box says the en-route chart is left out, and the rows, the
// grid and the plan's map agree: no fix of the chart is flown, none of its restrictions holds,
// the controller's vectors start from the SID's last fix, every leg climbs and descends within
// the plane's rates, and the map draws the legs the rows fly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <cmath>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "flightplan/main_plan_state.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_drag.h"
#include "tests/app/munich_design_charts.h"
#include "tests/app/plan_map_lines.h"
#include "tests/app/save_chart_as.h"
#include "tools/designsteps/design_steps.h"
#include "tools/planfixtures/drawn_plan_legs.h"
#include "tools/planfixtures/flown_leg.h"
#include "tools/planfixtures/flown_plan_checks.h"

namespace vp {
namespace {

constexpr const char* kPortlandSid = "PDX HOLD1";
constexpr const char* kPortlandSeattle = "PDX - SEA";
// Where the pilot drops WP/2: N45°46.7 W122°29.3.
constexpr double kWp2DropLat = 45 + 46.7 / 60;
constexpr double kWp2DropLon = -(122 + 29.3 / 60);

class LeftOutChartRoad : public testing::DemoPlanProgram {
  protected:
    void FitMap(ViewRect box) {
        FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
        main->ApplyMapView();
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    const Chart& Design(int kind) { return main->State().Design.ChartDesigns[kind]; }
    // The fix of a design chart with this ident, 0 when none.
    int32_t FixNamed(int kind, const std::string& ident) {
        const Chart& c = Design(kind);
        for (int32_t f = 1; f <= c.Waypoints.UpperBound(); ++f)
            if (c.Waypoints[static_cast<size_t>(f)].Ident == ident) return f;
        return 0;
    }
    // A chart taken from the plan window's route tree, by the parts of its path.
    bool TakeFromTheTree(FAdventure& plan, const std::vector<const char*>& path) {
        QTreeWidgetItem* item = nullptr;
        for (const char* part : path)
            if (!(item = plansteps::RouteTreeItem(plan, item, part))) return false;
        return plansteps::SelectRouteChart(plan, item);
    }
};

TEST_F(LeftOutChartRoad, AChartTheBoxLeavesOutIsFlownNowhereAndTheVectorsStartAtTheSid) {
    // File > New SID Chart at Portland: Insert twice on the main leg, then Add: the runway leg
    // RWY 03 with the dialog's defaults. Saved as "PDX HOLD1".
    ASSERT_GT(demo::CentreMapOnAirport(*main, "KPDX"), 0);
    main->RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    ASSERT_TRUE(testing::ChooseInList(*sid, "CB_ApDept", "KPDX"));
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(sid->findChild<QPushButton*>("CB_Ins"), Qt::LeftButton);
    ASSERT_EQ(designsteps::GridIdents(*sid), (std::vector<std::string>{"SID", "SID/2", "SID/3"}));
    bool legMade = false;
    QTimer::singleShot(0, sid, [&] {
        QDialog* dialog = sid->OpenLegDialog();
        if (!dialog || !testing::ChooseInList(*dialog, "CB_Rwy", "03")) return;
        legMade = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>("CB_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(sid->findChild<QPushButton*>("CB_NewLeg"), Qt::LeftButton);
    ASSERT_TRUE(legMade);
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, kPortlandSid, "MnuFileSaveAs"));
    const int32_t sidEnd = FixNamed(kChartSid, "SID/3");
    ASSERT_GT(sidEnd, 0);
    const ChartWaypoint last = Design(kChartSid).Waypoints[static_cast<size_t>(sidEnd)];

    // File > New EnRoute Chart from Portland to Seattle, the map over both first; WP/2 dragged
    // with the mouse picking fixes to where the pilot wants it. Saved as "PDX - SEA".
    FitMap({-123.5f, 45.0f, -121.5f, 48.0f});
    main->RunMenuItem("MnuFileNewEnRoute");
    DesignWindowBase* enRoute = wiring->Designs->Window(kChartEnRoute);
    ASSERT_NE(enRoute, nullptr);
    ASSERT_TRUE(testing::ChooseInList(*enRoute, "CB_ApDept", "KPDX"));
    ASSERT_TRUE(testing::ChooseInList(*enRoute, "CB_ApDest", "KSEA"));
    ASSERT_EQ(designsteps::GridIdents(*enRoute),
              (std::vector<std::string>{"KPDX", "WP/1", "WP/2", "KSEA"}));
    const int32_t wp2 = FixNamed(kChartEnRoute, "WP/2");
    ASSERT_GT(wp2, 0);
    FitMap({-123.0f, 45.5f, -122.0f, 47.0f});
    QToolButton* pickFixes = main->Toolbar().ButtonWidget("MMSelFix");
    ASSERT_NE(pickFixes, nullptr);
    if (!pickFixes->isChecked()) QTest::mouseClick(pickFixes, Qt::LeftButton);
    ASSERT_TRUE(main->State().Buttons.Pressed("MMSelFix"));
    const ChartWaypoint& dragged = Design(kChartEnRoute).Waypoints[static_cast<size_t>(wp2)];
    testing::DragOverMap(main->Map(), Pixel(dragged.Lon, dragged.Lat),
                         Pixel(kWp2DropLon, kWp2DropLat));
    // Dropped where the pilot let go (within a pixel of the view, a tenth of a mile here), that
    // is 2.5 NM north-east of the SID's last fix.
    EXPECT_LT(planfix::RhumbLineNm(dragged.Lon, dragged.Lat, kWp2DropLon, kWp2DropLat), 0.1);
    const double apart = planfix::RhumbLineNm(last.Lon, last.Lat, dragged.Lon, dragged.Lat);
    EXPECT_NEAR(apart, 2.5, 0.2);
    const double bearing = planfix::RhumbLineCourse(last.Lon, last.Lat, dragged.Lon, dragged.Lat);
    EXPECT_GT(bearing, 20);
    EXPECT_LT(bearing, 70);
    ASSERT_TRUE(testing::SaveChartFromTheMenu(*main, kPortlandSeattle, "MnuFileSaveAs"));
    std::vector<ChartWaypoint> enRouteFixes;
    for (int32_t f = 1; f <= Design(kChartEnRoute).Waypoints.UpperBound(); ++f)
        enRouteFixes.push_back(Design(kChartEnRoute).Waypoints[static_cast<size_t>(f)]);

    // File > New Flightplan with the en-route chart and the SID from the route tree; Generate.
    FAdventure& plan = NewPlan();
    ASSERT_TRUE(plan.isVisible());
    ASSERT_TRUE(TakeFromTheTree(plan, {"KPDX", "Departures to", "KSEA", kPortlandSeattle}));
    ASSERT_TRUE(TakeFromTheTree(plan, {"KPDX", "SID", kPortlandSid}));
    const std::vector<std::string> boxes = GenerateByMouse(plan);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         std::string("The En-Route Chart '") + kPortlandSeattle +
                         "' is left out of the Flightplan !\r\nNone of its Fixes can follow the "
                         "SID 'SID Main': each lies within 5 NM of the SID's last Fix, or within "
                         "70 NM of it and needs a Turn of at least as many Degrees as NM onto the "
                         "En-Route Chart."}));

    const PlanState& plans = PlanOf(main->State());
    const PlanWaypointList& rows = plans.PlanWaypoints;
    ASSERT_GT(rows.size(), 6u);
    // No row is a fix of the chart left out (nor takes a restriction from one); the grid shows
    // the rows.
    ASSERT_EQ(plan.G_FP->rowCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanWaypoint& r = rows[i];
        SCOPED_TRACE(r.Ident);
        EXPECT_EQ(r.Ident.rfind("WP/", 0), std::string::npos);
        const QTableWidgetItem* cell = plan.G_FP->item(static_cast<int>(i), 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text().toStdString(), r.Ident);
        for (const ChartWaypoint& w : enRouteFixes)
            if (w.Ident != "KPDX" && w.Ident != "KSEA")
                EXPECT_GT(planfix::RhumbLineNm(w.Lon, w.Lat, r.Lon, r.Lat), 0.5) << w.Ident;
    }

    // The controller's vectors start from the SID's last fix, each 5 NM but the one that
    // intercepts, turning at most 60° from the course flown into SID/3 to the approach's.
    size_t first = 1;
    while (first < rows.size() && rows[first].PlanSection <= kSectionEnRoute) ++first;
    ASSERT_LT(first, rows.size());
    EXPECT_EQ(rows[first - 1].Ident, "SID/3");
    EXPECT_EQ(rows[first].PlanSection, kSectionArrival);
    size_t lastVector = first;
    while (lastVector + 1 < rows.size() && rows[lastVector + 1].PlanSection == kSectionArrival)
        ++lastVector;
    const FlightPlannerSettings& set = main->State().Core.Settings.FlightPlanner;
    EXPECT_EQ(planfix::VectorsBeyondTheirRules(rows, first, lastVector, set.ATCVectorsMinSegLen,
                                               set.ATCVectorsMaxAngle),
              "");

    // Every leg climbs and descends within the plane's rates (but where a restriction kept is
    // met whatever the distance).
    EXPECT_EQ(planfix::LegsBeyondTheRates(rows, plans.CurrentPlan.Airplane), "");

    // The plan's map draws the legs the rows fly, and the missed approach besides.
    EXPECT_EQ(planfix::LegsApart(testing::PlanMapLegs(*main, plans), planfix::RowLegs(rows),
                                 planfix::SectionLegs(plans.PlanChart, kSectionMissed)),
              "");
}

}  // namespace
}  // namespace vp
