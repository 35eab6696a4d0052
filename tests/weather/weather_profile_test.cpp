// SPDX-License-Identifier: GPL-3.0-or-later
// The weather gauges as the layer rules set them up for drawing: where each caption stands,
// the profile's bands in the halves its mouse rules read, and the profile used with the mouse.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "core/geo/surface_geometry.h"
#include "core/units/weather_units.h"
#include "platform/message_service.h"
#include "platform/ui/gauge_control.h"
#include "tests/weather/weather_page_rig.h"
#include "tools/testsupport/qt_app.h"
#include "weather/layer_editing.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

struct RoleCase {
    const char* gauge;
    int caption;
    CaptionRole role;
};

TEST(WeatherProfile, EveryCaptionHasItsPlace) {
    AreaWeather a;
    InitAreaWeather(a, 0);
    LayerEditor e(a, false);
    e.SetWeControlDefs();
    const std::map<std::string, const GaugeModel*> gauges = {
        {"cover", &e.Cover[1]},           {"turbulence", &e.Turbulence[2]},
        {"velocity", &e.WindVelocity[3]}, {"visibility", &e.Visibility},
        {"temperature", &e.Temperature},  {"pressure", &e.Pressure}};
    const RoleCase cases[] = {
        {"cover", 1, CaptionRole::LowEnd},       {"cover", 2, CaptionRole::HighEnd},
        {"cover", 3, CaptionRole::Value},        {"turbulence", 1, CaptionRole::LowEnd},
        {"turbulence", 2, CaptionRole::HighEnd}, {"velocity", 4, CaptionRole::HighEnd},
        {"visibility", 0, CaptionRole::LowEnd},  {"visibility", 1, CaptionRole::HighEnd},
        {"visibility", 3, CaptionRole::Value},   {"temperature", 0, CaptionRole::Unit},
        {"pressure", 0, CaptionRole::Unit},      {"pressure", 1, CaptionRole::Value},
    };
    for (const RoleCase& c : cases)
        EXPECT_EQ(gauges.at(c.gauge)->RoleOf(c.caption), c.role) << c.gauge << " " << c.caption;
    // The pressure numbers stand under their inches: hundredths, or the hPa of them.
    for (bool metric : {false, true}) {
        LayerEditor units(a, metric);
        units.SetWeControlDefs();
        const double inches[] = {29, 29.5, 30, 30.5, 31};
        for (int i = 0; i < 5; ++i) {
            const GaugeCaptionPlace& place = units.Pressure.CaptionPlaces.at(i + 2);
            EXPECT_EQ(place.Role, CaptionRole::AtScale) << metric << " " << i;
            EXPECT_NEAR(place.At, metric ? InHgToMb(inches[i]) : inches[i] * 100, 1e-6);
            EXPECT_GE(place.At, units.Pressure.ScaleMin);
            EXPECT_LE(place.At, units.Pressure.ScaleMax);
        }
    }
}

// Whatever the cover and the speed, a cloud band stays where a click picks a cloud layer
// (from one to 4.5 tenths of the width) and a wind band where it picks a wind layer (5.5 to 9).
TEST(WeatherProfile, BandsStayInTheHalvesTheMouseReads) {
    AreaWeather a;
    InitAreaWeather(a, 1);
    LayerEditor e(a, false);
    e.SetWeControlDefs();
    for (int i : {0, 2}) {
        e.SetCloudLayer(i, true);
        for (int cover = 0; cover <= 8; ++cover) {
            e.CoverChanged(i, cover);
            const GaugeBand& b = e.Profile.Bands.at(i);
            EXPECT_GE(std::min(b.X1, b.X2), 0.09) << i << " " << cover;
            EXPECT_LE(std::max(b.X1, b.X2), 0.45) << i << " " << cover;
        }
    }
    for (int k = 0; k < kWindLayers; ++k) {
        e.SetWindLayer(k, true);
        for (int speed : {0, 10, 60, 130, 199}) {
            e.WindSpeedChanged(k, speed);
            const GaugeBand& b = e.Profile.Bands.at(k + 3);
            EXPECT_GE(std::min(b.X1, b.X2), 0.55) << k << " " << speed;
            EXPECT_LE(std::max(b.X1, b.X2), 0.9) << k << " " << speed;
        }
    }
    // The allowed altitudes of the cloud and the wind layer: tics along the sides' inner edges,
    // far enough apart to read as tics.
    for (int t : {0, 2}) {
        const GaugeTicRange& tics = e.Profile.Tics.at(t);
        EXPECT_GE(tics.Delta, 5) << t;
        EXPECT_LE(tics.Stop, kProfileTopFL) << t;
        EXPECT_GT(tics.Stop, tics.Start) << t;
    }
    EXPECT_LE(std::max(e.Profile.Tics.at(0).X1, e.Profile.Tics.at(0).X2), 0.45);
    EXPECT_GE(std::min(e.Profile.Tics.at(2).X1, e.Profile.Tics.at(2).X2), 0.55);
}

// A model-0 area with the upper and the lower cloud layer on, on a page of its own.
struct ProfileRig : testing::WeatherPageRig {
    GaugeControl* profile = nullptr;

    ProfileRig() : WeatherPageRig(1) {
        Open({0, 0, 1000, 700});
        for (const char* name : {"CHK_CloudLayerAvail(0)", "CHK_CloudLayerAvail(40)"})
            Child<QCheckBox>(name)->click();
        profile = Child<GaugeControl>("LG_Weather");
    }
    QPoint CloudSide(double fl) const {
        return {profile->width() * 3 / 10, profile->PointOf(fl).y()};
    }
    double Fl(int16_t metres) const { return MetresToFlightLevel(metres); }
};

TEST(WeatherProfile, AClickOnTheCloudSidePicksTheLayerThere) {
    ProfileRig rig;
    ASSERT_NE(rig.profile, nullptr);
    const double upper = (rig.Fl(rig.weather.CloudBase[0]) + rig.Fl(rig.weather.CloudTop[0])) / 2;
    const double lower = (rig.Fl(rig.weather.CloudBase[2]) + rig.Fl(rig.weather.CloudTop[2])) / 2;
    ASSERT_GT(upper, lower + 50);
    QTest::mouseClick(rig.profile, Qt::LeftButton, {}, rig.CloudSide(upper));
    EXPECT_EQ(rig.page->Editor().SelectedCloudLayer, 0);
    EXPECT_EQ(rig.profile->Model().Pointers[3].Value, rig.Fl(rig.weather.CloudTop[0]));
    QTest::mouseClick(rig.profile, Qt::LeftButton, {}, rig.CloudSide(lower));
    EXPECT_EQ(rig.page->Editor().SelectedCloudLayer, 2);
    EXPECT_EQ(rig.profile->Model().Pointers[3].Value, rig.Fl(rig.weather.CloudTop[2]));
    // Both labelled pointers of the picked layer are placed beside it.
    int labels = 0;
    for (const auto& p : rig.profile->PlaceCaptions())
        if (p.Kind == GaugeControl::TextKind::PointerLabel && (p.Id == 0 || p.Id == 3)) ++labels;
    EXPECT_EQ(labels, 2);
}

TEST(WeatherProfile, DraggingACloudTopMovesTheLayersTop) {
    ProfileRig rig;
    const double top = rig.Fl(rig.weather.CloudTop[0]);
    QTest::mousePress(rig.profile, Qt::LeftButton, {}, rig.CloudSide(top));
    ASSERT_EQ(rig.page->Editor().SelectedCloudLayer, 0);
    QTest::mouseMove(rig.profile, rig.CloudSide(top - 20));
    QTest::mouseRelease(rig.profile, Qt::LeftButton, {}, rig.CloudSide(top - 20));
    EXPECT_NEAR(rig.Fl(rig.weather.CloudTop[0]), top - 20, 2);
    EXPECT_NEAR(rig.profile->Model().Pointers[3].Value, top - 20, 2);
}

}  // namespace
}  // namespace vp
