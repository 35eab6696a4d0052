// SPDX-License-Identifier: GPL-3.0-or-later
// The weather tip: nearest station in view, ties, texts and the tip's place.
#include "mainwindow/map/weather_tip.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

// Builds a report text from its number, so the expected tip text shows which report was fetched.
// The tests pass it to FindWeatherTip with a map point, a station list, a view and a range, and
// check WeatherTipPlace separately.
std::string Report(int32_t r) {
    return "METAR " + std::to_string(r);
}

TEST(WeatherTip, NearestStationInTheView) {
    const ViewRect view{0, 40, 20, 60};
    const std::vector<WeatherTipStation> stations = {
        {10.02f, 50, 0, "EDDF", "Frankfurt"},  // the same place as the next, no report
        {10.02f, 50, 7, "EDFE", ""},
        {10.001f, 39.99f, 3, "LOUT", ""},  // outside the view
    };
    const WeatherTip t = FindWeatherTip(10, 50, stations, view, 5000, Report);
    // The index counts from 0. Of the two stations at the same place, the one with report 7 is
    // chosen.
    EXPECT_EQ(t.Station, 1);
    EXPECT_EQ(t.Report, 7);
    EXPECT_EQ(t.Text, " EDFE METAR 7");

    // 0.02 degrees of longitude at latitude 50 is about 1.4 km: inside a range of 5000, outside
    // 1000.
    const WeatherTip none = FindWeatherTip(10, 50, stations, view, 1000, Report);
    EXPECT_EQ(none.Station, -1);
    EXPECT_EQ(none.Report, -1);

    // Report 0 means none: the result holds -1 and the text falls back to a notice with the
    // station name.
    const std::vector<WeatherTipStation> one = {{10.001f, 50, 0, "EDD", "Frankfurt"}};
    const WeatherTip noReport = FindWeatherTip(10, 50, one, view, 5000, Report);
    EXPECT_EQ(noReport.Report, -1);
    EXPECT_EQ(noReport.Text, " EDD  \r\n   WX NO AVAIL\r\n\r\n Frankfurt");
}

TEST(WeatherTip, PlacedTowardsTheViewCentre) {
    const ViewRect view{0, 40, 20, 60};
    struct Case {
        GeoPoint station;
        GeoPoint want;
    };
    for (const Case c : {Case{{5, 55}, {5.1f, 54.95f}}, Case{{15, 55}, {12.1f, 54.95f}},
                         Case{{5, 45}, {5.1f, 46.05f}}, Case{{15, 45}, {12.1f, 46.05f}}}) {
        // The view centre is 10, 50. West of it the tip starts at 5 + 0.1 = 5.1; east of it at 15
        // - 0.1 - 2.8 = 12.1. To the north its top is 55 - 0.05 = 54.95, to the south 45 + 0.05 +
        // 1 = 46.05.
        const GeoPoint p = WeatherTipPlace(c.station, view, 2.8f, 1, 0.1f, 0.05f);
        EXPECT_NEAR(p.Lon, c.want.Lon, 1e-5);
        EXPECT_NEAR(p.Lat, c.want.Lat, 1e-5);
    }
}

}  // namespace
}  // namespace vp
