// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/plan_weather.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"
#include "weather/wx_file.h"

namespace vp {
namespace {

// Checks that the weather of a plan's areas lands in the right station reports, in the three fixed
// reports of FS98 and in the station list of FS2000. Plan gives each area its own pressure, 1000
// plus its index, so an expected Qnh names the area it came from. SituationState and Fs2000State
// supply the station tables that FillStationsFromPlan changes. Some tests pass the state on to the
// file writers and look at what reached the disk. Index 0 of the report and station tables is a
// placeholder throughout, so real entries count from 1.
PlanWeatherInput Plan(int areas, double destLon = 10) {
    PlanWeatherInput plan;
    plan.Departure = {"AAAA", "Alpha", 0, 0};
    plan.Destination = {"BBBB", "Bravo", 0, destLon};
    for (int i = 0; i < areas; ++i) {
        AreaWeather a;
        InitAreaWeather(a, 0);
        a.Temperature = 10.0f + i;  // marks the area
        a.Qnh = 1000.0f + i;
        plan.Areas.push_back(a);
    }
    return plan;
}

TEST(PlanWeatherWrite, AreaPositionsAlongTheGreatCircle) {
    const PlanWeatherInput plan = Plan(3);
    float lon = 0, lat = 0;
    // Three areas put index 1 halfway between longitudes 0 and 10, hence 5. Both airports lie on
    // the equator, so the latitude stays 0.
    ASSERT_TRUE(WeatherAreaPosition(lon, lat, plan, 1, nullptr, kSimFs2000));
    EXPECT_NEAR(lon, 5, 1e-3);
    EXPECT_NEAR(lat, 0, 1e-3);
    ASSERT_TRUE(WeatherAreaPosition(lon, lat, plan, 2, nullptr, kSimFs2000));
    EXPECT_FLOAT_EQ(lon, 10);
    PlanWeatherInput noDeparture = plan;
    // An empty name makes the airport count as unset although its coordinates are still there. The
    // first and middle areas need the departure and fail; the last area sits on the destination
    // and still gets a position.
    noDeparture.Departure.Name.clear();
    EXPECT_FALSE(WeatherAreaPosition(lon, lat, noDeparture, 0, nullptr, kSimFs2000));
    EXPECT_FALSE(WeatherAreaPosition(lon, lat, noDeparture, 1, nullptr, kSimFs2000));
    EXPECT_TRUE(WeatherAreaPosition(lon, lat, noDeparture, 2, nullptr, kSimFs2000));
}

WeatherState SituationState() {
    WeatherState state;
    // Report 1 is the global one, marked by station index -1; reports 2 and 3 belong to the
    // departure and destination stations. StationWxIndex is the way back and must agree with it:
    // station 1 has report 2, station 2 has report 3.
    state.WxStations.resize(4);
    state.WxStations[1].StationIndex = -1;
    state.WxStations[2].StationIndex = 1;
    state.WxStations[3].StationIndex = 2;
    state.StationPositions = {{}, {"DEPT"}, {"DEST"}};
    state.StationNames = {{}, {"DEPT", "unknown"}, {"DEST", "unknown"}};
    state.StationNameIndex = {0, 1, 2};
    state.StationWxIndex = {0, 2, 3};
    return state;
}

TEST(PlanWeatherWrite, Fs98PutsAreasIntoTheThreeReports) {
    WeatherState state = SituationState();
    // Area 0 goes to the departure report and area 4 to the destination report. Areas 1, 2 and 3
    // share the global report, each replacing the one before, so 1003 is left.
    ASSERT_EQ(FillStationsFromPlan(Plan(5), state, 0, 4, true, kSimFs98, -1, 0),
              PlanWeatherFill::Done);
    EXPECT_FLOAT_EQ(state.WxStations[1].Qnh, 1003);  // the last middle area wins
    EXPECT_FLOAT_EQ(state.WxStations[2].Qnh, 1000);
    EXPECT_FLOAT_EQ(state.WxStations[3].Qnh, 1004);
    // Only the weather is replaced. The links to the stations have to survive the filling, or the
    // global report could no longer be told from the others.
    EXPECT_EQ(state.WxStations[1].StationIndex, -1);
    EXPECT_EQ(state.WxStations[2].StationIndex, 1);
    // The airports were copied into the departure and destination stations.
    EXPECT_EQ(state.StationPositions[2].Icao, "BBBB");
    EXPECT_FLOAT_EQ(state.StationPositions[2].Lon, 10);
    EXPECT_EQ(state.StationNames[1].Name, "Alpha");
}

TEST(PlanWeatherWrite, SpreadRadius) {
    struct Case {
        double distance;
        int32_t last;
        double expected;
    };
    // The results fit half the distance between neighbouring areas with 555555.5625 as the least
    // value: 3000000 / 1 / 2 = 1500000, but 3000000 / 4 / 2 = 375000 is raised. A last index of 0
    // must not lead to a division.
    for (const Case c : {Case{3000000, 4, 555555.5625}, Case{3000000, 1, 1500000},
                         Case{3000000, 0, 555555.5625}, Case{0, 3, 555555.5625}})
        EXPECT_DOUBLE_EQ(AreaSpreadRadius(c.distance, c.last), c.expected) << c.last;
}

WeatherState Fs2000State() {
    WeatherState state;
    // NEAR, MIDL and DEST lie close to longitudes 0, 5 and 10, where three areas would be; AWAY is
    // out of reach, and HAVE already owns report 1. ZERO sits exactly on the departure to show
    // that index 0 is passed over even there.
    state.StationPositions = {{"ZERO", 0, 0, 0},    {"NEAR", 0.5f, 0.2f, 100},
                              {"MIDL", 0, 5.1f, 0}, {"DEST", -0.3f, 9.8f, 0},
                              {"AWAY", 40, 100, 0}, {"HAVE", 0, 9.9f, 0}};
    state.WxStations.resize(2);
    state.WxStations[1].StationIndex = 5;
    state.WxStations[1].Qnh = 900;
    state.StationWxIndex = {0, 0, 0, 0, 0, 1};
    return state;
}

TEST(PlanWeatherWrite, SpreadWriteAndReadBackGiveTheReportsInMemory) {
    WeatherState state = Fs2000State();
    ASSERT_EQ(FillStationsFromPlan(Plan(3), state, 0, 2, true, kSimFs2000, -1, 0),
              PlanWeatherFill::Done);
    ASSERT_EQ(state.WxStations.size(), 5u);
    // Stations without a report get new ones at the end, in station order: 2, 3 and 4. HAVE keeps
    // its report 1, while ZERO and AWAY stay at 0, which means no report.
    EXPECT_EQ(state.StationWxIndex, (std::vector<int32_t>{0, 2, 3, 4, 0, 1}));
    EXPECT_FLOAT_EQ(state.WxStations[2].Qnh, 1000);
    EXPECT_FLOAT_EQ(state.WxStations[3].Qnh, 1001);
    EXPECT_FLOAT_EQ(state.WxStations[4].Qnh, 1002);
    EXPECT_FLOAT_EQ(state.WxStations[1].Qnh, 1002);  // an existing report is replaced
    // NEAR has an elevation of 100, and the temperature layer of its new report is placed at that
    // height.
    EXPECT_FLOAT_EQ(state.WxStations[2].Temps[1].Altitude, 100);
    for (size_t i = 1; i < state.WxStations.size(); ++i)
        EXPECT_GE(state.WxStations[i].StationIndex, 1);

    testing::TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteWxFile(folder.path() / "Spread.WX", state.WxStations, &error)) << error;
    std::vector<WxStation> back;
    std::string current;
    ASSERT_TRUE(ReadWxFile(folder.path() / "Spread.WX", "Spread", back, current));
    // Whole reports are compared, placeholder included, so a field lost or rounded on the way
    // through the file fails here.
    EXPECT_EQ(back, state.WxStations);
}

TEST(PlanWeatherWrite, OneAreaAndAreasWithoutPositions) {
    WeatherState state = Fs2000State();
    PlanWeatherInput plan = Plan(1);
    ASSERT_EQ(FillStationsFromPlan(plan, state, 0, 0, true, kSimFs2000, -1, 0),
              PlanWeatherFill::Done);
    EXPECT_EQ(state.StationWxIndex[1], 2);  // within the least radius of the departure
    EXPECT_EQ(state.StationWxIndex[4], 0);

    WeatherState other = Fs2000State();
    PlanWeatherInput noDeparture = Plan(3);
    noDeparture.Departure.Name.clear();
    // Areas 0 and 1 cannot be placed without a departure. They are passed over and the call still
    // ends with Done.
    ASSERT_EQ(FillStationsFromPlan(noDeparture, other, 0, 2, true, kSimFs2000, -1, 0),
              PlanWeatherFill::Done);
    // Only the destination has a position: it takes the stations within the least radius.
    for (int p : {2, 3}) EXPECT_FLOAT_EQ(other.WxStations[other.StationWxIndex[p]].Qnh, 1002) << p;
    // At about 111 km to a degree the least radius is some 5 degrees. MIDL is 4.9 degrees from the
    // destination and just inside; NEAR is 9.8 degrees away and gets nothing.
    EXPECT_EQ(other.StationWxIndex[1], 0);
}

TEST(PlanWeatherWrite, OneAreaIntoTheSelectedReport) {
    WeatherState state = Fs2000State();
    ASSERT_EQ(FillStationsFromPlan(Plan(3), state, 1, 1, false, kSimFs2000, 1, 0),
              PlanWeatherFill::Done);
    EXPECT_FLOAT_EQ(state.WxStations[1].Qnh, 1001);
    EXPECT_EQ(state.WxStations[1].StationIndex, 5);
    const auto before = state.WxStations;
    // No selection, the placeholder, and an index past the two reports. Each is refused before
    // anything is changed, as the comparison after the loop shows.
    for (int32_t selected : {-1, 0, 7})
        EXPECT_EQ(FillStationsFromPlan(Plan(3), state, 1, 1, false, kSimFs2000, selected, 0),
                  PlanWeatherFill::NoSelectedReport);
    EXPECT_EQ(state.WxStations, before);
}

TEST(PlanWeatherWrite, ReportShownForAnArea) {
    WeatherState fs98 = SituationState();
    const PlanWeatherInput plan = Plan(4);
    EXPECT_EQ(AreaWeatherReportIndex(plan, 0, fs98, kSimFs98), 2);
    EXPECT_EQ(AreaWeatherReportIndex(plan, 2, fs98, kSimFs98), 1);
    EXPECT_EQ(AreaWeatherReportIndex(plan, 3, fs98, kSimFs98), 3);
    WeatherState fs2000 = Fs2000State();
    // The last area lies at longitude 10, and report 1 belongs to HAVE at 9.9.
    EXPECT_EQ(AreaWeatherReportIndex(plan, 3, fs2000, kSimFs2000), 1);
    PlanWeatherInput unset = plan;
    unset.Destination.Name.clear();
    EXPECT_EQ(AreaWeatherReportIndex(unset, 1, fs2000, kSimFs2000), -1);
    // Only the placeholder is left, while StationWxIndex still leads from HAVE to report 1, so the
    // lookup has to check the range. The result 0 means a placed area without a report; -1 above
    // means an area without a position.
    fs2000.WxStations.resize(1);
    EXPECT_EQ(AreaWeatherReportIndex(plan, 3, fs2000, kSimFs2000), 0);
}

// Only paths are set here. A test that writes has to create sim/Pilots itself first.
CoreState SimulatorAt(const std::filesystem::path& root, int32_t sim, const std::string& name) {
    CoreState core;
    core.HomeFolder = (root / "home").string();
    core.PreferredSimulator = sim;
    core.SimulatorTable[sim].InstallPath = (root / "sim").string();
    core.Settings.FlightPlanner.WxOutputName = name;
    return core;
}

TEST(PlanWeatherWrite, OutputNameKeptWholeOrRefused) {
    testing::TempFolder folder;
    folder.MakeFolder("sim/Pilots");
    const std::string longName = "A weather situation of 35 letters.";
    // The text has 34 characters and the x added below makes 35. A name shortened on the way would
    // fail the check for the file.
    ASSERT_EQ(longName.size() + 1, 35u);
    const std::string name = longName + "x";
    WeatherState state = Fs2000State();
    std::string error;
    ASSERT_TRUE(WriteSimulatorWeather(state, SimulatorAt(folder.path(), kSimFs2000, name),
                                      kSimFs2000, &error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "sim" / "Pilots" / (name + ".WX")));
    for (const std::string bad : {"..\\..\\evil", "a/b", "a\\b", "", "tab\there", "c:x"}) {
        // Cleared on each pass, so that a message left from the name before cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(WriteSimulatorWeather(state, SimulatorAt(folder.path(), kSimFs2000, bad),
                                           kSimFs2000, &error))
            << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PlanWeatherWrite, Fs98WritesASituationWithTheTail) {
    testing::TempFolder folder;
    folder.MakeFolder("sim/Pilots");
    // The FS98 writer ends the file with the contents of this one, so it must be in the home
    // folder before the write.
    folder.Write("home/db/System/S3DE.dbf", "TAIL");
    WeatherState state = SituationState();
    ASSERT_EQ(FillStationsFromPlan(Plan(3), state, 0, 2, true, kSimFs98, -1, 0),
              PlanWeatherFill::Done);
    std::string error;
    ASSERT_TRUE(WriteSimulatorWeather(state, SimulatorAt(folder.path(), kSimFs98, "Trip"), kSimFs98,
                                      &error))
        << error;
    const auto text = testing::ReadText(folder.path() / "sim" / "Pilots" / "Trip.STN");
    // The title follows a chunk head of four bytes. The explicit length 5 keeps the closing NUL in
    // the expected string; without it the string would end after the p.
    EXPECT_EQ(text.substr(4, 5), std::string("Trip\0", 5));
    EXPECT_EQ(text.substr(text.size() - 4), "TAIL");
}

}  // namespace
}  // namespace vp
