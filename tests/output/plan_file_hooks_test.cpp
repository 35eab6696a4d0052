// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plan_file_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plan_file_scene.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

TEST(PlanFileWriters, GenerationHooksWriteTheFilesAndTheExport) {
    PlanFileScene s;
    PlanState state;
    state.CurrentPlan = s.F.Plan;
    state.PlanChart = s.F.PlanChart;
    state.PlanWaypoints = s.F.Rows;
    state.PlanNavaids = s.F.Navaids;
    int asked = 0;
    InstallPlanFileHooks(
        state.Hooks,
        [&] {
            ++asked;
            return s.T;
        },
        nullptr);
    state.Hooks.WriteExternalPlans(state);
    state.Hooks.WriteFmsExport(state);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(fs::exists(s.Home.path() / "FlightPlans" / "LSZHEDDM.ovp"));
    EXPECT_TRUE(fs::exists(s.Home.path() / "Pilots" / "LSZHEDDM.PLN"));
    EXPECT_TRUE(fs::exists(s.Home.path() / "FMS" / "F0000000.dbf"));
    // EFIS and ProFlight have no folder in this scene: each reports, the export still comes.
    EXPECT_EQ(s.Messages.shown().size(), 2u);
}

}  // namespace
}  // namespace vp
