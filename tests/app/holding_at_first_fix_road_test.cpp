// SPDX-License-Identifier: GPL-3.0-or-later
// Holdings and procedure turns designed at the first fix of a leg, through the whole program on
// the demo world. File > Open Chart, the approach "ILS Rwy 26R" at Munich: on the first row of
// its final approach (FAF) and of its initial approach (ROTAX) the pilot ticks "Holding Pattern"
// and "Procedure Turn" on the "&Proc" tab and saves the chart; the STAR "MAH 1A" is stored with a
// holding and a procedure turn at its exit DM502, where its via ROTAX goes on. The
// plan LSZH - EDDM with the SID "ZUE 1A", the STAR and the approach, Generate, with and without
// radar vectors to the approach, "Preview Flightplan": the row of each such fix the plan flies
// prints both remarks, the holding's outbound course the reciprocal of its stored inbound
// course made magnetic at the fix, the procedure turn's its outbound leg back onto the course
// flown on to the next printed row; the plan's map draws both at the fix and the rows the
// flight-management file is written from carry them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "charts/chart_pools.h"
#include "charts/main_chart_env.h"
#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_chart_names.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/design_tab_click.h"
#include "tests/app/munich_design_charts.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/stored_chart_choice.h"
#include "tools/chartscenes/drawn_path.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_via_star.h"

namespace vp::holding_at_first_fix {
namespace {

constexpr int kProcTab = 2;
// A bearing read off the map's points lies up to a few tenths of a degree beside the course it
// was drawn on.
constexpr double kDrawnTolerance = 0.2;

long WholeDegrees(double course) {
    return std::lround(std::fmod(std::fmod(course, 360.0) + 360.0, 360.0)) % 360;
}
double DegreesApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}
std::string ThreeDigits(long course) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03ld", course);
    return digits;
}

// The STAR with a mandatory right holding and a left procedure turn of 60° at its exit DM502,
// where its via ROTAX goes on (the main leg's row of DM502).
Chart StarHoldingAtItsExit(const demo::DemoChartWorld& world) {
    Chart c = demo::BuildDemoViaStar(world);
    for (int32_t p = 1; p <= LegLength(c, 1); ++p) {
        ChartSegment& s = c.Segments[static_cast<size_t>(SegmentAt(c, 1, p))];
        if (PoolAt(c.Waypoints, s.ToFix).Ident != "DM502") continue;
        s.Hold = kTrue;
        s.HoldCourse = 151.3f;
        s.HoldTurn = 1;
        s.HoldMandatory = kTrue;
        s.ProcTurn = kTrue;
        s.ProcTurnAngle = 60;
        s.ProcTurnSide = 0;
    }
    return c;
}

class HoldingAtFirstFixRoad : public testing::DemoPlanProgram {
  protected:
    HoldingAtFirstFixRoad() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        for (Chart& c : demo::BuildDemoSwissCharts(world))
            if (c.Header.Name == testing::kDemoSidName) extraCharts.push_back(std::move(c));
        extraCharts.push_back(StarHoldingAtItsExit(world));
    }
    void TearDown() override {
        if (design) {
            messages.QueueAnswer(MsgAnswer::No);
            design->CB_Exit_Click();
        }
        DemoPlanProgram::TearDown();
    }
    void ClickTab(int index) { testing::ClickDesignTab(*design, index); }
    void Tick(const char* name) {
        auto* b = design->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(b->isChecked()) << name;
    }
    // The approach's leg chosen, its first row clicked, the "&Proc" tab: a holding and a
    // procedure turn switched on there.
    void HoldAtTheFirstRow(const char* leg, const char* fix) {
        SCOPED_TRACE(leg);
        ASSERT_TRUE(testing::ChooseInList(*design, "CB_App", leg));
        auto* grid = design->findChild<QTableWidget*>("G_Fix");
        ASSERT_GE(grid->rowCount(), 2);
        ASSERT_TRUE(grid->item(0, 0)->text().startsWith(fix))
            << grid->item(0, 0)->text().toStdString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 1)).center());
        QApplication::processEvents();
        ClickTab(kProcTab);
        ASSERT_NO_FATAL_FAILURE(Tick("CHK_Hold"));
        ASSERT_NO_FATAL_FAILURE(Tick("CHK_Proc"));
        const std::string shown = design->findChild<QLabel*>("L_HoldCrs")->text().toStdString();
        EXPECT_TRUE(std::regex_match(shown, std::regex("[0-9]{3}"))) << shown;
    }
    // File > Open Chart of the approach, the holdings designed, Save, Exit.
    void DesignTheApproach() {
        const auto view = main->State().View;
        testing::LoadChartFromTheFileMenu(*main,
                                          {"EDDM", "Approaches", testing::kDemoApproachName});
        design = wiring->Designs->Window(kChartApproach);
        ASSERT_NE(design, nullptr);
        ASSERT_TRUE(design->isVisible());
        ASSERT_NO_FATAL_FAILURE(HoldAtTheFirstRow("ILS", "FAF"));
        ASSERT_NO_FATAL_FAILURE(HoldAtTheFirstRow("ROTAX", "ROTAX"));
        main->RunMenuItem("MnuFileSave");
        design->CB_Exit_Click();
        ASSERT_FALSE(design->isVisible());
        design = nullptr;
        main->State().View = view;
        main->ApplyMapView();
    }
    // New plan LSZH - EDDM with the SID, the STAR and the approach left to the controller with
    // the stored charts; radar vectors to the approach or not, Generate.
    void NewPlan() {
        ASSERT_TRUE(NewPlanWithChart());
        RoutesPage& page = *wiring->PlanWindow->Routes;
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.Sid.Candidates, testing::kDemoSidName));
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.Star.Candidates, demo::kDemoViaStarName));
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.App.Candidates, testing::kDemoApproachName));
    }
    void Generate(bool radarVectors) {
        FAdventure& window = *wiring->PlanWindow;
        RoutesPage& page = *window.Routes;
        if (page.CHK_VactorsToIAF->isChecked() != radarVectors)
            QTest::mouseClick(page.CHK_VactorsToIAF, Qt::LeftButton, {},
                              QPoint(8, page.CHK_VactorsToIAF->height() / 2));
        ASSERT_EQ(page.CHK_VactorsToIAF->isChecked(), radarVectors);
        window.C_Generate->click();
        QApplication::processEvents();
    }
    // The remarks of "3) Waypoints" as "Preview Flightplan" prints them, by the row's ident.
    std::map<std::string, std::string> PrintedRemarks() {
        const std::vector<std::string> texts = testing::PrintedPlanWaypoints(*wiring->PlanWindow);
        std::map<std::string, std::string> remarks;
        const std::regex row("[0-9]{2} ([A-Z0-9]+).*");
        const std::regex remark(".*(HOLDING|PROCTURN).*");
        std::string ident;
        std::smatch m;
        for (const std::string& t : texts) {
            if (std::regex_match(t, m, row))
                ident = m[1];
            else if (std::regex_match(t, remark))
                remarks[ident] += t;
        }
        return remarks;
    }
    // Each fix of the plan named in fixes: its remark, the plan's map and the row.
    void ExpectCarried(const std::vector<std::string>& fixes, const char* mustFly) {
        const std::map<std::string, std::string> printed = PrintedRemarks();
        const PlanState& plans = PlanOf(main->State());
        const PlanWaypointList& rows = plans.PlanWaypoints;
        const Chart& chart = plans.PlanChart;
        const ChartEnv env = MakeChartEnv(main->State());
        bool flown = false;
        for (size_t i = 1; i + 1 < rows.size(); ++i) {
            const PlanWaypoint& r = rows[i];
            if (std::find(fixes.begin(), fixes.end(), r.Ident) == fixes.end()) continue;
            SCOPED_TRACE(r.Ident);
            flown = flown || r.Ident == mustFly;
            // The segment of the plan's chart ending at the row's fix.
            int32_t section = 0, position = 0;
            for (int32_t l = 1; l <= kSectionApproach; ++l)
                for (int32_t p = 1; p <= LegLength(chart, l); ++p)
                    if (PoolAt(chart.Waypoints, SegmentAtPosition(chart, l, p)->ToFix).Ident ==
                        r.Ident)
                        section = l, position = p;
            ASSERT_GT(section, 0);
            const int32_t segment = SegmentAt(chart, section, position);
            const ChartSegment& s = PoolAt(chart.Segments, segment);
            if (s.Hold == 0 || s.ProcTurn == 0) {
                ADD_FAILURE() << "the plan's chart holds no holding or procedure turn at the fix";
                continue;
            }
            // The rows the flight-management file is written from.
            EXPECT_EQ(r.Hold, -1);
            EXPECT_NEAR(DegreesApart(r.HoldCourse, s.HoldCourse + 180), 0, 1e-3);
            EXPECT_EQ(r.HoldKind, s.HoldMandatory != 0 ? 2 : 1);
            EXPECT_EQ(r.HoldTurn, s.HoldTurn);
            EXPECT_EQ(r.ProcTurn, -1);
            EXPECT_EQ(r.ProcTurnKind, 2);
            EXPECT_EQ(r.ProcTurnSide, s.ProcTurnSide);
            EXPECT_NEAR(DegreesApart(r.ProcTurnCourse, s.ProcTurnAngle + 180), 0, 1e-3);

            // The remark against our own sums: the stored inbound course made magnetic at the
            // fix; the course on to the next printed row, turned.
            const double v = MagVarAt(main->State().MagVar, r.Lon, r.Lat, kNoMagVar);
            EXPECT_LE(v, -2) << "Munich's variation lies east";
            const long holding = WholeDegrees(s.HoldCourse + v + 180);
            const PlanWaypoint& next = rows[i + 1];
            const double onto = RhumbCourse(r.Lon, r.Lat, next.Lon, next.Lat);
            // Made magnetic as the course column gives that leg: with the variation at its end.
            const double outbound = onto + 180 +
                                    (s.ProcTurnSide != 0 ? -s.ProcTurnAngle : s.ProcTurnAngle) +
                                    MagVarAt(main->State().MagVar, next.Lon, next.Lat, kNoMagVar);
            const std::string expected = std::string(s.HoldMandatory != 0 ? "EXEC" : "STDBY") +
                                         (s.HoldTurn != 0 ? " RIGHTHAND " : " LEFTHAND ") +
                                         "HOLDING OUTCRS " + ThreeDigits(holding) + "\xB0, EXEC" +
                                         (s.ProcTurnSide != 0 ? " RIGHTHAND " : " LEFTHAND ") +
                                         "PROCTURN OUTCRS " + ThreeDigits(WholeDegrees(outbound)) +
                                         "\xB0";
            const auto got = printed.find(r.Ident);
            ASSERT_NE(got, printed.end()) << "no remark printed";
            const std::string text = got->second;
            EXPECT_TRUE(text == expected || (text.size() > expected.size() + 2 &&
                                             text.compare(text.size() - expected.size() - 2,
                                                          std::string::npos, ", " + expected) == 0))
                << text << "\n against " << expected;

            // The plan's map draws the holding at the fix and the procedure turn after it; the
            // turn alone, its outbound leg as printed (the map turns back onto whole degrees).
            const DrawnPath drawn = DrawnSegmentPath(chart, segment, env, section, position);
            EXPECT_GE(drawn.Pieces.size(), 3u) << "nothing drawn at the fix";
            Chart turnAlone = chart;
            turnAlone.Segments[static_cast<size_t>(segment)].Hold = 0;
            const double bearing = DrawnOutboundBearing(
                DrawnSegmentPath(turnAlone, segment, env, section, position), kDrawnTolerance);
            ASSERT_GE(bearing, 0);
            EXPECT_LE(DegreesApart(outbound, bearing + v), 0.5 + kDrawnTolerance + 0.1)
                << "the map draws the turn's outbound leg on " << bearing << " true";
        }
        EXPECT_TRUE(flown) << mustFly << " is not a row of the plan";
    }

    DesignWindowBase* design = nullptr;
};

TEST_F(HoldingAtFirstFixRoad, TheFirstFixesOfTheApproachAndTheViaHoldWhatWasDesigned) {
    ASSERT_NO_FATAL_FAILURE(DesignTheApproach());
    ASSERT_NO_FATAL_FAILURE(NewPlan());
    {
        SCOPED_TRACE("after the STAR");
        ASSERT_NO_FATAL_FAILURE(Generate(false));
        for (const char* fix : {"FAF", "ROTAX", "DM502"})
            ExpectCarried({"FAF", "ROTAX", "DM502"}, fix);
    }
    {
        SCOPED_TRACE("radar vectors");
        ASSERT_NO_FATAL_FAILURE(Generate(true));
        ExpectCarried({"FAF", "ROTAX", "DM502"}, "FAF");
    }
}

}  // namespace
}  // namespace vp::holding_at_first_fix
