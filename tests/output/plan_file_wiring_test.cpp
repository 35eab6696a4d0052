// SPDX-License-Identifier: GPL-3.0-or-later
// What the plan-file writers get from the export page's boxes and the run's settings.
#include "output/ui/plan_file_wiring.h"

#include <gtest/gtest.h>

#include "core/start/settings_file.h"
#include "mainwindow/shell/main_state.h"
#include "platform/ini_file.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// The boxes are passed in a fixed order: own file name, FS2000 folder, EFIS folder, ProFlight
// folder. Four different texts make a swapped pair show up, and none of the folders has to exist.
TEST(PlanFileWiring, TargetsComeFromTheBoxesAndTheSettings) {
    testing::TempFolder home;
    MainState state;
    state.Core.HomeFolder = home.str();
    state.Core.Settings.FlightPlanner.PROFLTEarlyTurn = 1;
    state.Core.Settings.FlightPlanner.PROFLTATCTime = 12;
    state.Core.Settings.Various.ShowAptNamesType = 1;
    // This value reaches the targets through the settings file and not through the state, so it
    // must be written before the targets are built. The 11 in the key is the index asked for at
    // the end.
    IniWriteString(SettingsFilePath(state.Core), "ATCComs", "ATCComDef11", "124.35");
    const PlanFileTargets t =
        PlanFileTargetsOf(state, {"Zurich to Munich [A]", "F:\\Pilots", "E:\\FlightPlans", "P"});
    EXPECT_EQ(t.OwnFileName, "Zurich to Munich [A]");
    EXPECT_EQ(t.Fs2000Folder, "F:\\Pilots");
    EXPECT_EQ(t.EfisFolder, "E:\\FlightPlans");
    EXPECT_EQ(t.ProFlightFolder, "P");
    EXPECT_EQ(t.HomeFolder, home.str());
    EXPECT_EQ(t.EarlyTurn, 1);
    EXPECT_FLOAT_EQ(t.AtcLeadSeconds, 12);
    EXPECT_TRUE(t.IcaoFirst);
    EXPECT_FLOAT_EQ(DefaultAtcFrequency(11, t.AtcDefaults), 124.35f);
}

}  // namespace
}  // namespace vp
