// SPDX-License-Identifier: GPL-3.0-or-later
// The weather gauges as the layer rules set them up for drawing: where each caption stands,
// the profile's bands in the halves its mouse rules read, and the profile used with the mouse.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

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

// A model-1 area shaped before the page shows it, the profile gauge at hand.
struct ShapedProfileRig : testing::WeatherPageRig {
    GaugeControl* profile = nullptr;

    explicit ShapedProfileRig(const std::function<void(AreaWeather&)>& shape)
        : WeatherPageRig(1, kWeatherModelFs2000) {
        shape(areas[0]);
        Open({0, 0, 1000, 700});
        profile = Child<GaugeControl>("LG_Weather");
    }
    QPoint At(bool windSide, double fl) const {
        return {windSide ? profile->width() * 3 / 4 : profile->width() * 3 / 10,
                profile->PointOf(fl).y()};
    }
};

constexpr int16_t kLowerBase = 1500, kMeeting = 3000, kStormTop = 9000;

// The lower layer's top on the thunderstorm base.
void LowerProfileUnderStorm(AreaWeather& a) {
    a.CloudType[1] = 10;  // CumuloNimbus
    a.CloudBase[1] = kMeeting;
    a.CloudTop[1] = kStormTop;
    a.CloudCover[1] = 6;
    a.CloudType[2] = 5;  // AltoCumulus
    a.CloudBase[2] = kLowerBase;
    a.CloudTop[2] = kMeeting;
    a.CloudCover[2] = 4;
}
// A lower layer without thickness.
void FlatLowerLayer(AreaWeather& a) {
    a.CloudType[2] = 5;
    a.CloudBase[2] = a.CloudTop[2] = kMeeting;
    a.CloudCover[2] = 4;
}
// The upper wind layer without thickness.
void FlatWindLayer(AreaWeather& a) {
    a.WindPresent[0] = 1;
    a.WindBase[0] = a.WindTop[0] = FlightLevelToMetres(300);
    a.WindSpeed[0] = 20;
}

using Altitude = int16_t (*)(const AreaWeather&);

struct MeetingCase {
    const char* name;
    void (*shape)(AreaWeather&);
    bool windSide;
    int by;  // flight levels dragged, up when positive
    Altitude moving, staying;
};

// Where two pointers stand at one height, the drag takes the one that can go its way.
TEST(WeatherProfile, WherePointersMeetTheDragTakesTheOneThatCanMoveThatWay) {
    const Altitude lowerBase = [](const AreaWeather& a) { return a.CloudBase[2]; };
    const Altitude lowerTop = [](const AreaWeather& a) { return a.CloudTop[2]; };
    const Altitude stormBase = [](const AreaWeather& a) { return a.CloudBase[1]; };
    const Altitude windBase = [](const AreaWeather& a) { return a.WindBase[0]; };
    const Altitude windTop = [](const AreaWeather& a) { return a.WindTop[0]; };
    const MeetingCase cases[] = {
        {"lower top dragged down off the thunderstorm base", LowerProfileUnderStorm, false, -15,
         lowerTop, stormBase},
        {"thunderstorm base dragged up off the lower top", LowerProfileUnderStorm, false, 15,
         stormBase, lowerTop},
        {"flat cloud layer's top dragged up", FlatLowerLayer, false, 15, lowerTop, lowerBase},
        {"flat cloud layer's base dragged down", FlatLowerLayer, false, -15, lowerBase, lowerTop},
        {"flat wind layer's top dragged up", FlatWindLayer, true, 15, windTop, windBase},
        {"flat wind layer's base dragged down", FlatWindLayer, true, -15, windBase, windTop},
    };
    for (const MeetingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapedProfileRig rig(c.shape);
        ASSERT_NE(rig.profile, nullptr);
        const AreaWeather& w = rig.weather;
        ASSERT_EQ(c.moving(w), c.staying(w));
        const int16_t stays = c.staying(w);
        const double fl = MetresToFlightLevel(c.moving(w));
        QTest::mousePress(rig.profile, Qt::LeftButton, {}, rig.At(c.windSide, fl));
        QTest::mouseMove(rig.profile, rig.At(c.windSide, fl + c.by / 3.0));
        QTest::mouseMove(rig.profile, rig.At(c.windSide, fl + c.by));
        QTest::mouseRelease(rig.profile, Qt::LeftButton, {}, rig.At(c.windSide, fl + c.by));
        EXPECT_NEAR(MetresToFlightLevel(c.moving(w)), fl + c.by, 1);
        EXPECT_EQ(c.staying(w), stays);
    }
}

// A top dragged down onto its base: one label, beside the pointers, while held and after.
TEST(WeatherProfile, ATopDraggedOntoItsBaseShowsOneLabelBesideIt) {
    ShapedProfileRig rig([](AreaWeather& a) {
        a.CloudType[2] = 5;
        a.CloudBase[2] = kLowerBase;
        a.CloudTop[2] = kMeeting;
        a.CloudCover[2] = 4;
    });
    const AreaWeather& w = rig.weather;
    const double base = MetresToFlightLevel(w.CloudBase[2]);
    const QString text = QString::number(base);
    const auto labels = [&] {
        std::vector<GaugeControl::PlacedCaption> out;
        for (const auto& p : rig.profile->PlaceCaptions())
            if (p.Kind == GaugeControl::TextKind::PointerLabel && p.Text == text) out.push_back(p);
        return out;
    };
    const auto oneLabelBesideThePointers = [&] {
        EXPECT_EQ(w.CloudTop[2], w.CloudBase[2]);
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_LE(std::abs(shown[0].Box.center().y() - rig.profile->PointOf(base).y()),
                  shown[0].Box.height() / 2);
    };
    const QPoint top = rig.At(false, MetresToFlightLevel(w.CloudTop[2]));
    const QPoint below = rig.At(false, base - 10);
    QTest::mousePress(rig.profile, Qt::LeftButton, {}, top);
    QTest::mouseMove(rig.profile, below);
    {
        SCOPED_TRACE("held");
        oneLabelBesideThePointers();
    }
    QTest::mouseRelease(rig.profile, Qt::LeftButton, {}, below);
    SCOPED_TRACE("let go");
    oneLabelBesideThePointers();
}

struct ThrowCase {
    const char* what;
    int32_t model;
    int box;      // the layer switched on, by its box index (layer × 20)
    int layer;    // the cloud layer
    int pointer;  // 0 and 3: base and top of the selected outer layer; 1 and 4: of the middle
    bool up;      // thrown to the top of the gauge, else to its foot
    int limitFl;  // where it stops in model 1 (every type: base 100 m up, thickness up to 14113 m)
};

// A pointer thrown past the end of its layer's range in one mouse move stops at the layer's
// limit, however fast the mouse went.
TEST(WeatherProfile, APointerThrownPastItsLayersLimitStopsThere) {
    constexpr int32_t kFs98 = kWeatherModelFs98, kFs2k = kWeatherModelFs2000;
    const ThrowCase cases[] = {
        {"upper top up", kFs2k, 0, 0, 3, true, 463},
        {"upper base down", kFs2k, 0, 0, 0, false, 15},
        {"thunderstorm top up", kFs2k, 20, 1, 4, true, 461},
        {"thunderstorm base down", kFs2k, 20, 1, 1, false, 3},
        {"lower top up", kFs2k, 40, 2, 3, true, 450},
        {"lower base down", kFs2k, 40, 2, 0, false, 3},
        // Model 0 by the type's own limits.
        {"upper top up", kFs98, 0, 0, 3, true, -1},
        {"upper base down", kFs98, 0, 0, 0, false, -1},
        {"thunderstorm top up", kFs98, 20, 1, 4, true, -1},
        {"thunderstorm base down", kFs98, 20, 1, 1, false, -1},
        {"lower top up", kFs98, 40, 2, 3, true, -1},
        {"lower base down", kFs98, 40, 2, 0, false, -1},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.model == kFs98 ? " (FS98)" : " (FS2K)"));
        testing::WeatherPageRig rig(1, c.model);
        rig.Open({0, 0, 1000, 700});
        rig.Child<QCheckBox>(QString("CHK_CloudLayerAvail(%1)").arg(c.box))->click();
        auto* profile = rig.Child<GaugeControl>("LG_Weather");
        ASSERT_NE(profile, nullptr);
        const AreaWeather& w = rig.weather;
        ASSERT_GT(w.CloudType[c.layer], 0);
        const CloudLayerLimits& limits = rig.page->Editor().Limits[c.layer];
        const int expected = c.limitFl >= 0 ? c.limitFl
                             : c.up         ? std::min<int>(limits.MaxFL, 463)
                                            : std::max<int>(limits.MinFL, 0);
        const bool base = c.pointer < 3;
        const auto stored = [&] {
            return MetresToFlightLevel(base ? w.CloudBase[c.layer] : w.CloudTop[c.layer]);
        };
        const int x = profile->width() * 3 / 10;
        if (stored() == expected) {
            // A layer placed at its limit is first moved off it, a little at a time.
            const int away = c.up ? -30 : 30;
            QTest::mousePress(profile, Qt::LeftButton, {}, {x, profile->PointOf(expected).y()});
            for (int step = 1; step <= 3; ++step)
                QTest::mouseMove(profile, {x, profile->PointOf(expected + away * step / 3).y()});
            QTest::mouseRelease(profile, Qt::LeftButton, {},
                                {x, profile->PointOf(expected + away).y()});
        }
        ASSERT_NE(stored(), expected);
        const QPoint from(x, profile->PointOf(stored()).y());
        // Beyond the gauge's end, in one move.
        const QPoint to(x, c.up ? -40 : profile->height() + 40);
        QTest::mousePress(profile, Qt::LeftButton, {}, from);
        QTest::mouseMove(profile, to);
        EXPECT_EQ(stored(), expected) << "while held";
        QTest::mouseRelease(profile, Qt::LeftButton, {}, to);
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(profile->Model().Pointers.at(c.pointer).Value, expected);
    }
}

}  // namespace
}  // namespace vp
