// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/plan_window_rules.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(PlanWindowRules, CaptionNamesSavedPlansOnly) {
    FlightPlan plan;
    plan.Header.Name = "Zurich Munich";
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: (New)");
    plan.Header.FileNumber = -1;
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: (New)");
    plan.Header.FileNumber = 1;
    EXPECT_EQ(FlightPlanCaption(plan), "Flightplan: Zurich Munich");
}

TEST(PlanWindowRules, ButtonsNeedBothAirports) {
    const struct {
        const char* dep;
        const char* dest;
        bool enabled;
    } cases[] = {
        {"", "", false}, {"Zurich", "", false}, {"", "Munich", false}, {"Zurich", "Munich", true}};
    for (const auto& c : cases) {
        FlightPlan plan;
        plan.Route.Departure.Name = c.dep;
        plan.Route.Destination.Name = c.dest;
        EXPECT_EQ(PlanButtonsEnabled(plan), c.enabled) << c.dep << "|" << c.dest;
    }
}

}  // namespace
}  // namespace vp
