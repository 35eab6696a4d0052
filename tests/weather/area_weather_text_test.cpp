// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/area_weather_text.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// A situation's stations: 1 the departure EDDF, 2 the destination EGLL; reports 1 global,
// 2 EDDF, 3 EGLL, all at 1013 hPa with nothing else.
WeatherState SituationStations() {
    WeatherState s;
    s.StationPositions.push_back({"EDDF", 50.03f, 8.57f, 111});
    s.StationPositions.push_back({"EGLL", 51.47f, -0.46f, 25});
    s.StationNames.push_back({"EDDF", "Frankfurt Main"});
    s.StationNameIndex = {0, 1, 0};
    for (const int32_t station : {kGlobalReport, 1, 2}) {
        WxStation r;
        r.StationIndex = station;
        r.Qnh = 1013;
        r.Time = ReportTime(15, 14, 5);
        r.Visibility.Visibility = 20000;
        s.WxStations.push_back(r);
    }
    return s;
}

// Area 0 belongs to the departure, 1 is the global one and 2 the destination. The idents and
// positions match those in SituationStations, so each area finds its report.
PlanWeatherInput ThreeAreas() {
    PlanWeatherInput plan;
    plan.Departure = {"EDDF", "Frankfurt Main", 50.03, 8.57};
    plan.Destination = {"EGLL", "London Heathrow", 51.47, -0.46};
    plan.Areas.resize(3);
    for (auto& a : plan.Areas) InitAreaWeather(a, 0);
    return plan;
}

TEST(AreaWeatherText, TextForEachArea) {
    // 151405Z is day 15 at 14:05, and P6SM stands for more than 6 statute miles, as 20000 m is.
    const std::string report = " 151405Z 00000KT P6SM\r\n  SKC000\r\n  0/0 A2992  \r\n";
    struct Case {
        int32_t area;
        std::string text;
        int32_t selected;
    };
    // EGLL has a report but no entry in the station names (its StationNameIndex is 0), so its last
    // line falls back to the global text.
    for (const Case& c : {Case{0, "EDDF" + report + "Frankfurt Main", 2},
                          Case{1, "GLOBAL" + report + "Global Weather Area", 1},
                          Case{2, "EGLL" + report + "Global Weather Area", 3}}) {
        // A fresh state for each case, because the call changes SelectedWxStation.
        WeatherState state = SituationStations();
        EXPECT_EQ(ShowAreaWeatherText(ThreeAreas(), c.area, state, kSimFs98, false), c.text)
            << c.area;
        EXPECT_EQ(state.SelectedWxStation, c.selected) << c.area;
    }
}

TEST(AreaWeatherText, NoAirportOrNoReport) {
    WeatherState state = SituationStations();
    PlanWeatherInput unset = ThreeAreas();
    // One missing airport name is enough to refuse the text, even for the global area 1.
    unset.Departure.Name.clear();
    EXPECT_EQ(ShowAreaWeatherText(unset, 1, state, kSimFs98, false),
              "Departure/Destination\r\nAirport not set");
    EXPECT_EQ(state.SelectedWxStation, -1);

    // A valid selection beforehand shows that the failed call resets it to -1.
    state.SelectedWxStation = 2;
    // Leaves only slot 0, and reports count from 1, so none remain.
    state.WxStations.resize(1);
    EXPECT_EQ(ShowAreaWeatherText(ThreeAreas(), 1, state, kSimFs2000, false),
              "Weather not available");
    EXPECT_EQ(state.SelectedWxStation, -1);
}

// The map pop-up's text: the global report without a name line, a named station with its
// name, an unnamed one without.
TEST(AreaWeatherText, PopUpReportText) {
    const std::string report = " 151405Z 00000KT P6SM\r\n  SKC000\r\n  0/0 A2992  ";
    // Const, as the pop-up text does not change the selection.
    const WeatherState state = SituationStations();
    EXPECT_EQ(PopUpReportText(state, 1, false), "GLOBAL" + report);
    EXPECT_EQ(PopUpReportText(state, 2, false), "EDDF" + report + "\r\nFrankfurt Main");
    EXPECT_EQ(PopUpReportText(state, 3, false), "EGLL" + report);
    // Report 4 is one past the last.
    EXPECT_EQ(PopUpReportText(state, 4, false), "Weather not available");
}

}  // namespace
}  // namespace vp
