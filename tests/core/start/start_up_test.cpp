// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start/start_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "tests/core/start/start_fixture.h"

namespace vp {
namespace {

using StartUp = testing::StartFixture;

// Hooks that record the order in which the start calls them.
StartUpHooks RecordingHooks(std::vector<std::string>& calls) {
    StartUpHooks h;
    // The name is copied into the hook but calls is held by reference, so the vector must outlive
    // the hooks.
    auto rec = [&calls](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    h.FillScaleCombo = rec("ScaleCombo");
    h.BuildPlaneSymbol = rec("PlaneSymbol");
    // The two flags are written as digits, map first: map on and grid off gives "ViewChecks 10".
    h.SetViewMenuChecks = [&calls](bool map, bool grid) {
        calls.push_back(std::string("ViewChecks ") + (map ? "1" : "0") + (grid ? "1" : "0"));
    };
    h.SetMapBackground = [&calls](int32_t c) {
        calls.push_back("Background " + std::to_string(c));
    };
    h.LoadFlightPlanWindow = rec("FlightPlanWindow");
    return h;
}

TEST_F(StartUp, RunsEveryStepInOrderAndSetsTheStartValues) {
    testing::TempFolder sim;
    Register(testing::kFs2000Key, "path", sim.str());
    // Both values differ from their defaults and come back through the hooks as "ViewChecks 10"
    // and "Background 255". This shows that the settings are loaded before the hooks run.
    IniWriteInt(SettingsFile(), "Views", "MapGrid", 0);
    IniWriteInt(SettingsFile(), "Colors", "MapBackGround", 255);

    std::vector<std::string> calls;
    // The folder is passed in quotation marks, and HomeFolder below must come out without them.
    ASSERT_TRUE(StartUpInit(state, "\"" + home.str() + "\"", RecordingHooks(calls)));
    const std::vector<std::string> expected = {"ViewChecks 10", "Background 255",
                                               "FlightPlanWindow", "ScaleCombo", "PlaneSymbol"};
    EXPECT_EQ(calls, expected);

    EXPECT_EQ(state.NewLine, "\r\n");
    EXPECT_EQ(state.HomeFolder, home.str());
    // The current folder is reported with symbolic links resolved, so the home path is made
    // canonical before the two are compared.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(home.path()));
    EXPECT_EQ(state.PreferredSimulator, 4);
    EXPECT_EQ(state.SimulatorFolder, sim.str());
    EXPECT_EQ(state.Fs2000Folder, sim.str());
    // This default is 1 only for simulator 4, so the simulators must be detected before the flight
    // planner settings are loaded.
    EXPECT_EQ(state.Settings.FlightPlanner.DefWeatherType, 1);
    EXPECT_EQ(state.ChartKindNames[3], "En Route");
    EXPECT_EQ(state.ComTypeName[0], "null");
    EXPECT_EQ(state.ComTypeName[11], "FlightService");
    EXPECT_EQ(state.ComTypeName[12], "AWOS");
    EXPECT_EQ(state.FmsFolderName, "FMS");
    EXPECT_EQ(state.PopUpPosition[0], -1000.0f);
    EXPECT_EQ(state.MapView.ZoomFactor, 1.0);
    EXPECT_EQ(state.MapView.DetailThresholds[4], 1000.0f);
    EXPECT_EQ(state.MapView.WorldWest, -179.95);
    EXPECT_EQ(state.Chart.ChartTurnRadius, 2222.2222f);
    EXPECT_EQ(state.Settings.Views.MapGrid, 0);
    EXPECT_TRUE(messages.shown().empty());
    // The start reads; it writes nothing.
    EXPECT_EQ(IniReadString(SettingsFile(), "Various", "PreferredSimIndex", "none"), "none");
}

// The folder given has no executable in it. The start then shows one message, asks for the program
// to end and returns false, before a hook has run or a settings file has appeared.
TEST_F(StartUp, FatalHomeFolderStopsBeforeAnyOtherStep) {
    testing::TempFolder empty;
    std::vector<std::string> calls;
    EXPECT_FALSE(StartUpInit(state, empty.str(), RecordingHooks(calls)));
    EXPECT_TRUE(ProgramEndRequested());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "Vantroplanner.ini"));
}

// With no hook set, the start must pass over each one and still finish. The folder comes without
// quotation marks here, which is accepted too.
TEST_F(StartUp, EmptyHooksAreSkipped) {
    EXPECT_TRUE(StartUpInit(state, home.str(), StartUpHooks{}));
    EXPECT_EQ(state.PreferredSimulator, 0);
    EXPECT_EQ(state.SceneryFolder, home.str() + "\\Scenery");
}

}  // namespace
}  // namespace vp
