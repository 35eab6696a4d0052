// SPDX-License-Identifier: GPL-3.0-or-later
// A plan whose SID and STAR the controller draws from the stored charts the pilot ticked: the
// STAR "MAH 1A" has two vias, and the one that leads on to the ILS 26R's initial approach
// ROTAX is flown into it, whether the pilot takes the approach from the lists or leaves it to
// the controller too.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <string>
#include <vector>

#include "charts/chart_pools.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/plan_chart_assembly.h"
#include "flightplan/route_choices.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/demo_chart_names.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/stored_chart_choice.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoroute/demo_via_star.h"
#include "tools/plansteps/plan_steps.h"

namespace vp {
namespace {

constexpr const char* kRotaxTransition = "ROTAX Rotax";  // the ILS's initial approach

class StarViaRoad : public testing::DemoPlanProgram {
  protected:
    StarViaRoad() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        for (Chart& c : demo::BuildDemoSwissCharts(world))
            if (c.Header.Name == testing::kDemoSidName) extraCharts.push_back(std::move(c));
        extraCharts.push_back(demo::BuildDemoViaStar(world));
    }

    enum class ApproachBy { Lists, Controller };
    // New plan LSZH - EDDM, SID and STAR left to the controller with the stored charts, the
    // approach as asked, Generate.
    void Generate(ApproachBy approach) {
        ASSERT_TRUE(NewPlanWithChart());
        FAdventure& window = *wiring->PlanWindow;
        RoutesPage& page = *window.Routes;
        ASSERT_TRUE(page.Sid.Modes[kSlotModeAtc]->isChecked());
        ASSERT_TRUE(page.Star.Modes[kSlotModeAtc]->isChecked());
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.Sid.Candidates, testing::kDemoSidName));
        ASSERT_NO_FATAL_FAILURE(
            testing::OnlyTheStoredChart(page.Star.Candidates, demo::kDemoViaStarName));
        if (approach == ApproachBy::Lists) {
            QTreeWidgetItem* item = nullptr;
            for (const char* part : {"EDDM", "Approaches", "26R"})
                ASSERT_NE(item = plansteps::RouteTreeItem(window, item, part), nullptr) << part;
            ASSERT_TRUE(plansteps::SelectRouteChart(window, item));
            ASSERT_TRUE(page.App.Modes[kSlotModeList]->isChecked());
            // The initial approach ticked besides the straight-in the list starts with.
            QListWidget* transitions = page.App.Legs[0];
            ASSERT_NE(testing::CheckListItem(transitions, kRotaxTransition), nullptr);
            testing::CheckListItem(transitions, kRotaxTransition)->setCheckState(Qt::Checked);
            ASSERT_EQ(testing::CheckListItem(transitions, kRotaxTransition)->checkState(),
                      Qt::Checked);
        } else {
            ASSERT_TRUE(page.App.Modes[kSlotModeAtc]->isChecked());
            ASSERT_NO_FATAL_FAILURE(
                testing::OnlyTheStoredChart(page.App.Candidates, testing::kDemoApproachName));
        }
        // The plan window's own notes on opening (no callsigns, no plane templates) are no
        // part of this road: generation shows nothing.
        const size_t shown = messages.shown().size();
        window.C_Generate->click();
        ASSERT_EQ(messages.shown().size(), shown) << messages.shown().back().text;
    }

    static std::vector<std::string> FixesOf(const Chart& c, int32_t section) {
        std::vector<std::string> fixes;
        for (int32_t p = 1; p <= LegLength(c, section); ++p)
            fixes.push_back(PoolAt(c.Waypoints, SegmentAtPosition(c, section, p)->ToFix).Ident);
        return fixes;
    }
    std::vector<std::string> GridIdents() const {
        std::vector<std::string> idents;
        const QTableWidget* grid = wiring->PlanWindow->G_FP;
        for (int row = 0; row < grid->rowCount(); ++row)
            idents.push_back(grid->item(row, 0) ? grid->item(row, 0)->text().toStdString() : "");
        return idents;
    }

    // The controller drew the stored SID and STAR; the STAR's entry leg up to the fix before
    // its exit (section 4), the via ROTAX (section 5) and the initial approach ROTAX matched to
    // it (section 7) are flown, the other via and the STAR's own end are not; the grid lists
    // the plan's rows.
    void ExpectTheViaLeadsIntoRotax() {
        const PlanState& plans = PlanOf(main->State());
        EXPECT_EQ(plans.PlanWorkCharts[kWorkSid].Header.Name, testing::kDemoSidName);
        EXPECT_EQ(plans.PlanWorkCharts[kWorkStar].Header.Name, demo::kDemoViaStarName);

        const Chart& c = plans.PlanChart;
        ASSERT_GE(c.DepRunways.UpperBound(), 1);
        const std::string runway = c.DepRunways[1].Designator[0];
        const std::string sid = "ZUE RW" + runway;
        struct Section {
            int32_t section;
            std::string ident, name, displayName;
            std::vector<std::string> fixes;
        };
        for (const Section& e :
             {Section{kSectionDeparture, sid, "1A", "ZUE 1A", {"D" + runway, "ZH501", "ZUE"}},
              Section{kSectionArrival, "MAH", "1A", "MAH 1A", {"MAH", "DM501"}},
              Section{kSectionStarVia,
                      "ROTAX",
                      "Via",
                      "ROTAX Via",
                      {"DM502", "DM511", "DM512", "ROTAX"}},
              Section{kSectionApproach,
                      testing::kDemoApproachName,
                      "IAF ROTAX Rotax",
                      "ILS Rwy 26R, IAF ROTAX Rotax",
                      {"IAF", "FAF", "MM", "RW26R"}}}) {
            SCOPED_TRACE(e.section);
            const ChartLeg& leg = c.Legs[static_cast<size_t>(e.section)];
            EXPECT_EQ(leg.Ident, e.ident);
            EXPECT_EQ(leg.Name, e.name);
            EXPECT_EQ(leg.DisplayName, e.displayName);
            EXPECT_EQ(FixesOf(c, e.section), e.fixes);
        }

        struct Row {
            std::string ident, procedure;
            int32_t section;
        };
        const std::vector<Row> expected{{"RWY" + runway, "Takeoff", 0},
                                        {"D" + runway, sid, kSectionDeparture},
                                        {"ZH501", sid, kSectionDeparture},
                                        {"ZUE", sid, kSectionDeparture},
                                        {"KPT", "", kSectionEnRoute},
                                        {"MAH", "MAH", kSectionArrival},
                                        {"DM501", "MAH", kSectionArrival},
                                        {"DM502", "ROTAX", kSectionStarVia},
                                        {"DM511", "ROTAX", kSectionStarVia},
                                        {"DM512", "ROTAX", kSectionStarVia},
                                        {"ROTAX", "ROTAX", kSectionStarVia},
                                        {"IAF", testing::kDemoApproachName, kSectionApproach},
                                        {"FAF", testing::kDemoApproachName, kSectionApproach},
                                        {"MM", testing::kDemoApproachName, kSectionApproach},
                                        {"RW26R", testing::kDemoApproachName, kSectionApproach}};
        const PlanWaypointList& rows = plans.PlanWaypoints;
        const std::vector<std::string> grid = GridIdents();
        ASSERT_EQ(rows.size(), expected.size());
        ASSERT_EQ(grid.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].ident);
            EXPECT_EQ(rows[i].Ident, expected[i].ident);
            EXPECT_EQ(rows[i].Procedure, expected[i].procedure);
            EXPECT_EQ(rows[i].PlanSection, expected[i].section);
            EXPECT_EQ(grid[i], expected[i].ident);
        }
    }
};

TEST_F(StarViaRoad, ApproachFromTheListsContinuesTheViaItMatches) {
    ASSERT_NO_FATAL_FAILURE(Generate(ApproachBy::Lists));
    ExpectTheViaLeadsIntoRotax();
}

TEST_F(StarViaRoad, ApproachByTheControllerContinuesTheViaItMatches) {
    ASSERT_NO_FATAL_FAILURE(Generate(ApproachBy::Controller));
    ExpectTheViaLeadsIntoRotax();
}

}  // namespace
}  // namespace vp
