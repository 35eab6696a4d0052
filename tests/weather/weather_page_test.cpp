// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/weather_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "platform/message_service.h"
#include "platform/ui/gauge_control.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

struct AppFirst {
    AppFirst() { testing::EnsureQtApplication(); }
};

// A three-area plan between two set airports; the departure has the upper wind layer.
struct PageRig : AppFirst {
    std::vector<AreaWeather> areas = std::vector<AreaWeather>(3);
    AreaWeather weather;
    WeatherState state;
    CoreState core;
    std::vector<WeatherTemplate> templates = std::vector<WeatherTemplate>(1);
    ScopedScriptedMessages messages;
    std::unique_ptr<WeatherPage> page;

    PageRig() {
        for (auto& a : areas) InitAreaWeather(a, 0);
        areas[0].WindPresent[0] = 1;
        areas[0].WindBase[0] = FlightLevelToMetres(320);
        areas[0].WindTop[0] = FlightLevelToMetres(400);
        areas[0].WindSpeed[0] = 50;
        core.PreferredSimulator = kSimFs98;
        page = std::make_unique<WeatherPage>(
            WeatherPageContext{{areas, weather, {"AAAA", "Alpha", 0, 0}, {"BBBB", "Bravo", 0, 10}},
                               state,
                               core,
                               templates,
                               nullptr,
                               nullptr});
        page->resize(900, 700);
        page->show();
        page->ShowPlanWeatherAreas();
    }
    template <class T>
    T* Child(const QString& name) {
        return page->findChild<T*>(name);
    }
};

TEST(WeatherPage, ShowsTheDepartureFirst) {
    PageRig rig;
    auto* list = rig.Child<QListWidget>("LB_WeArea");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Enroute(1)");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(rig.weather.WindTop[0], FlightLevelToMetres(400));
    EXPECT_EQ(rig.Child<QLabel>("L_WindDir(0)")->text(), "180");
}

TEST(WeatherPage, DraggingAProfilePointerStoresTheLimitedValue) {
    PageRig rig;
    auto* profile = rig.Child<GaugeControl>("LG_Weather");
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(rig.page->Editor().SelectedWindLayer, 0);
    // Wind pointers are grabbed and moved on the wind side, the right of the gauge.
    const auto windSide = [&](double fl) {
        return QPoint(profile->width() * 3 / 4, profile->PointOf(fl).y());
    };
    const QPoint top = windSide(profile->Model().Pointers[5].Value);
    QTest::mousePress(profile, Qt::LeftButton, {}, top);
    // Dragged up to the gauge's top edge, beyond the scale's end.
    const QPoint above(profile->width() * 3 / 4, 0);
    QTest::mouseMove(profile, above);
    QTest::mouseRelease(profile, Qt::LeftButton, {}, above);
    EXPECT_EQ(rig.weather.WindTop[0], FlightLevelToMetres(463));
    // The base cannot go above the top.
    const QPoint base = windSide(profile->Model().Pointers[2].Value);
    profile->Model().Pointers[2].Stop = 463;
    QTest::mousePress(profile, Qt::LeftButton, {}, base);
    QTest::mouseMove(profile, above);
    QTest::mouseRelease(profile, Qt::LeftButton, {}, above);
    EXPECT_EQ(rig.weather.WindBase[0], rig.weather.WindTop[0]);
}

TEST(WeatherPage, DraggingTheCompassChangesTheDirectionLabel) {
    PageRig rig;
    auto* compass = rig.Child<WindCompass>("P_WindDir(0)");
    ASSERT_NE(compass, nullptr);
    const QPoint centre(compass->width() / 2, compass->height() / 2);
    QTest::mousePress(compass, Qt::LeftButton, {}, centre + QPoint(0, -20));  // the arrow: up
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(20, 0)),
                     compass->mapToGlobal(QPointF(centre + QPoint(20, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(compass, &move);
    EXPECT_EQ(rig.Child<QLabel>("L_WindDir(0)")->text(), "270");
    EXPECT_EQ(rig.weather.WindDirection[0], 270);
}

TEST(WeatherPage, SwitchingTheWeatherModelConvertsTheArea) {
    PageRig rig;
    rig.page->Editor().SetCloudLayer(1, true);  // a model-0 thunderstorm, cover 10
    ASSERT_EQ(rig.weather.CloudCover[1], 10);
    rig.Child<QRadioButton>("OPT_WeTypeFs(1)")->click();
    EXPECT_EQ(rig.weather.WeatherModel, 1);
    EXPECT_EQ(rig.weather.CloudCover[1], 4);  // 10 x 3 - 26
    EXPECT_TRUE(rig.Child<QRadioButton>("OPT_WeTypeFs(1)")->isChecked());
    rig.Child<QRadioButton>("OPT_WeTypeFs(0)")->click();
    EXPECT_EQ(rig.weather.WeatherModel, 0);
    EXPECT_EQ(rig.weather.CloudCover[1], 10);
}

TEST(WeatherPage, EditsAreStoredWhenAnotherAreaIsPicked) {
    PageRig rig;
    rig.weather.Qnh = 990;
    rig.Child<QListWidget>("LB_WeArea")->setCurrentRow(2);
    EXPECT_EQ(rig.areas[0].Qnh, 990);
    EXPECT_EQ(rig.page->Areas().Tag(), 2);
}

}  // namespace
}  // namespace vp
