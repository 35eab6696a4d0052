// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/simulators.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "tests/core/start/start_fixture.h"

namespace vp {
namespace {

using testing::kCfsKey;
using testing::kFs2000Key;
using testing::kFs95Key;
using testing::kFs98Key;
using Simulators = testing::StartFixture;

// Checks how installed simulators are found from registry entries and how one of them is chosen.
// DetectSimulators fills SimulatorTable, where 1 to 4 are Flight Simulator 95, Combat Flight
// Simulator, Flight Simulator 98 and Flight Simulator 2000, and 0 stands for none. From the table
// and the PreferredSimIndex setting it derives PreferredSimulator, SimulatorFolder and
// SceneryFolder. FindExternalPlanners then works on the same state to fill the planner folders.
// The registry is held in memory, so the tests do not depend on what the machine has installed.
TEST_F(Simulators, NoneInstalledUsesTheHomeFolder) {
    DetectSimulators(state);
    EXPECT_EQ(state.PreferredSimulator, 0);
    EXPECT_EQ(state.SimulatorTable[0].Name, "No Flight Simulator available");
    EXPECT_EQ(state.SimulatorTable[0].InstallPath, home.str());
    EXPECT_EQ(state.SimulatorFolder, home.str());
    EXPECT_EQ(state.SceneryFolder, home.str() + "\\Scenery");
    // The names are filled in even when nothing is installed, so an empty InstallPath is what
    // marks a missing simulator.
    const char* names[] = {"", "Flight Simulator 95", "Combat Flight Simulator",
                           "Flight Simulator 98", "Flight Simulator 2000"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(state.SimulatorTable[i].Name, names[i]);
        EXPECT_EQ(state.SimulatorTable[i].InstallPath, "");
    }
}

TEST_F(Simulators, Fs98AndFs2000InSeparateFoldersKeepBoth) {
    Register(kFs98Key, "InstalledTo", "C:\\FS98");
    // Flight Simulator 2000 keeps its folder in the value "path", while the other simulators here
    // use "InstalledTo".
    Register(kFs2000Key, "path", "C:\\FS2000");
    DetectSimulators(state);
    EXPECT_EQ(state.SimulatorTable[3].InstallPath, "C:\\FS98");
    EXPECT_EQ(state.SimulatorTable[4].InstallPath, "C:\\FS2000");
    // Without a setting, the installed simulator with the highest number is preferred.
    EXPECT_EQ(state.PreferredSimulator, 4);
    EXPECT_EQ(state.SimulatorFolder, "C:\\FS2000");
    EXPECT_EQ(state.SceneryFolder, "C:\\FS2000\\Scenery");
}

// When two entries name the same folder, the newer simulator keeps it and the older entry is
// emptied, so one folder is not listed twice.
TEST_F(Simulators, Fs2000OverFs98EmptiesTheOlderEntry) {
    Register(kFs98Key, "InstalledTo", "C:\\FS");
    Register(kFs2000Key, "path", "C:\\FS");
    DetectSimulators(state);
    EXPECT_EQ(state.SimulatorTable[3].InstallPath, "");
    EXPECT_EQ(state.SimulatorTable[4].InstallPath, "C:\\FS");
    EXPECT_EQ(state.PreferredSimulator, 4);
}

TEST_F(Simulators, Fs98OverFs95EmptiesTheOlderEntry) {
    Register(kFs95Key, "InstalledTo", "C:\\FS");
    Register(kFs98Key, "InstalledTo", "C:\\FS");
    DetectSimulators(state);
    EXPECT_EQ(state.SimulatorTable[1].InstallPath, "");
    EXPECT_EQ(state.SimulatorTable[3].InstallPath, "C:\\FS");
    EXPECT_EQ(state.PreferredSimulator, 3);
}

// The two folders differ only by a trailing backslash, and that is enough for them to count as
// separate, so neither entry is emptied.
TEST_F(Simulators, FolderComparisonIsExact) {
    Register(kFs98Key, "InstalledTo", "C:\\FS");
    Register(kFs2000Key, "path", "C:\\FS\\");
    DetectSimulators(state);
    EXPECT_EQ(state.SimulatorTable[3].InstallPath, "C:\\FS");
    EXPECT_EQ(state.SimulatorTable[4].InstallPath, "C:\\FS\\");
    // The scenery folder gets exactly one separator.
    EXPECT_EQ(state.SceneryFolder, "C:\\FS\\Scenery");
}

TEST_F(Simulators, PreferredIndexOfMissingSimulatorFallsBackToHighest) {
    Register(kFs95Key, "InstalledTo", "C:\\FS95");
    Register(kFs98Key, "InstalledTo", "C:\\FS98");
    // Index 2 is within the table, but Combat Flight Simulator is not registered. The choice goes
    // to 3, the highest one installed, and not to the nearest lower one, 1.
    IniWriteInt(SettingsFile(), "Various", "PreferredSimIndex", 2);
    DetectSimulators(state);
    EXPECT_EQ(state.PreferredSimulator, 3);
    EXPECT_EQ(state.SimulatorFolder, "C:\\FS98");
}

TEST_F(Simulators, PreferredIndexChoosesAnInstalledSimulator) {
    Register(kCfsKey, "InstalledTo", "C:\\CFS");
    Register(kFs2000Key, "path", "C:\\FS2000");
    // Only 2 and 4 are installed, and these are taken as set. The values 0, 5 and -1 name no
    // simulator, and 1 names one that is not installed, so all four fall back to 4.
    const std::pair<int, int> cases[] = {{2, 2}, {4, 4}, {0, 4}, {5, 4}, {-1, 4}, {1, 4}};
    for (auto [setting, expected] : cases) {
        IniWriteInt(SettingsFile(), "Various", "PreferredSimIndex", setting);
        DetectSimulators(state);
        EXPECT_EQ(state.PreferredSimulator, expected) << "setting " << setting;
    }
}

TEST_F(Simulators, ExternalPlannersFromRegistryAndSimulatorFolders) {
    testing::TempFolder sims;
    // Only the fs98 folder holds ProFlight98, so the search must look beyond the preferred
    // simulator, which is number 4 here.
    sims.MakeFolder("fs98/ProFlight98");
    sims.MakeFolder("fs2000");
    Register(kFs98Key, "InstalledTo", sims.str() + "/fs98");
    Register(kFs2000Key, "path", sims.str() + "/fs2000");
    Register("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EFIS98", "Path",
             "C:\\EFIS98");
    DetectSimulators(state);
    FindExternalPlanners(state);
    EXPECT_EQ(state.EfisFolder, "C:\\EFIS98");
    EXPECT_EQ(state.Fs2000Folder, sims.str() + "/fs2000");
    // The folder is joined with a backslash although the path before it uses slashes, so looking
    // it up on disk has to cope with both.
    EXPECT_EQ(state.ProFlightFolder, sims.str() + "/fs98\\ProFlight98");

    // The setting wins over the folder found.
    IniWriteString(SettingsFile(), "Path", "ProFlight", "D:\\PF");
    FindExternalPlanners(state);
    EXPECT_EQ(state.ProFlightFolder, "D:\\PF");
}

TEST_F(Simulators, NoPlannersGiveEmptyFolders) {
    FindExternalPlanners(state);
    EXPECT_EQ(state.EfisFolder, "");
    EXPECT_EQ(state.Fs2000Folder, "");
    EXPECT_EQ(state.ProFlightFolder, "");
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
