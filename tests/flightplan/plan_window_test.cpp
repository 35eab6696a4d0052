// SPDX-License-Identifier: GPL-3.0-or-later
// The flight-plan window from the main window's menus: loaded hidden, New Flightplan opens a
// new plan with the plan commands disabled, Cancel leaves it, generation fills the grid.
#include "flightplan/ui/plan_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "flightplan/main_plan_state.h"
#include "flightplan/plan_row_texts.h"
#include "flightplan/plan_state.h"
#include "flightplan/ui/calculator_tab.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

class PlanWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        main = std::make_unique<Main>(home.str());
        window = &InstallFlightPlanWindow(*main);
        ASSERT_TRUE(main->FormLoad());
    }
    void TearDown() override {
        main.reset();
        ClearProgramEndRequest();
    }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    std::unique_ptr<Main> main;
    FAdventure* window = nullptr;
};

TEST_F(PlanWindow, LoadedHiddenWithTheCalculatorOnTheAirplanePage) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flight Planner");
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kGenerate);
    EXPECT_EQ(window->TB_AP->widget(0), static_cast<QWidget*>(window->Calculator));
    EXPECT_FALSE(window->TAB_Main->isTabVisible(FAdventure::kCopilot));
    EXPECT_EQ(window->TAB_Main->tabText(FAdventure::kFp), "&FP");
}

TEST_F(PlanWindow, NewFlightplanShowsANewPlanWithThePlanCommandsDisabled) {
    main->RunMenuItem("MnuFileNewAdv");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Flightplan: (New)");
    for (QPushButton* b : {window->C_Exit, window->C_Save, window->C_SaveAs, window->C_Generate,
                           window->C_GenerateMain})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(window->C_Cancel->isEnabled());
    EXPECT_FALSE(window->C_PreviewDirect->isEnabled());
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kRoutes);
    EXPECT_FALSE(window->TAB_Main->isTabVisible(FAdventure::kFp));
    EXPECT_TRUE(main->State().Conditions.PlanShown);

    window->C_Cancel->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(main->State().Conditions.PlanShown);
    EXPECT_EQ(window->TAB_Main->currentIndex(), FAdventure::kGenerate);
}

TEST_F(PlanWindow, BothAirportsEnableThePlanCommands) {
    main->RunMenuItem("MnuFileNewAdv");
    FlightPlan& plan = PlanOf(main->State()).CurrentPlan;
    plan.Route.Departure.Name = "Zurich";
    plan.Route.Destination.Name = "Munich";
    window->EnablePlanButtons();
    for (QPushButton* b : {window->C_Exit, window->C_Save, window->C_SaveAs, window->C_Generate,
                           window->C_GenerateMain})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(PlanWindow, GenerationHookFillsTheGridAndTotals) {
    PlanState& plans = PlanOf(main->State());
    plans.PlanWaypoints.resize(2);
    plans.PlanWaypoints[0].Ident = "LSZH";
    plans.PlanWaypoints[0].RemainingNm = 154.6f;
    plans.PlanWaypoints[0].LegTimeToDest = 95 * 60;
    plans.PlanWaypoints[0].FuelToDest = 2345;
    plans.PlanWaypoints[1].Ident = "ZUE";
    plans.PlanWaypoints[1].MagInCourse = 45;
    plans.PlanWaypoints[1].LegNm = 12;
    plans.PlanWaypoints[1].Lon = 8.75f;
    plans.PlanWaypoints[1].Lat = 47.6f;
    ASSERT_TRUE(plans.Hooks.FillGrid);
    plans.Hooks.FillGrid(plans);
    ASSERT_EQ(window->G_FP->rowCount(), 2);
    EXPECT_EQ(window->G_FP->horizontalHeaderItem(0)->text(), "ID");
    EXPECT_EQ(window->G_FP->item(0, 0)->text(), "LSZH");
    EXPECT_EQ(window->G_FP->item(0, 1)->text(), "");
    EXPECT_EQ(window->G_FP->item(1, 1)->text(), QString::fromLatin1("045\xB0"));
    EXPECT_EQ(window->G_FP->item(1, 2)->text(), "12 NM");
    EXPECT_EQ(window->T_FpDist->text(), "155 NM");
    EXPECT_EQ(window->T_FpETA->text(), "01:35");
    EXPECT_EQ(window->T_FpFuel->text(), "2345 lb");

    window->G_FP_DblClick(0);  // header: nothing
    window->G_FP_DblClick(3);  // beyond the rows: nothing
    EXPECT_NE(main->State().View.MapCentreLon, 8.75f);
    window->G_FP_DblClick(2);
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLon, 8.75f);
    EXPECT_FLOAT_EQ(main->State().View.MapCentreLat, 47.6f);
}

}  // namespace
}  // namespace vp
