// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map in the main window: the drawing's hook and the tip.
#include "weather/ui/weather_map.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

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

// Drives the weather map through the main window, once by its drawing hook and otherwise by the
// mouse side's tip. Main, SimulatorWeather and WeatherMap are built in that order, and FormLoad
// then loads the weather, so files have to be on disk before it runs. The tests call the hooks
// directly with map coordinates and read back recorded figures or the tip's text and geometry.
TEST_F(WeatherMapWindow, TheMapDrawingDrawsTheStationsThroughItsHook) {
    Main main(home.str());
    SimulatorWeather weather(main);
    WeatherMap map(main, weather);
    ASSERT_TRUE(main.FormLoad());
    ASSERT_TRUE(main.Renderer().Hooks().DrawWeatherOverlay);
    RecordingCanvas canvas(400, 400);
    // The scale is given as left, top, right, bottom, so latitude falls from 60 to 40 down the
    // canvas. The view rectangle passed to the hook below names the same area with its lower
    // latitude first.
    canvas.SetScale(0, 60, 20, 40);
    main.State().View.ZoomFactor = 1;
    main.Renderer().Hooks().DrawWeatherOverlay(canvas, 0, {0, 40, 20, 60});
    const auto circles = canvas.FiguresOf(CanvasOp::Circle);
    // Station 0 (Frankfurt) is not drawn without a report; station 1 (Wien) has the report.
    ASSERT_EQ(circles.size(), 2u);
    // Green marks a station without a report, here Zurich at 8.55 E.
    EXPECT_EQ(circles[0].fill, MakeColour(0, 128, 0));
    EXPECT_EQ(circles[0].x1, 8.55f);
    // 1008 lies below the middle value 1013, so blue outweighs red; the two parts add up to 255.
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
    // The result is the index of the station whose report is shown, here 1 for Wien.
    EXPECT_EQ(side.WeatherTip(16.5f, 48.1f, 10000, true), 1);
    EXPECT_FALSE(map.Tip()->isHidden());
    // 24012KT is wind from 240 degrees at 12 knots. A2977 is the pressure in hundredths of an inch
    // of mercury: 1008 hPa * 0.02953 is about 29.77.
    EXPECT_TRUE(map.Tip()->toPlainText().startsWith(
        " LOWW 000000Z 24012KT 1/8SM\n  SKC000\n  15/15 A2977 "))
        << map.Tip()->toPlainText().toStdString();
    EXPECT_TRUE(map.Tip()->toPlainText().endsWith("Wien"));
    EXPECT_EQ(side.StationIcao(1), "LOWW");

    main.Renderer().Hooks().HideWeatherText();
    EXPECT_TRUE(map.Tip()->isHidden());

    // The tip was hidden just before, so this call also has to bring it back. -1 means no report,
    // yet the tip opens to say so.
    EXPECT_EQ(side.WeatherTip(8.6f, 50.0f, 10000, true), -1);  // Frankfurt has no report
    EXPECT_TRUE(map.Tip()->toPlainText().contains("WX NO AVAIL"));
    // Also -1, but now the tip closes. The result alone does not tell a station without a report
    // from an empty spot on the map.
    EXPECT_EQ(side.WeatherTip(2.0f, 55.0f, 10000, true), -1);  // nothing near
    EXPECT_TRUE(map.Tip()->isHidden());
}

TEST_F(WeatherMapWindow, ALongReportScrollsInsideTheMap) {
    // Wien's report with many layers, on a map far smaller than the report.
    fixtures::HandReport wien;
    wien.StationIndex = 1;
    wien.Qnh = 1008;
    for (int i = 0; i < 12; ++i) {
        fixtures::HandWind w;
        w.Altitude = static_cast<float>(i * 3000);
        w.Speed = static_cast<float>(10 + i);
        w.Direction = static_cast<float>(200 + i);
        wien.Winds.push_back(w);
    }
    // Twelve layers were added; the one at altitude 0 is the surface wind, which leaves 11 aloft.
    // The counts are set by hand because adding layers does not change them.
    wien.AloftCount = 11;
    for (int i = 0; i < 4; ++i) {
        fixtures::HandCloud c;
        c.Type = 1;
        c.Base = static_cast<float>(1000 * (i + 1));
        c.Top = c.Base + 500;
        c.Cover = 4;
        wien.Clouds.push_back(c);
    }
    wien.CloudCount = 4;
    fixtures::WritePilotsFile(sim.path(), "Today.WX", fixtures::WxBytes({wien}), 3000);
    Main main(home.str());
    SimulatorWeather weather(main);
    WeatherMap map(main, weather);
    ASSERT_TRUE(main.FormLoad());
    QWidget* pane = main.MapPane();
    // Resized before the tip is asked for, as the tip is fitted to the pane when it opens.
    pane->resize(240, 120);
    main.Map()->Canvas().SetScale(0, 60, 20, 40);
    ASSERT_EQ(main.Mouse().Weather().WeatherTip(16.5f, 48.1f, 10000, true), 1);

    QPlainTextEdit* tip = map.Tip();
    ASSERT_EQ(tip->parentWidget(), pane);
    EXPECT_EQ(tip->objectName(), "T_Wx");
    EXPECT_TRUE(tip->isReadOnly());
    EXPECT_EQ(tip->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(tip->font().family(), "Courier New");
    EXPECT_EQ(tip->font().pointSize(), 9);
    EXPECT_EQ(tip->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The whole report is there, none of it cut off, the scroll bar reaching what is not shown.
    EXPECT_TRUE(tip->toPlainText().endsWith("Wien"));
    EXPECT_GT(tip->toPlainText().count('\n'), 8);
    // A maximum above 0 means that there is text beyond the visible part to scroll to.
    EXPECT_GT(tip->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(tip->isHidden());
    // A child's geometry is in its parent's coordinates, so this comparison relies on the tip
    // being a direct child of the pane, as checked above.
    EXPECT_TRUE(pane->rect().contains(tip->geometry()))
        << tip->geometry().x() << "," << tip->geometry().y() << " " << tip->width() << "x"
        << tip->height();

    // A short report on a large map: shown whole, beside its station and inside the map.
    pane->resize(1200, 900);
    main.Map()->Canvas().SetScale(0, 60, 20, 40);
    ASSERT_EQ(main.Mouse().Weather().WeatherTip(8.6f, 50.0f, 10000, true), -1);
    EXPECT_TRUE(tip->toPlainText().contains("WX NO AVAIL"));
    // Lets pending resize and layout events run, so that the scroll range read next belongs to the
    // new size.
    QApplication::processEvents();
    EXPECT_EQ(tip->verticalScrollBar()->maximum(), 0)
        << tip->width() << "x" << tip->height() << " for " << tip->blockCount() << " lines";
    // A block is one line of the text and lineCount counts lines as laid out; the two are equal
    // only if nothing wraps.
    EXPECT_EQ(tip->document()->lineCount(), tip->blockCount());  // no line wraps
    EXPECT_TRUE(pane->rect().contains(tip->geometry()));
}

}  // namespace
}  // namespace vp
