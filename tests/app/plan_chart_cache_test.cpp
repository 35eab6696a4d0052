// SPDX-License-Identifier: GPL-3.0-or-later
// The map keeps the stored charts it drew for the open plan; leaving the plan forgets them, so a
// chart changed meanwhile is read again for the next plan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

#include "flightplan/ui/chart_drawing.h"
#include "flightplan/ui/routes_page.h"
#include "tests/app/demo_plan_program.h"

namespace vp {
namespace {

class PlanChartCache : public testing::DemoPlanProgram {};

TEST_F(PlanChartCache, LeavingThePlanForgetsTheChartsTheMapDrewForIt) {
    ASSERT_TRUE(NewPlanWithChart());
    // "Preview ATC" on the Routes page draws the charts the controller may give at each end.
    QCheckBox* atc = wiring->PlanWindow->Routes->CHK_PreviewATCRoutes;
    if (!atc->isChecked()) atc->click();
    ASSERT_TRUE(atc->isChecked());
    // The controller may clear the plane for the demo ILS at the destination: picked from the
    // approach candidates: its box ticked.
    QListWidget* approaches = wiring->PlanWindow->Routes->App.Candidates;
    const auto ils = approaches->findItems("ILS Rwy 26R", Qt::MatchExactly);
    ASSERT_EQ(ils.size(), 1);
    ils[0]->setCheckState(Qt::Checked);
    main->DrawMap();
    QApplication::processEvents();
    ASSERT_GT(wiring->Charts.Cache().Count(), 0) << "the plan's chart was not drawn";
    messages.QueueAnswer(MsgAnswer::No);  // "save changes?"
    wiring->PlanWindow->C_Exit_Click();
    EXPECT_FALSE(wiring->PlanWindow->isVisible());
    EXPECT_EQ(wiring->Charts.Cache().Count(), 0);
}

}  // namespace
}  // namespace vp
