// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator weather in the main window: the start's loader and the Weather menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "mainwindow/shell/main_commands.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/ui/simulator_weather.h"

namespace vp {
namespace {

// Checks how loading the simulator weather steers the main window and what the Weather menu's
// commands do to the loaded state and to the disk. The fixture writes a home folder and a
// simulator folder with one report, for Wien. Each test then builds Main, attaches
// SimulatorWeather and calls FormLoad, which loads that report before a menu item is run by its
// name. Results are read from the weather state, the actions and buttons, the messages and the
// Pilots folder. These are the items that are enabled and disabled together with the weather.
const char* const kWeatherItems[] = {"MnuExtrasWeather",           "MnuViewShowWX",
                                     "MnuExtrasWeatherWIndsAloft", "MnuExtrasWeatherFillMissing",
                                     "MnuExtrasWeatherWrite",      "mnuExtrasWeatherMain"};

class WeatherMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        // The request outlives a single test, so it is cleared both before and after each one.
        ClearProgramEndRequest();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running on a half-written
        // installation.
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        fixtures::WriteStationFiles(sim.path(), {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                                 {"LOWW", "Wien", 48.11f, 16.57f, 183},
                                                 {"LSZH", "Zurich", 47.46f, 8.55f, 432}});
        fixtures::HandReport report;
        // Station 1 is Wien, as stations count from 0 in the order written above.
        report.StationIndex = 1;
        report.Winds = {{0, 12, 0, 240}};
        report.Qnh = 1008;
        fixtures::WritePilotsFile(sim.path(), "Today.WX", fixtures::WxBytes({report}), 1000);
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // The action is used without a null check, so the name must be one the menu bar knows.
    bool Enabled(Main& m, const char* item) { return m.Menus().Action(item)->isEnabled(); }
    bool Checked(Main& m, const char* item) { return m.Menus().Action(item)->isChecked(); }

    testing::TempFolder home;
    testing::TempFolder sim;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    // Declared last and so destroyed first, while both temporary folders still exist.
    testing::CurrentFolderGuard folderGuard;
};

TEST_F(WeatherMenu, StartLoadsTheWeatherAndEnablesItsCommands) {
    Main main(home.str());
    SimulatorWeather weather(main);
    ASSERT_TRUE(main.FormLoad());
    EXPECT_EQ(weather.State().CurrentWxFileName, "Today");
    // Slot 0, which holds no report, and the one from Today.WX.
    EXPECT_EQ(weather.State().WxStations.size(), 2u);
    EXPECT_TRUE(main.State().Conditions.WeatherLoaded);
    for (const char* item : kWeatherItems) EXPECT_TRUE(Enabled(main, item)) << item;
    EXPECT_TRUE(main.Toolbar().Button("ShowWX")->isEnabled());
}

TEST_F(WeatherMenu, LosingTheWeatherSwitchesTheWeatherMapOff) {
    Main main(home.str());
    SimulatorWeather weather(main);
    int closed = 0;
    std::vector<bool> transfers;
    // Both callbacks are set before FormLoad, so the start's own load is recorded as well: it
    // enables the transfer buttons, and the later failed load disables them, giving true, false.
    weather.SetForecastsWindowCloser([&] { ++closed; });
    weather.SetTransferButtonsEnabler([&](bool on) { transfers.push_back(on); });
    ASSERT_TRUE(main.FormLoad());
    main.RunMenuItem("MnuViewShowWX");
    ASSERT_TRUE(Checked(main, "MnuViewShowWX"));
    // This is the only weather file, so the next load finds none and has to undo what the first
    // one enabled.
    std::filesystem::remove(sim.path() / "Pilots" / "Today.WX");
    EXPECT_FALSE(weather.Load());
    EXPECT_FALSE(Checked(main, "MnuViewShowWX"));
    EXPECT_FALSE(main.Toolbar().Button("ShowWX")->isChecked());
    for (const char* item : kWeatherItems) EXPECT_FALSE(Enabled(main, item)) << item;
    EXPECT_FALSE(main.Toolbar().Button("ShowWX")->isEnabled());
    // The start's successful load must not close the forecasts window; only the loss of the
    // weather does.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(transfers, (std::vector<bool>{true, false}));
}

TEST_F(WeatherMenu, FillGivesEveryStationAReport) {
    Main main(home.str());
    SimulatorWeather weather(main);
    ASSERT_TRUE(main.FormLoad());
    main.RunMenuItem("MnuExtrasWeatherFillMissing");
    EXPECT_EQ(main.StatusPanel(4)->text().toStdString(), "All weather station filled !");
    // Wien keeps report 1 and Zurich gets a new report 2, while entry 0 stays at 0. With 1008 as
    // the only pressure to start from, the new report has 1008 too.
    EXPECT_EQ(weather.State().StationWxIndex, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(weather.State().WxStations[2].Qnh, 1008);
}

TEST_F(WeatherMenu, WindsAloftGiveFourLayers) {
    Main main(home.str());
    SimulatorWeather weather(main);
    ASSERT_TRUE(main.FormLoad());
    main.RunMenuItem("MnuExtrasWeatherWIndsAloft");
    // Slot 0 is unused, so four layers make a size of 5.
    EXPECT_EQ(weather.State().WxStations[1].Winds.size(), 5u);
}

TEST_F(WeatherMenu, WriteNamesTheFileItWrote) {
    Main main(home.str());
    SimulatorWeather weather(main);
    ASSERT_TRUE(main.FormLoad());
    // Set after the start, so the name has to be read when the command runs.
    main.Core().Settings.FlightPlanner.WxOutputName = "Tonight";
    main.RunMenuItem("MnuExtrasWeatherWrite");
    EXPECT_TRUE(std::filesystem::exists(sim.path() / "Pilots" / "Tonight.WX"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, WeatherWrittenMessage("Tonight"));
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
}

TEST_F(WeatherMenu, AFailedWriteKeepsTheOldFileAndSaysSo) {
    // VPWeather is the name written to when no output name has been set.
    const auto old = sim.Write("Pilots/VPWeather.WX", "old weather");
    // A folder where the temporary file would go: the write fails even for the superuser.
    sim.MakeFolder("Pilots/VPWeather.WX.tmp/busy");
    Main main(home.str());
    SimulatorWeather weather(main);
    ASSERT_TRUE(main.FormLoad());
    // Drops whatever the start reported, for instance about the unreadable old file, so that the
    // count below covers the write alone.
    messages.Clear();
    main.RunMenuItem("MnuExtrasWeatherWrite");
    // The new weather goes to the temporary name first, so a failure there leaves the previous
    // file untouched.
    EXPECT_EQ(testing::ReadText(old), "old weather");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages.shown()[0].text.find("Weather has been written"), std::string::npos);
}

}  // namespace
}  // namespace vp
