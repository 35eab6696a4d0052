// SPDX-License-Identifier: GPL-3.0-or-later
// Generate in the flight-plan window as the program wires it: the hourglass shows from the first
// step of the generation to the last (a message the generation shows on the way waits under the
// default pointer) and is gone afterwards; a generation that fails leaves the window's pages as
// they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "flightplan/fms_export.h"
#include "flightplan/main_plan_state.h"
#include "platform/message_service.h"
#include "platform/ui/busy_pointer.h"
#include "tests/app/demo_plan_program.h"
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

}  // namespace
}  // namespace vp
