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

class PlanChartCache : public testing::DemoPlanProgram {
  protected:
    // New plan LSZH - EDDM with "Preview ATC" on and the demo ILS at the destination ticked
    // among the approach candidates, the charts the controller may give: the map draws it.
    void DrawTheIlsTheControllerMayGive() {
        ASSERT_TRUE(NewPlanWithChart());
        QCheckBox* atc = wiring->PlanWindow->Routes->CHK_PreviewATCRoutes;
        if (!atc->isChecked()) atc->click();
        ASSERT_TRUE(atc->isChecked());
        QListWidget* approaches = wiring->PlanWindow->Routes->App.Candidates;
        const auto ils = approaches->findItems("ILS Rwy 26R", Qt::MatchExactly);
        ASSERT_EQ(ils.size(), 1);
        ils[0]->setCheckState(Qt::Checked);
        main->DrawMap();
        QApplication::processEvents();
        ASSERT_TRUE(Cached("ILS Rwy 26R")) << "the plan's chart was not drawn";
    }
    // Whether the cache holds the chart of that name (its slots count from 1).
    bool Cached(const std::string& name) {
        const ChartCache& cache = wiring->Charts.Cache();
        for (int32_t slot = 1; slot <= cache.Count(); ++slot)
            if (cache.At(slot).Header.Name == name) return true;
        return false;
    }
};

TEST_F(PlanChartCache, LeavingThePlanForgetsTheChartsTheMapDrewForIt) {
    ASSERT_NO_FATAL_FAILURE(DrawTheIlsTheControllerMayGive());
    messages.QueueAnswer(MsgAnswer::No);  // "save changes?"
    wiring->PlanWindow->C_Exit_Click();
    EXPECT_FALSE(wiring->PlanWindow->isVisible());
    EXPECT_EQ(wiring->Charts.Cache().Count(), 0);
}

}  // namespace
}  // namespace vp
