// SPDX-License-Identifier: GPL-3.0-or-later
// Generate in the flight-plan window as the program wires it: the hourglass shows from the first
// step of the generation to the last (a message the generation shows on the way waits under the
// default pointer) and is gone afterwards; a generation that fails leaves the window's pages as
// they were, over the plan generated before: its rows, its preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "flightplan/fms_export.h"
#include "flightplan/main_plan_state.h"
#include "output/ui/plan_preview_window.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/pointer_at_messages.h"

namespace vp {
namespace {

class GenerationPointer : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        SetMessageService(&recorder);
    }
    void TearDown() override {
        SetMessageService(&messages);
        DemoPlanProgram::TearDown();
    }
    // The index of the first message holding part; -1 when none.
    int MessageWith(const std::string& part) const {
        const auto& shown = recorder.shown();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    testing::PointerAtMessages recorder;
};

// Every cell of the plan grid, row by row.
std::vector<std::string> GridTexts(const QTableWidget& grid) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            texts.push_back(grid.item(r, c) ? grid.item(r, c)->text().toStdString() : "");
    return texts;
}

// What "Preview Flightplan" shows: the number of plan rows behind its pages, whether it drew
// its first page and whether a next page follows. rows -1: no preview opened.
struct PreviewSeen {
    int rows = -1;
    bool pictured = false, more = false;
};

PreviewSeen PreviewTheFlightplan(FAdventure& plan) {
    PreviewSeen seen;
    testing::ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* p = dynamic_cast<FPrintFP*>(&w);
        if (!p) return;
        seen.rows = static_cast<int>(p->Inputs().P().PlanWaypoints.size());
        seen.pictured = !p->PageImage().isNull();
        seen.more = p->C_NextPage()->isEnabled();
        p->accept();
    };
    script.Start();
    plan.C_PreviewDirect->click();
    script.Stop();
    return seen;
}

TEST_F(GenerationPointer, HourglassFromTheFirstStepToTheLast) {
    // A folder where the flight-management file goes: its write fails with a message in the
    // middle of the generation.
    std::filesystem::create_directories(home.path() / "FMS" /
                                        (std::string(kFmsExportName) + ".dbf"));
    FAdventure& plan = NewPlan();
    std::string missing;
    const BusyPointerCalls before = BusyPointerCallCount();
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    EXPECT_GT(BusyPointerCallCount().On, before.On);
    const int during = MessageWith("Could not write the flight-management file");
    ASSERT_GE(during, 0);
    EXPECT_TRUE(recorder.inBusyWork[static_cast<size_t>(during)]);
    EXPECT_EQ(recorder.pointers[static_cast<size_t>(during)], Qt::ArrowCursor);
    // Generated all the same, and the pointer is back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kFp);
    EXPECT_TRUE(plan.C_PreviewDirect->isEnabled());
}

TEST_F(GenerationPointer, AfterAFailureThePagesStayAsTheyWere) {
    ASSERT_TRUE(NewPlanWithChart());
    FAdventure& plan = *wiring->PlanWindow;
    // A plan whose airplane climbs at 0 (as an old plan file may bring it).
    PlanOf(main->State()).CurrentPlan.Airplane.ClimbRate = 0;
    plan.TAB_Main->setCurrentIndex(FAdventure::kGenerate);
    const bool fpShown = plan.TAB_Main->isTabVisible(FAdventure::kFp);
    const bool previewEnabled = plan.C_PreviewDirect->isEnabled();
    plan.C_Generate->click();
    EXPECT_GE(MessageWith("Flightplan generation failed"), 0);
    EXPECT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kGenerate);
    EXPECT_EQ(plan.TAB_Main->isTabVisible(FAdventure::kFp), fpShown);
    EXPECT_EQ(plan.C_PreviewDirect->isEnabled(), previewEnabled);
    EXPECT_FALSE(plan.C_PreviewDirect->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A plan generated, then generated again with an en-route chart whose legs link in a circle (as
// a damaged chart file may bring it): the failure leaves the plan generated before whole, so
// the plan page, its rows and the preview all still show that plan.
TEST_F(GenerationPointer, AFailureAfterAGoodPlanKeepsThatPlanOnShowAndInThePreview) {
    FAdventure& plan = NewPlan();
    std::string missing;
    ASSERT_TRUE(plansteps::GenerateDemoPlan(plan, &missing)) << missing;
    ASSERT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kFp);
    PlanState& plans = PlanOf(main->State());
    const std::vector<std::string> shown = GridTexts(*plan.G_FP);
    const int rows = plan.G_FP->rowCount();
    ASSERT_GT(rows, 0);
    ASSERT_EQ(plans.PlanWaypoints.size(), static_cast<size_t>(rows));
    const PreviewSeen good = PreviewTheFlightplan(plan);
    ASSERT_EQ(good.rows, rows);

    Chart& enRoute = plans.RouteCharts[kSlotEnRoute];
    ASSERT_GE(enRoute.Legs.UpperBound(), 2);
    enRoute.Legs[1].NextLeg = {2, 1};
    enRoute.Legs[2].NextLeg = {1, 1};
    plan.TAB_Main->setCurrentIndex(FAdventure::kGenerate);
    plan.C_Generate->click();
    EXPECT_GE(MessageWith("are linked in a circle"), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The pages as they were, over the plan they showed.
    EXPECT_EQ(plan.TAB_Main->currentIndex(), FAdventure::kGenerate);
    EXPECT_TRUE(plan.TAB_Main->isTabVisible(FAdventure::kFp));
    EXPECT_EQ(GridTexts(*plan.G_FP), shown);
    EXPECT_NE(plans.PlanChartGenerated, 0);
    EXPECT_EQ(plans.PlanWaypoints.size(), static_cast<size_t>(rows));
    ASSERT_TRUE(plan.C_PreviewDirect->isEnabled());
    const PreviewSeen after = PreviewTheFlightplan(plan);
    EXPECT_EQ(after.rows, rows);
    EXPECT_TRUE(after.pictured);
    EXPECT_EQ(after.more, good.more);
}

}  // namespace
}  // namespace vp
