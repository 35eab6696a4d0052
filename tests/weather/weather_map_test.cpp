// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map in the main window: the drawing's hook and the tip.
#include "weather/ui/weather_map.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow/map/map_mouse.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/recording_canvas.h"
#include "tests/weather/weather_window_rig.h"
#include "weather/ui/simulator_weather.h"

namespace vp {
namespace {

using WeatherMapWindow = testing::WeatherWindowRig;

TEST_F(WeatherMapWindow, TheMapDrawingDrawsTheStationsThroughItsHook) {
    Main main(home.str());
    SimulatorWeather weather(main);
    WeatherMap map(main, weather);
    ASSERT_TRUE(main.FormLoad());
    ASSERT_TRUE(main.Renderer().Hooks().DrawWeatherOverlay);
    RecordingCanvas canvas(400, 400);
    canvas.SetScale(0, 60, 20, 40);
    main.State().View.ZoomFactor = 1;
    main.Renderer().Hooks().DrawWeatherOverlay(canvas, 0, {0, 40, 20, 60});
    const auto circles = canvas.FiguresOf(CanvasOp::Circle);
    // Station 0 (Frankfurt) is not drawn without a report; station 1 (Wien) has the report.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].fill, MakeColour(0, 128, 0));
    EXPECT_EQ(circles[0].x1, 8.55f);
    EXPECT_EQ(circles[1].fill, MakeColour(96, 0, 159));  // 1008 hPa
    EXPECT_EQ(circles[1].x1, 16.57f);
}

TEST_F(WeatherMapWindow, TheTipShowsTheNearestStationsReportAndHides) {
    Main main(home.str());
    SimulatorWeather weather(main);
    WeatherMap map(main, weather);
    ASSERT_TRUE(main.FormLoad());
    main.Map()->Canvas().SetScale(0, 60, 20, 40);
    MapWeatherSide& side = main.Mouse().Weather();
    ASSERT_TRUE(side.WeatherTip);
    EXPECT_EQ(side.WeatherTip(16.5f, 48.1f, 10000, true), 1);
    EXPECT_FALSE(map.Tip()->isHidden());
    EXPECT_TRUE(
        map.Tip()->text().startsWith(" LOWW 000000Z 24012KT 1/8SM\n  SKC000\n  15/15 A2977 "))
        << map.Tip()->text().toStdString();
    EXPECT_TRUE(map.Tip()->text().endsWith("Wien"));
    EXPECT_EQ(side.StationIcao(1), "LOWW");

    main.Renderer().Hooks().HideWeatherText();
    EXPECT_TRUE(map.Tip()->isHidden());

    EXPECT_EQ(side.WeatherTip(8.6f, 50.0f, 10000, true), -1);  // Frankfurt has no report
    EXPECT_TRUE(map.Tip()->text().contains("WX NO AVAIL"));
    EXPECT_EQ(side.WeatherTip(2.0f, 55.0f, 10000, true), -1);  // nothing near
    EXPECT_TRUE(map.Tip()->isHidden());
}

}  // namespace
}  // namespace vp
