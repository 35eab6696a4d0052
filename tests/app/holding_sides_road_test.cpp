// SPDX-License-Identifier: GPL-3.0-or-later
// The holding's turn, its Mandatory box and the procedure turn's side chosen on the "&Proc" tab
// of the STAR window at Munich, through the whole program on the demo world: each by the mouse
// and by Space. After every click and key the option and the box show what the chart now holds,
// and so they do after another row and back, after Save and File > Open Chart, and the printed
// plan's remark names the same turns ("RIGHTHAND"/"LEFTHAND") and the holding's kind ("EXEC"
// for a mandatory one, "STDBY" else).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "chartdesign/ui/design_windows.h"
#include "charts/chart_pools.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/chart_from_file_menu.h"
#include "tests/app/demo_chart_names.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/design_tab_click.h"
#include "tests/app/printed_plan_waypoints.h"
#include "tests/app/stored_chart_choice.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_via_star.h"

namespace vp::holding_sides {
namespace {

constexpr int kProcTab = 2;
// DM501, the fix before the STAR's exit, which the plan flies into its via ROTAX.
constexpr int kHoldingRow = 2;
constexpr const char* kHoldingFix = "DM501";
constexpr const char* kFixAfter = "DM502";  // the next row of the printed plan

// What the holding and the procedure turn of the row are.
struct Turns {
    bool holdRight, mandatory, procRight;
};

enum class By { Mouse, Space };

// One control used and what the chart holds after it.
struct Step {
    const char* control;
    Turns after;
};

class HoldingSidesRoad : public testing::DemoPlanProgram {
  protected:
    HoldingSidesRoad() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        for (Chart& c : demo::BuildDemoSwissCharts(world))
            if (c.Header.Name == testing::kDemoSidName) extraCharts.push_back(std::move(c));
        extraCharts.push_back(demo::BuildDemoViaStar(world));
    }
    void TearDown() override {
        if (design) {
            messages.QueueAnswer(MsgAnswer::No);
            design->CB_Exit_Click();
        }
        DemoPlanProgram::TearDown();
    }

    // File > Open Chart of the STAR "MAH 1A", the holding's row clicked, the "&Proc" tab.
    void OpenTheStarAtTheHoldingRow() {
        testing::LoadChartFromTheFileMenu(*main, {"EDDM", "STARs", demo::kDemoViaStarName});
        design = wiring->Designs->Window(kChartStar);
        ASSERT_NE(design, nullptr);
        ASSERT_TRUE(design->isVisible());
        grid = design->findChild<QTableWidget*>("G_Fix");
        ASSERT_GE(grid->rowCount(), kHoldingRow);
        ClickRow(kHoldingRow);
        ASSERT_EQ(grid->item(kHoldingRow - 1, 0)->text().toStdString(), kHoldingFix);
        ClickTab(kProcTab);
    }
    void ClickRow(int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row - 1, 1)).center());
        QApplication::processEvents();
    }
    void ClickTab(int index) { testing::ClickDesignTab(*design, index); }
    QAbstractButton* Control(const char* name) const {
        return design->findChild<QAbstractButton*>(name);
    }
    // A box or option clicked on its box, or given the focus and Space pressed on it.
    void Use(const char* name, By by) {
        QAbstractButton* b = Control(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        if (by == By::Mouse) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        } else {
            b->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(b->hasFocus()) << name;
            QTest::keyClick(b, Qt::Key_Space);
        }
        QApplication::processEvents();
    }
    const ChartSegment& Segment() const {
        const Chart& chart = design->ChartOf();
        return PoolAt(chart.Segments, SegmentOfRow(chart, design->RowIndex(), kHoldingRow));
    }
    // The chart holds the turns, and the options and the box show them.
    void ExpectShownAndStored(const Turns& t) {
        const ChartSegment& s = Segment();
        EXPECT_NE(s.Hold, 0);
        EXPECT_NE(s.ProcTurn, 0);
        EXPECT_EQ(s.HoldTurn, t.holdRight ? 1 : 0) << "stored holding turn";
        EXPECT_EQ(s.HoldMandatory != 0, t.mandatory) << "stored Mandatory";
        EXPECT_EQ(s.ProcTurnSide, t.procRight ? 1 : 0) << "stored procedure turn side";
        EXPECT_TRUE(Control(t.holdRight ? "OPT_HoldPattern(1)" : "OPT_HoldPattern(0)")->isChecked())
            << "the holding shows " << (t.holdRight ? "Left Hand" : "Right Hand");
        EXPECT_EQ(Control("CHK_HoldMandatory")->isChecked(), t.mandatory) << "Mandatory shown";
        EXPECT_TRUE(Control(t.procRight ? "OPT_ProcPattern(1)" : "OPT_ProcPattern(0)")->isChecked())
            << "the procedure turn shows " << (t.procRight ? "Left Hand" : "Right Hand");
    }

    // New plan LSZH - EDDM with the stored SID, the STAR and the ILS 26R left to the controller,
    // Generate; the remark printed in the holding fix's row of "3) Waypoints".
    std::string PrintedRemark() {
        if (!NewPlanWithChart()) return "no plan";
        FAdventure& window = *wiring->PlanWindow;
        RoutesPage& page = *window.Routes;
        testing::OnlyTheStoredChart(page.Sid.Candidates, testing::kDemoSidName);
        testing::OnlyTheStoredChart(page.Star.Candidates, demo::kDemoViaStarName);
        testing::OnlyTheStoredChart(page.App.Candidates, testing::kDemoApproachName);
        window.C_Generate->click();
        const std::vector<std::string> texts = testing::PrintedPlanWaypoints(window);
        // A row's name is printed after its number: "06 DM501".
        const auto named = [](const char* ident) {
            return [ident](const std::string& t) { return t.size() > 3 && t.substr(3) == ident; };
        };
        const auto fix = std::find_if(texts.begin(), texts.end(), named(kHoldingFix));
        if (fix == texts.end()) return "no row " + std::string(kHoldingFix);
        const auto next = std::find_if(fix, texts.end(), named(kFixAfter));
        const auto remark = std::find_if(
            fix, next, [](const std::string& t) { return t.find("HOLDING") != std::string::npos; });
        return remark == next ? "no remark" : *remark;
    }

    // The steps, then another row and back, Save, Exit, File > Open Chart, the printed plan.
    void Road(const Turns& start, const std::vector<Step>& steps, By by) {
        const auto view = main->State().View;  // where a new plan's tree lists the airports
        ASSERT_NO_FATAL_FAILURE(OpenTheStarAtTheHoldingRow());
        ASSERT_NO_FATAL_FAILURE(Use("CHK_Hold", By::Mouse));
        ASSERT_NO_FATAL_FAILURE(Use("CHK_Proc", By::Mouse));
        ExpectShownAndStored(start);
        Turns now = start;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.control);
            ASSERT_NO_FATAL_FAILURE(Use(s.control, by));
            ExpectShownAndStored(now = s.after);
        }
        {
            SCOPED_TRACE("another row and back");
            ClickRow(kHoldingRow - 1);
            ClickRow(kHoldingRow);
            ExpectShownAndStored(now);
        }
        main->RunMenuItem("MnuFileSave");  // a stored chart: saved under its name
        design->CB_Exit_Click();           // saved: no question
        ASSERT_FALSE(design->isVisible());
        {
            SCOPED_TRACE("saved and opened again");
            ASSERT_NO_FATAL_FAILURE(OpenTheStarAtTheHoldingRow());
            ExpectShownAndStored(now);
        }
        design->CB_Exit_Click();
        design = nullptr;
        // The chart's window fitted the map to Munich: the pilot goes back to the whole area.
        main->State().View = view;
        main->ApplyMapView();

        const std::string remark = PrintedRemark();
        const std::string holding = std::string(now.mandatory ? "EXEC" : "STDBY") +
                                    (now.holdRight ? " RIGHTHAND" : " LEFTHAND") + " HOLDING ";
        const std::string procTurn =
            std::string("EXEC") + (now.procRight ? " RIGHTHAND" : " LEFTHAND") + " PROCTURN ";
        EXPECT_NE(remark.find(holding), std::string::npos) << remark << "\nwants " << holding;
        EXPECT_NE(remark.find(procTurn), std::string::npos) << remark << "\nwants " << procTurn;
    }

    DesignWindowBase* design = nullptr;
    QTableWidget* grid = nullptr;
};

// Both turn to the left and the holding is not mandatory when they are switched on.
constexpr Turns kOn{false, false, false};

TEST_F(HoldingSidesRoad, RightHandAndMandatoryByTheMouseStayShownStoredAndPrinted) {
    Road(kOn,
         {{"OPT_HoldPattern(1)", {true, false, false}},
          {"CHK_HoldMandatory", {true, true, false}},
          {"OPT_ProcPattern(1)", {true, true, true}}},
         By::Mouse);
}

TEST_F(HoldingSidesRoad, EachWayBySpaceStaysShownStoredAndPrinted) {
    Road(kOn,
         {{"OPT_HoldPattern(1)", {true, false, false}},
          {"CHK_HoldMandatory", {true, true, false}},
          {"OPT_ProcPattern(1)", {true, true, true}},
          {"OPT_HoldPattern(0)", {false, true, true}},
          {"CHK_HoldMandatory", {false, false, true}},
          {"OPT_ProcPattern(0)", {false, false, false}},
          {"OPT_ProcPattern(1)", {false, false, true}}},
         By::Space);
}

}  // namespace
}  // namespace vp::holding_sides
