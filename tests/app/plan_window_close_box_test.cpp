// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window closed by its title bar (the window manager's close request, the same
// QCloseEvent as QWidget::close()): the plan is left as the program's own closing leaves it.
// With Exit enabled the save question comes: Cancel keeps the window and the plan, No leaves the
// plan unsaved, Yes saves it through Save As; with Exit disabled the window leaves as its Cancel.
// Left, the window is hidden, the route is gone, New and Open Flightplan are enabled again and
// the window opens again; the program's end then asks nothing more.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

constexpr const char* kSaveQuestion = "Do you want to save the changes to this flightplan ?";

class PlanWindowCloseBox : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoPlanProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        plan = wiring->PlanWindow;
    }
    bool Enabled(const char* item) { return main->Menus().Action(item)->isEnabled(); }
    PlanState& Plans() { return PlanOf(main->State()); }
    // The plan window's close request, answered by the save question with answer (when asked).
    void CloseByTitleBar(MsgAnswer answer) {
        messages.Clear();
        messages.QueueAnswer(answer);
        plan->close();
        QApplication::processEvents();
    }
    int Questions() const {
        int n = 0;
        for (const auto& m : messages.shown()) n += m.text == kSaveQuestion ? 1 : 0;
        return n;
    }
    // The state of a plan left: nothing of it on the map, the menus back, the window gone.
    void ExpectPlanLeft() {
        EXPECT_FALSE(plan->isVisible());
        EXPECT_TRUE(Enabled("MnuFileNewAdv"));
        EXPECT_TRUE(Enabled("MnuFileOpenAdv"));
        EXPECT_TRUE(Plans().CurrentPlan.Route.Departure.Name.empty());
        EXPECT_TRUE(Plans().CurrentPlan.Route.Destination.Name.empty());
        EXPECT_TRUE(Plans().PlanChart.DepAirport.Name.empty());
        EXPECT_TRUE(Plans().PlanWaypoints.empty());
        // The window comes back with a new plan.
        main->RunMenuItem("MnuFileNewAdv");
        QApplication::processEvents();
        EXPECT_TRUE(plan->isVisible());
        EXPECT_EQ(plan->windowTitle(), "Flightplan: (New)");
    }
    FAdventure* plan = nullptr;
};

TEST_F(PlanWindowCloseBox, CancelToTheSaveQuestionKeepsThePlanOpen) {
    ASSERT_TRUE(NewPlanWithChart());
    ASSERT_TRUE(plan->C_Exit->isEnabled());
    const std::string departure = Plans().CurrentPlan.Route.Departure.Name;
    ASSERT_FALSE(departure.empty());
    CloseByTitleBar(MsgAnswer::Cancel);
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_FALSE(Enabled("MnuFileNewAdv"));
    EXPECT_FALSE(Enabled("MnuFileOpenAdv"));
    EXPECT_EQ(Plans().CurrentPlan.Route.Departure.Name, departure);

    // The program's end still asks about the plan, and Cancel there keeps the program too.
    messages.Clear();
    messages.QueueAnswer(MsgAnswer::Cancel);
    main->RunMenuItem("MnuFileExit");
    QApplication::processEvents();
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(plan->isVisible());
}

TEST_F(PlanWindowCloseBox, NoLeavesThePlanUnsaved) {
    ASSERT_TRUE(NewPlanWithChart());
    const int32_t stored = main->State().Store.FlightPlanCatalog.UpperBound();
    CloseByTitleBar(MsgAnswer::No);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), stored);
    ExpectPlanLeft();
}

TEST_F(PlanWindowCloseBox, YesSavesThePlanThroughSaveAs) {
    ASSERT_TRUE(NewPlanWithChart());
    const int32_t stored = main->State().Store.FlightPlanCatalog.UpperBound();
    testing::ModalWindowScript saving;
    bool saveAsShown = false;
    saving.onWindow = [&](QWidget& w) {
        saveAsShown = true;
        if (auto* box = w.findChild<QLineEdit*>()) box->setText("Closed By Title Bar");
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "&Save" && b->isVisible() && b->isEnabled()) b->click();
    };
    saving.Start();
    CloseByTitleBar(MsgAnswer::Yes);
    saving.Stop();
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(saveAsShown);
    EXPECT_EQ(main->State().Store.FlightPlanCatalog.UpperBound(), stored + 1);
    ExpectPlanLeft();
}

TEST_F(PlanWindowCloseBox, YesWithSaveAsCancelledKeepsThePlanOpen) {
    ASSERT_TRUE(NewPlanWithChart());
    testing::ModalWindowScript saving;
    saving.onWindow = [](QWidget& w) {
        if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
    };
    saving.Start();
    CloseByTitleBar(MsgAnswer::Yes);
    saving.Stop();
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(plan->isVisible());
    EXPECT_FALSE(Enabled("MnuFileNewAdv"));
}

TEST_F(PlanWindowCloseBox, WithoutExitTheCloseIsCancelWithoutAQuestion) {
    NewPlan();
    ASSERT_TRUE(plan->isVisible());
    ASSERT_FALSE(plan->C_Exit->isEnabled());
    CloseByTitleBar(MsgAnswer::Yes);
    EXPECT_EQ(Questions(), 0);
    ExpectPlanLeft();
}

// The plan left by its close box, the program's end asks nothing more about it.
TEST_F(PlanWindowCloseBox, TheProgramsEndAfterwardsAsksNothing) {
    ASSERT_TRUE(NewPlanWithChart());
    CloseByTitleBar(MsgAnswer::No);
    EXPECT_EQ(Questions(), 1);
    ASSERT_FALSE(plan->isVisible());
    messages.Clear();
    main->RunMenuItem("MnuFileExit");
    QApplication::processEvents();
    EXPECT_EQ(Questions(), 0);
    EXPECT_FALSE(main->isVisible());
}

}  // namespace
}  // namespace vp
