// SPDX-License-Identifier: GPL-3.0-or-later
// View > Weather Map, and the toolbar's WX button, on the demo world with its weather: the map
// drawn at that click already makes room for the altitude gauge, "Not for real navigation !"
// moved left of it by the width of "WWW"; turned off, the text is back in the lower right corner at
// once. The text is found in the drawn map by its colour, the grid's, which the settings make one
// no other layer uses.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <ostream>

#include "core/start/program_settings.h"
#include "core/start/settings_file.h"
#include "mainwindow/map/map_renderer.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/toolbar_strip.h"
#include "platform/ini_file.h"
#include "platform/ui/colour_number.h"
#include "tests/app/demo_program_test.h"

namespace vp {
namespace {

// A grid colour no other layer of the map draws in.
const int32_t kTextColour = Rgb(7, 201, 59);

// Where the closing text's letters are in the drawn map, in the pane's pixels.
struct InkBox {
    int Left = 0, Right = -1, Pixels = 0;
};

std::ostream& operator<<(std::ostream& os, const InkBox& b) {
    return os << "letters from x " << b.Left << " to " << b.Right << " (" << b.Pixels << " pixels)";
}

InkBox InkOf(const QImage& image, QRgb colour) {
    InkBox box;
    box.Left = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
                ++box.Pixels;
            }
    return box;
}

class ClosingTextBesideTheGauge : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoWeather());
        // The pilot's own grid colour, and the grid switched off in the last session.
        CoreState settings;
        settings.HomeFolder = home.str();
        settings.Settings.Colors.GridColor = kTextColour;
        SaveColorSettings(settings);
        IniWriteInt(SettingsFilePath(settings), "Views", "MapGrid", 0);
        ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }

    // The closing text in the map as drawn, against where it belongs: its width away from the
    // right edge by a twentieth of it, and by "WWW" more while the gauge is shown. The text's
    // measures are the map's font's, read right after the drawing.
    void ExpectTheTextPlaced(bool gaugeShown, const char* when) {
        SCOPED_TRACE(when);
        ImageCanvas& c = main->Map()->Canvas();
        const double width = c.TextWidth(kNotForNavigation);
        const double www = gaugeShown ? c.TextWidth("WWW") : 0;
        const double left = c.PixelX(c.ScaleLeft() + c.ScaleWidth() - 1.05 * width - www);
        const double pixelWidth = c.PixelX(c.ScaleLeft() + width);
        const InkBox ink = InkOf(c.PersistentImage(), ColourFromNumber(kTextColour).rgb());
        ASSERT_GT(ink.Pixels, 50) << "no closing text in the drawn map";
        // The letters fill the text's width: they are the closing text in the map's font.
        ASSERT_NEAR(ink.Right + 1 - ink.Left, pixelWidth, 4) << ink;
        EXPECT_NEAR(ink.Left, left, 3) << ink;
        const QSlider* gauge = main->AltitudeGauge();
        ASSERT_EQ(gauge->isVisible(), gaugeShown);
        if (gaugeShown) EXPECT_LT(ink.Right, gauge->x()) << ink << ": the gauge covers the text";
    }
};

// The pilot's two roads to the weather map: the View menu's item, and the toolbar's "WX" button
// clicked with the mouse.
struct WeatherMapRoad {
    const char* name;
    void (*take)(Main& main);
};

void TriggerTheMenuItem(Main& main) {
    main.findChild<QAction*>("MnuViewShowWX")->trigger();
}

void ClickTheToolbarButton(Main& main) {
    QWidget* button = main.Toolbar().ButtonWidget("ShowWX");
    ASSERT_NE(button, nullptr) << "no WX button on the toolbar";
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "the WX button cannot be clicked";
    QTest::mouseClick(button, Qt::LeftButton);
}

const WeatherMapRoad kWeatherMapRoads[] = {{"View > Weather Map", &TriggerTheMenuItem},
                                           {"the toolbar's WX button", &ClickTheToolbarButton}};

TEST_F(ClosingTextBesideTheGauge, TheWeatherMapMovesItAtOnceBothWays) {
    auto* weatherMap = main->findChild<QAction*>("MnuViewShowWX");
    ASSERT_NE(weatherMap, nullptr);
    ASSERT_TRUE(weatherMap->isEnabled()) << "the demo weather did not enable the weather map";
    ASSERT_FALSE(main->State().Menus.Checked("MnuViewShowWX"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTextPlaced(false, "before"));

    for (const WeatherMapRoad& road : kWeatherMapRoads) {
        SCOPED_TRACE(road.name);
        ASSERT_NO_FATAL_FAILURE(road.take(*main));
        ASSERT_TRUE(main->State().Menus.Checked("MnuViewShowWX"));
        ExpectTheTextPlaced(true, "turned on");

        ASSERT_NO_FATAL_FAILURE(road.take(*main));
        ASSERT_FALSE(main->State().Menus.Checked("MnuViewShowWX"));
        ExpectTheTextPlaced(false, "turned off");
    }
}

}  // namespace
}  // namespace vp
