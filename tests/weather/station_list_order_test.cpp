// SPDX-License-Identifier: GPL-3.0-or-later
// The forecasts window's station list: sorted as every list box of the program, without regard
// to case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/forecast_lists.h"

namespace vp {
namespace {

// One report per named station, in the order given; stations from 1, the global report last.
WeatherState StatesOfNames(const std::vector<std::string>& names) {
    WeatherState s;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string icao = "K" + std::to_string(100 + i);
        s.StationPositions.push_back({icao, 47.0f, 8.0f, 400});
        s.StationNames.push_back({icao, names[i]});
        s.StationNameIndex.push_back(static_cast<int32_t>(i + 1));
        WxStation report;
        report.StationIndex = static_cast<int32_t>(i + 1);
        s.WxStations.push_back(report);
    }
    WxStation global;
    global.StationIndex = kGlobalReport;
    s.WxStations.push_back(global);
    return s;
}

std::vector<std::string> Texts(const std::vector<StationListEntry>& list) {
    std::vector<std::string> texts;
    for (const StationListEntry& e : list) texts.push_back(e.Text);
    return texts;
}

TEST(StationListOrder, LettersSortWithoutRegardToCase) {
    const WeatherState s = StatesOfNames({"BURG FEUERSTEIN", "Bar le Duc", "BREMGARTEN", "bale"});
    const ViewRect anywhere{-180, -90, 180, 90};
    // Names first: the ICAO codes are not what orders them.
    EXPECT_EQ(Texts(FillStationListBox(s, false, anywhere, 0)),
              (std::vector<std::string>{" GLOBAL", "bale (K103)", "Bar le Duc (K101)",
                                        "BREMGARTEN (K102)", "BURG FEUERSTEIN (K100)"}));
    // The reports keep their own numbers whatever place they take.
    const std::vector<StationListEntry> list = FillStationListBox(s, false, anywhere, 0);
    EXPECT_EQ(list[1].Report, 4);
    EXPECT_EQ(list[4].Report, 1);
}

}  // namespace
}  // namespace vp
