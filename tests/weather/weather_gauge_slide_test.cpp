// SPDX-License-Identifier: GPL-3.0-or-later
// The weather page's gauges while their pointer is still held: what each shows before the mouse
// is let go, and what the area holds after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>

#include "core/geo/surface_geometry.h"
#include "core/text/text_formats.h"
#include "core/units/weather_units.h"
#include "platform/ui/gauge_control.h"
#include "tests/weather/weather_page_rig.h"
#include "weather/layer_editing.h"

namespace vp {
namespace {

// Drags gauges of the weather page with simulated mouse events and checks them twice, once with
// the button still down and once after the release. A table gives for each gauge its tab, the
// layer box to switch on, the starting weather, the target on the scale and two check functions.
// The single test builds a new page for each row, presses on the pointer, moves it and passes the
// live gauge model, the layer editor and the area to the first check. After the release the second
// check sees only the area and the final value.
constexpr int kLowerCloudTab = 2, kUpperWindTab = 3, kGeneralTab = 7;

// The gauge moved, the page's other gauges and the area.
struct Shown {
    // These refer to the rig's own objects, so a check sees the state of the moment; a Shown must
    // not outlive its rig.
    const GaugeModel& gauge;
    const LayerEditor& editor;
    const AreaWeather& area;
};

struct SlideCase {
    const char* gauge;
    int tab;
    const char* layerBox;                     // switched on first; null for none
    std::function<void(AreaWeather&)> setup;  // the area before the page shows it
    double to;                                // where along the scale (0..1) the pointer is moved
    // What the page shows (and holds) with the pointer at `held`, and holds after the release
    // at `let`.
    std::function<void(const Shown&, double held)> whileHeld;
    // Gets the value read again after the release, so a gauge that settles on another value then
    // is compared with that one, not with `held`.
    std::function<void(const AreaWeather&, double let)> afterRelease;
};

void Untouched(AreaWeather&) {}

const SlideCase kCases[] = {
    {"LG_Cover(2)", kLowerCloudTab, "CHK_CloudLayerAvail(40)", Untouched, 1.0,
     [](const Shown& s, double held) {
         EXPECT_EQ(held, 8);  // whole cover codes only
         EXPECT_EQ(s.gauge.Captions.at(3), CloudCoverText(8));
         EXPECT_EQ(s.gauge.Bands.at(0).Stop, 8);
     },
     [](const AreaWeather& w, double) { EXPECT_EQ(w.CloudCover[2], 8); }},
    {"LG_Turb(2)", kLowerCloudTab, "CHK_CloudLayerAvail(40)", Untouched, 0.9,
     [](const Shown& s, double held) {
         // Makes sure the drag went far enough for the red level before colours are compared;
         // otherwise a changed scale would look like a colour error.
         ASSERT_GT(held, 170);
         EXPECT_EQ(s.gauge.Bands.at(0).Color, kLevelHigh);
         // The turbulence also colours the cover gauge of the same layer, so both must change
         // during the drag.
         EXPECT_EQ(s.editor.Cover[2].Bands.at(0).Color, kLevelHigh);
     },
     [](const AreaWeather& w, double let) { EXPECT_EQ(w.CloudTurbulence[2], RoundHalfEven(let)); }},
    {"LG_WindVelo(0)", kUpperWindTab, "CHK_WindLayerAvail(0)", Untouched, 0.75,
     [](const Shown& s, double held) {
         ASSERT_GT(held, 90);
         EXPECT_DOUBLE_EQ(s.gauge.Bands.at(0).Stop, held);
     },
     [](const AreaWeather& w, double let) { EXPECT_EQ(w.WindSpeed[0], RoundHalfEven(let)); }},
    {"LG_WindTurb(0)", kUpperWindTab, "CHK_WindLayerAvail(0)", Untouched, 0.8,
     [](const Shown& s, double held) {
         ASSERT_GT(held, 170);
         EXPECT_EQ(s.gauge.Bands.at(0).Color, kLevelHigh);
         EXPECT_EQ(s.editor.WindVelocity[0].Bands.at(0).Color, kLevelHigh);
     },
     [](const AreaWeather& w, double let) { EXPECT_EQ(w.WindTurbulence[0], RoundHalfEven(let)); }},
    {"LG_Tempr", kGeneralTab, nullptr, Untouched, 0.2,
     [](const Shown& s, double held) {
         // The gauge counts in Fahrenheit while the area holds Celsius, so the value is converted
         // on its way into the area.
         EXPECT_FLOAT_EQ(s.area.Temperature, FahrenheitToCelsius(held));
     },
     [](const AreaWeather& w, double let) {
         EXPECT_FLOAT_EQ(w.Temperature, FahrenheitToCelsius(let));
         EXPECT_LT(w.Temperature, 0);
     }},
    {"LG_QNH", kGeneralTab, nullptr, Untouched, 0.1,
     [](const Shown& s, double held) {
         ASSERT_LT(held, 2950);
         // The scale runs in hundredths of an inch of mercury: 2950 is written as 29.50, and the
         // same division by 100 comes before the conversion to millibars.
         EXPECT_EQ(s.gauge.Captions.at(1), QString::number(held / 100, 'f', 2).toStdString());
     },
     [](const AreaWeather& w, double let) { EXPECT_FLOAT_EQ(w.Qnh, InHgToMb(let / 100)); }},
    // 50 % shear: gusts of 40 kt make the gust and shear gauges red.
    {"LG_WdSurfaceGusts", kGeneralTab, nullptr, [](AreaWeather& w) { w.WindShear = 50; }, 0.5,
     [](const Shown& s, double held) {
         // The level follows gust times shear: at 50 % shear, 30 kt already give the 1500 asked
         // for here.
         ASSERT_GE(held * 50, 1500);
         EXPECT_EQ(s.gauge.Bands.at(0).Color, kLevelHigh);
         EXPECT_EQ(s.editor.Shear.Bands.at(0).Color, kLevelHigh);
     },
     [](const AreaWeather& w, double let) {
         EXPECT_FLOAT_EQ(w.SurfaceGust, static_cast<float>(let));
     }},
    // Gusts of 20 kt: 40 % shear makes both light yellow.
    {"LG_WshrProbabilty", kGeneralTab, nullptr, [](AreaWeather& w) { w.SurfaceGust = 20; }, 0.4,
     [](const Shown& s, double held) {
         ASSERT_GE(held * 20, 300);
         ASSERT_LT(held * 20, 1500);
         EXPECT_EQ(s.gauge.Bands.at(0).Color, kLevelMiddle);
         EXPECT_EQ(s.editor.Gusts.Bands.at(0).Color, kLevelMiddle);
     },
     [](const AreaWeather& w, double let) {
         EXPECT_FLOAT_EQ(w.WindShear, static_cast<float>(let));
     }},
};

TEST(WeatherGaugeSlide, EveryGaugeShowsItsValueWhileThePointerIsHeld) {
    for (const SlideCase& c : kCases) {
        SCOPED_TRACE(c.gauge);
        testing::WeatherPageRig rig(1);
        c.setup(rig.areas[0]);
        rig.Open({0, 0, 1000, 700});
        if (c.layerBox) rig.Child<QCheckBox>(c.layerBox)->click();
        rig.Child<QTabWidget>("Tab_Weather")->setCurrentIndex(c.tab);
        // Lets the page finish its layout, since the visibility check and the mouse positions
        // below depend on it.
        QApplication::processEvents();
        auto* g = rig.Child<GaugeControl>(c.gauge);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->isVisible());
        const GaugeModel& m = g->Model();
        const double start = m.Value();
        const QPoint from = g->PointOf(g->PeggedValue(m.Pointers.at(0)));
        const QPoint to = g->PointOf(m.ScaleMin + (m.ScaleMax - m.ScaleMin) * c.to);
        // A press beside the pointer would start no drag of it, so the starting point is checked
        // before the mouse is used.
        ASSERT_EQ(g->PointerAt(from), 0);
        QTest::mousePress(g, Qt::LeftButton, {}, from);
        QTest::mouseMove(g, (from + to) / 2);
        QTest::mouseMove(g, to);
        const double held = m.Value();
        ASSERT_NE(held, start);
        // A failed ASSERT in a check leaves only that function, so the mouse is still released and
        // the next gauges still run; one in this loop ends the whole test.
        c.whileHeld({m, rig.page->Editor(), rig.weather}, held);
        QTest::mouseRelease(g, Qt::LeftButton, {}, to);
        c.afterRelease(rig.weather, m.Value());
    }
}

}  // namespace
}  // namespace vp
