// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/weather_loader.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/wx_file.h"

namespace vp {
namespace {

using fixtures::HandReport;

// Runs the weather loader against a simulator folder built on disk and checks what it leaves in
// WeatherState. A test writes its station and Pilots files, points a CoreState at the folder
// through Installed, calls LoadSimulatorWeather and then compares the tables and the messages
// shown. StationPositions counts these three stations from 0, while the file, name and report
// lists keep slot 0 as an empty entry. A 0 in StationWxIndex therefore means that the station has
// no report.
const std::vector<fixtures::FixtureStation> kStations = {{"EDDF", "Frankfurt", 50.03f, 8.57f, 111},
                                                         {"LOWW", "Wien", 48.11f, 16.57f, 183},
                                                         {"LSZH", "Zurich", 47.46f, 8.55f, 432}};

// The wind is the same in each report, so station and pressure alone tell them apart. A station of
// -1 makes a report that matches no entry of the station table.
HandReport ReportFor(int32_t station, float qnh) {
    HandReport r;
    r.StationIndex = station;
    r.Winds = {{0, 5, 0, 90}};
    r.Qnh = qnh;
    return r;
}

// Only the chosen simulator gets an install path; the other table entries stay as CoreState makes
// them. The number is used directly as an index, so it must lie inside SimulatorTable.
CoreState Installed(const std::filesystem::path& sim, int32_t simulator) {
    CoreState core;
    core.PreferredSimulator = simulator;
    core.SimulatorTable[simulator].InstallPath = sim.string();
    return core;
}

class WeatherLoader : public ::testing::Test {
  protected:
    testing::TempFolder sim;
    // Messages add up over a whole test, so a later count includes those of earlier calls.
    ScopedScriptedMessages messages;
    // Kept between loads of one test, so a second load has to replace what the first one left.
    WeatherState state;
};

TEST_F(WeatherLoader, Fs2000LoadsTheNewestOrTheDefaultFile) {
    fixtures::WriteStationFiles(sim.path(), kStations);
    fixtures::WritePilotsFile(sim.path(), "Old.WX", fixtures::WxBytes({ReportFor(1, 990)}), 1000);
    // The last argument is the file's age mark: 2000 beats the 1000 of Old.WX, so this file is
    // chosen while no default is set.
    fixtures::WritePilotsFile(sim.path(), "New.WX",
                              fixtures::WxBytes({ReportFor(-1, 1000), ReportFor(2, 1020)}), 2000);
    CoreState core = Installed(sim.path(), kSimFs2000);
    ASSERT_TRUE(LoadSimulatorWeather(state, core, 0));
    EXPECT_TRUE(state.Present);
    EXPECT_EQ(state.CurrentWxFileName, "New");
    ASSERT_EQ(state.WeatherFiles.size(), 3u);
    EXPECT_EQ(state.WeatherFiles[1].Name, "New");
    ASSERT_EQ(state.StationPositions.size(), 3u);
    // Names are counted from 1 and positions from 0: Wien is position 1 but name 2.
    EXPECT_EQ(state.StationNameIndex, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(state.StationNames[2].Name, "Wien");
    ASSERT_EQ(state.WxStations.size(), 3u);
    // Report 1 has station -1 and is linked to nothing; report 2 belongs to station 2, which gives
    // 0, 0, 2.
    EXPECT_EQ(state.StationWxIndex, (std::vector<int32_t>{0, 0, 2}));
    EXPECT_EQ(state.SelectedWxStation, 0);
    EXPECT_TRUE(messages.shown().empty());

    // A default file, named without its extension, wins over a newer one. Its single report is for
    // station 1, so the links become 0, 1, 0.
    core.Settings.FlightPlanner.DefaultWxFiles[kSimFs2000] = "Old";
    ASSERT_TRUE(LoadSimulatorWeather(state, core, 0));
    EXPECT_EQ(state.CurrentWxFileName, "Old");
    EXPECT_EQ(state.StationWxIndex, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(WeatherLoader, Fs2000WithoutWeatherFilesHasNoWeather) {
    fixtures::WriteStationFiles(sim.path(), kStations);
    ASSERT_FALSE(LoadSimulatorWeather(state, Installed(sim.path(), kSimFs2000), 0));
    EXPECT_FALSE(state.Present);
    EXPECT_EQ(state.WxStations.size(), 1u);
    // The stations are still read when there is no weather file; only their links to reports stay
    // at 0.
    EXPECT_EQ(state.StationPositions.size(), 3u);
    EXPECT_EQ(state.StationWxIndex, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(WeatherLoader, MissingStationFileIsReportedAndTheWeatherAbsent) {
    fixtures::WritePilotsFile(sim.path(), "New.WX", fixtures::WxBytes({ReportFor(1, 990)}), 1);
    // Five leftover reports show that a failed load cuts the list back to slot 0 instead of
    // keeping old weather.
    state.WxStations.resize(5);
    ASSERT_FALSE(LoadSimulatorWeather(state, Installed(sim.path(), kSimFs2000), 0));
    EXPECT_EQ(state.WxStations.size(), 1u);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find("ICAO POS.BIN"), std::string::npos);
}

TEST_F(WeatherLoader, Fs98ReadsTheNewestSituation) {
    std::array<std::array<int16_t, 47>, 3> blocks{};
    // 1013 * 16 is 16208, which still fits in an int16_t.
    for (auto& b : blocks) b[22] = 1013 * 16;
    fixtures::HandBytes stn;
    fixtures::HandArea dep, dest;
    dep.Name = "Departure";
    dest.Flag = 0;
    fixtures::AppendChunk(stn, 126, fixtures::WeatherChunkData(dep, dest, blocks));
    fixtures::WritePilotsFile(sim.path(), "Trip.STN", stn.Bytes(), 5000);
    // An empty file that is older than Trip.STN: it must be listed but not chosen. Its lower-case
    // extension counts too, so WeatherFiles holds slot 0 and two files.
    fixtures::WritePilotsFile(sim.path(), "Older.stn", {}, 10);
    ASSERT_TRUE(LoadSimulatorWeather(state, Installed(sim.path(), kSimFs98), ReportTime(1, 2, 3)));
    EXPECT_EQ(state.CurrentWxFileName, "Trip");
    ASSERT_EQ(state.WxStations.size(), 4u);
    EXPECT_EQ(state.StationPositions.size(), 3u);
    EXPECT_EQ(state.StationNames[1].Name, "Departure");
    EXPECT_EQ(state.StationNames[2].Name, "unknown");
    // The time passed to the load ends up on the reports.
    EXPECT_EQ(state.WxStations[3].Time, ReportTime(1, 2, 3));
    EXPECT_EQ(state.WeatherFiles.size(), 3u);
}

TEST_F(WeatherLoader, RefusedFilesChangeNothing) {
    fixtures::HandBytes stn;
    fixtures::AppendChunk(stn, 126, std::vector<uint8_t>(100, 0));  // far too short
    fixtures::WritePilotsFile(sim.path(), "Broken.STN", stn.Bytes(), 5000);
    state.WxStations.resize(4);
    state.WxStations[1].Qnh = 1234;
    state.CurrentWxFileName = "Before";
    state.Present = true;
    // True although the file is refused: the weather loaded earlier stays in place and is still
    // present.
    EXPECT_TRUE(LoadSimulatorWeather(state, Installed(sim.path(), kSimFs98), 0));
    EXPECT_FLOAT_EQ(state.WxStations[1].Qnh, 1234);
    EXPECT_EQ(state.CurrentWxFileName, "Before");
    ASSERT_EQ(messages.shown().size(), 1u);

    std::vector<WxStation> reports(3);
    std::string current = "Before";
    // Called directly, the reader reports failure by its result and leaves both output arguments
    // as they were.
    EXPECT_FALSE(ReadWxFile(sim.path() / "Pilots" / "Missing.WX", "Missing", reports, current));
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(current, "Before");
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(WeatherLoader, SimulatorsWithoutWeather) {
    fixtures::WriteStationFiles(sim.path(), kStations);
    // Sizes no load would give here, so falling back to 1 proves that the tables were reset.
    state.WxStations.resize(4);
    state.StationPositions.resize(7);
    for (int32_t simulator : {0, 1, 2}) {
        CoreState core = Installed(sim.path(), simulator);
        EXPECT_FALSE(LoadSimulatorWeather(state, core, 0)) << simulator;
        EXPECT_EQ(state.WxStations.size(), 1u);
        EXPECT_EQ(state.StationPositions.size(), 1u);
        EXPECT_EQ(state.WeatherFiles.size(), 1u);
    }
    // A simulator that could have weather, but without an install path.
    CoreState notInstalled;
    notInstalled.PreferredSimulator = kSimFs98;
    EXPECT_FALSE(LoadSimulatorWeather(state, notInstalled, 0));
}

}  // namespace
}  // namespace vp
