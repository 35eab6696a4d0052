// SPDX-License-Identifier: GPL-3.0-or-later
// The holdings and procedure turns of a STAR into Munich, through the whole program on the demo
// world: the STAR "MAH 1A" stored with a left mandatory holding at DM501, a right procedure turn
// at DM511 and a right optional holding at DM512. The plan LSZH - EDDM flown
// over it, Generate, "Preview Flightplan": each holding's remark gives the reciprocal of the
// inbound course the STAR's design window shows on its Proc tab (Munich lies east of true north
// by some 3°), each procedure turn's the magnetic course of its outbound leg back onto the course
// flown on from the fix, rounded once, as the course column beside them is magnetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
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
#include "flightplan/route_choices.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_chart_names.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/munich_design_charts.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/stored_chart_choice.h"
#include "tools/chartscenes/drawn_path.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_via_star.h"

namespace vp {
namespace {

constexpr const char* kStarName = demo::kDemoViaStarName;
// A bearing read off the map's points lies up to a few tenths of a degree beside the course it
// was drawn on.
constexpr double kDrawnTolerance = 0.2;

enum class Figure { Holding, ProcTurn };
struct Design {
    const char* fix;
    Figure figure;
    int32_t turn;  // 0 left, 1 right
    bool mandatory;
    float value;  // a holding's true inbound course, a procedure turn's angle
};
const Design kDesigns[] = {
    {"DM501", Figure::Holding, 0, true, 93.6f},
    {"DM511", Figure::ProcTurn, 1, true, 45},
    {"DM512", Figure::Holding, 1, false, 312.3f},
};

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
std::string Remark(const Design& d, long course) {
    const bool exec = d.figure == Figure::ProcTurn || d.mandatory;
    return std::string(exec ? "EXEC" : "STDBY") + (d.turn != 0 ? " RIGHTHAND " : " LEFTHAND ") +
           (d.figure == Figure::Holding ? "HOLDING" : "PROCTURN") + " OUTCRS " +
           ThreeDigits(course) + "\xB0";
}

// The STAR with the holdings and procedure turns at its fixes.
Chart StarWithHoldings(const demo::DemoChartWorld& world) {
    Chart c = demo::BuildDemoViaStar(world);
    for (const Design& d : kDesigns) {
        ChartSegment* at = nullptr;
        for (int32_t i = 1; i <= c.Segments.UpperBound(); ++i) {
            ChartSegment& s = c.Segments[static_cast<size_t>(i)];
            if (InPool(c.Waypoints, s.ToFix) &&
                c.Waypoints[static_cast<size_t>(s.ToFix)].Ident == d.fix && s.FromFix > 0)
                at = &s;
        }
        if (!at) {
            ADD_FAILURE() << "the STAR has no segment into " << d.fix;
            continue;
        }
        if (d.figure == Figure::Holding) {
            at->Hold = kTrue;
            at->HoldCourse = d.value;
            at->HoldTurn = d.turn;
            at->HoldMandatory = d.mandatory ? kTrue : kFalse;
        } else {
            at->ProcTurn = kTrue;
            at->ProcTurnAngle = d.value;
            at->ProcTurnSide = d.turn;
        }
    }
    return c;
}

class PrintedHoldingRoad : public testing::DemoPlanProgram {
  protected:
    PrintedHoldingRoad() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        for (Chart& c : demo::BuildDemoSwissCharts(world))
            if (c.Header.Name == testing::kDemoSidName) extraCharts.push_back(std::move(c));
        extraCharts.push_back(StarWithHoldings(world));
    }
    void TearDown() override {
        if (design) {
            messages.QueueAnswer(MsgAnswer::No);
            design->CB_Exit_Click();
        }
        DemoPlanProgram::TearDown();
    }

    // New plan LSZH - EDDM, the SID, the STAR and the approach left to the controller with
    // the stored charts, Generate.
    void Generate() {
        ASSERT_TRUE(NewPlanWithChart());
        FAdventure& window = *wiring->PlanWindow;
        RoutesPage& page = *window.Routes;
        ASSERT_TRUE(page.Sid.Modes[kSlotModeAtc]->isChecked());
        ASSERT_TRUE(page.Star.Modes[kSlotModeAtc]->isChecked());
        ASSERT_TRUE(page.App.Modes[kSlotModeAtc]->isChecked());
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.Sid.Candidates, testing::kDemoSidName));
        ASSERT_NO_FATAL_FAILURE(testing::OnlyTheStoredChart(page.Star.Candidates, kStarName));
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.App.Candidates, testing::kDemoApproachName));
        window.C_Generate->click();
        QApplication::processEvents();
    }
    // The remarks of "3) Waypoints" as the plan window's "Preview Flightplan" prints them, by
    // the ident of the row they stand under.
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
    // File > Open Chart of the STAR, its leg chosen in the window's list, the fix's row clicked
    // and the Proc tab shown: its "Inbound Course".
    std::string ShownInbound(const char* leg, const char* fix) {
        testing::LoadChartFromTheFileMenu(*main, {"EDDM", "STARs", kStarName});
        design = wiring->Designs->Window(kChartStar);
        if (!design || !design->isVisible()) return "no STAR window";
        if (!testing::ChooseInList(*design, "CB_App", leg)) return std::string("no leg ") + leg;
        auto* grid = design->findChild<QTableWidget*>("G_Fix");
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text().startsWith(fix)) row = r;
        if (row < 0) return std::string("no row ") + fix;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTabBar* bar = design->findChild<QTabWidget*>("TAB_Main")->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove('&') == "Proc")
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QApplication::processEvents();
        const std::string shown = design->findChild<QLabel*>("L_HoldCrs")->text().toStdString();
        messages.QueueAnswer(MsgAnswer::No);
        design->CB_Exit_Click();
        design = nullptr;
        return shown;
    }

    DesignWindowBase* design = nullptr;
};

TEST_F(PrintedHoldingRoad, TheRemarksGiveTheMagneticOutboundCoursesShownAndDrawn) {
    ASSERT_NO_FATAL_FAILURE(Generate());
    const std::map<std::string, std::string> printed = PrintedRemarks();
    const PlanState& plans = PlanOf(main->State());
    const Chart& chart = plans.PlanChart;
    const ChartEnv env = MakeChartEnv(main->State());
    for (const Design& d : kDesigns) {
        SCOPED_TRACE(d.fix);
        // The fix's place in the plan's chart.
        int32_t section = 0, position = 0;
        for (int32_t l = 1; l <= kSectionApproach; ++l)
            for (int32_t p = 1; p <= LegLength(chart, l); ++p)
                if (PoolAt(chart.Waypoints, SegmentAtPosition(chart, l, p)->ToFix).Ident == d.fix)
                    section = l, position = p;
        ASSERT_GT(section, 0) << "not in the plan";
        const int32_t segment = SegmentAt(chart, section, position);
        const ChartWaypoint& fix = PoolAt(chart.Waypoints, PoolAt(chart.Segments, segment).ToFix);
        const double v = MagVarAt(main->State().MagVar, fix.Lon, fix.Lat, kNoMagVar);
        EXPECT_LE(v, -2) << "Munich's variation lies east";
        long expected = 0;
        double exact = 0;  // magnetic, before any rounding
        if (d.figure == Figure::Holding) {
            exact = d.value + v + 180;
            expected = WholeDegrees(exact);
            const std::string shown =
                ShownInbound(section == kSectionArrival ? "MAH 1A" : "ROTAX", d.fix);
            ASSERT_TRUE(std::regex_match(shown, std::regex("[0-9]{3}"))) << shown;
            EXPECT_EQ(WholeDegrees(std::stod(shown) + 180), expected) << "shown " << shown;
        } else {
            // Back onto the course flown on from the fix (the next fix in line); its reciprocal
            // turned by the angle away from the turn's side, rounded once, at the end.
            const ChartWaypoint& next =
                PoolAt(chart.Waypoints, SegmentAtPosition(chart, section, position + 1)->ToFix);
            const double onto = RhumbCourse(fix.Lon, fix.Lat, next.Lon, next.Lat);
            exact = onto + 180 + (d.turn != 0 ? -d.value : d.value) + v;
            expected = WholeDegrees(exact);
        }
        const auto got = printed.find(d.fix);
        ASSERT_NE(got, printed.end()) << "no remark printed";
        // After the top of climb or descent, when the leg holds one.
        const std::string remark = Remark(d, expected), text = got->second;
        EXPECT_TRUE(text == remark || (text.size() > remark.size() + 2 &&
                                       text.compare(text.size() - remark.size() - 2,
                                                    std::string::npos, ", " + remark) == 0))
            << text << "\n against " << remark;
        // The plan's chart as the map draws it.
        const DrawnPath drawn = DrawnSegmentPath(chart, segment, env, section, position);
        const double bearing = DrawnOutboundBearing(drawn, kDrawnTolerance);
        ASSERT_GE(bearing, 0);
        // The map turns back onto whole true degrees.
        EXPECT_LE(DegreesApart(exact, bearing + v), 0.5 + kDrawnTolerance)
            << "the map draws the outbound leg on " << bearing << " true";
    }
}

}  // namespace
}  // namespace vp
