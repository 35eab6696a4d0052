// SPDX-License-Identifier: GPL-3.0-or-later
// The weather page's gauges as a user reads them on a small and a large screen (the test runs
// once per screen size): every caption written, inside its gauge, over no other text and no
// tic, drawn where its placement says; the profile drawn as a readable panel, never a black
// block.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include "platform/message_service.h"
#include "platform/ui/gauge_control.h"
#include "tests/weather/weather_page_rig.h"
#include "tools/testsupport/gauge_texts.h"
#include "tools/testsupport/qt_app.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

using testing::CheckDrawnTexts;
using testing::GaugeTextProblems;

struct Units {
    bool metric;
    int model;
};

// A plan of one area, every cloud and wind layer switched on by its box, on a page as large as
// the screen's available area.
struct ScreenPageRig : testing::WeatherPageRig {
    explicit ScreenPageRig(Units units) : WeatherPageRig(1, units.model) {
        areas[0].Visibility = 2.5f;
        core.Settings.Various.UseMetricWeatherScales = units.metric ? 1 : 0;
        Open(QGuiApplication::primaryScreen()->availableGeometry());
        for (int i = 0; i < kCloudLayers; ++i)
            Box(QString("CHK_CloudLayerAvail(%1)").arg(i * 20))->click();
        for (int k = 0; k < kWindLayers; ++k)
            Box(QString("CHK_WindLayerAvail(%1)").arg(k))->click();
        QApplication::processEvents();
    }
    QCheckBox* Box(const QString& name) {
        auto* box = page->findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box;
    }
    GaugeControl* Gauge(const QString& name) { return page->findChild<GaugeControl*>(name); }
};

const Units kUnits[] = {{false, 0}, {true, 1}};

// The captions the layers and units give text to: the placement must write each of them.
struct CaptionedGauge {
    const char* name;
    std::vector<int> captions;
};
const CaptionedGauge kCaptioned[] = {
    {"LG_Cover(0)", {1, 2, 3}}, {"LG_Cover(1)", {1, 2, 3}},
    {"LG_Cover(2)", {1, 2, 3}}, {"LG_Turb(0)", {1, 2}},
    {"LG_Turb(2)", {1, 2}},     {"LG_WindVelo(0)", {4}},
    {"LG_WindVelo(3)", {4}},    {"LG_VbValue", {0, 1, 3}},
    {"LG_Tempr", {0}},          {"LG_QNH", {0, 1, 2, 3, 4, 5, 6}},
};

TEST(WeatherGaugesOnScreen, EveryCaptionIsWrittenApartInsideItsGauge) {
    for (const Units& units : kUnits) {
        ScreenPageRig rig(units);
        const std::string which = units.metric ? "metric" : "statute";
        for (const CaptionedGauge& c : kCaptioned) {
            GaugeControl* g = rig.Gauge(c.name);
            ASSERT_NE(g, nullptr) << c.name;
            for (int id : c.captions)
                EXPECT_FALSE(g->Model().Captions[id].empty())
                    << which << " " << c.name << " " << id;
        }
        auto* tabs = rig.page->findChild<QTabWidget*>("Tab_Weather");
        ASSERT_NE(tabs, nullptr);
        int checked = 0;
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QApplication::processEvents();
            for (GaugeControl* g : rig.page->findChildren<GaugeControl*>()) {
                if (!g->isVisible()) continue;
                const std::string name = which + " " + g->objectName().toStdString();
                ++checked;
                // As laid out, and as small as the gauge may be squeezed.
                EXPECT_EQ(GaugeTextProblems(*g, g->size()), std::vector<std::string>{}) << name;
                EXPECT_EQ(GaugeTextProblems(*g, g->minimumSizeHint()), std::vector<std::string>{})
                    << name;
                const auto drawn = CheckDrawnTexts(*g);
                EXPECT_EQ(drawn.PixelsOutside, 0) << name;
                EXPECT_EQ(drawn.Unseen, std::vector<std::string>{}) << name;
            }
        }
        // Each tab's gauges and the profile beside them, once per tab.
        EXPECT_GE(checked, 20) << which;
    }
}

// Small enough for the page to be laid out on a 1024 x 768 screen.
TEST(WeatherGaugesOnScreen, GaugesAskForModestRoom) {
    ScreenPageRig rig(kUnits[0]);
    for (GaugeControl* g : rig.page->findChildren<GaugeControl*>()) {
        const QSize hint = g->minimumSizeHint();
        const std::string name = g->objectName().toStdString();
        if (g->objectName() == "LG_Weather") {
            EXPECT_GE(hint.width(), 90) << name;
            EXPECT_LE(hint.width(), 120) << name;
            EXPECT_LE(hint.height(), 300) << name;
            continue;
        }
        EXPECT_GE(hint.width(), 150) << name;
        EXPECT_LE(hint.width(), 220) << name;
        EXPECT_LE(hint.height(), 3 * g->fontMetrics().height() + 30) << name;
    }
}

int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80) ++dark;
    return dark;
}

// The profile with every layer on: a flight-level ruler, the cloud bands on the left and the
// wind bands on the right in their colours, labelled pointers; mostly light, never a block.
TEST(WeatherGaugesOnScreen, TheProfileShowsLayersOverAFlightLevelRuler) {
    for (const Units& units : kUnits) {
        const std::string which = units.metric ? "metric" : "statute";
        ScreenPageRig rig(units);
        GaugeControl* profile = rig.Gauge("LG_Weather");
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(profile->isVisible());
        const QImage image = profile->grab().toImage();
        const QRect all(QPoint(0, 0), profile->size());
        EXPECT_LT(DarkPixels(image, all), all.width() * all.height() / 4);
        EXPECT_EQ(GaugeTextProblems(*profile, profile->size()), std::vector<std::string>{});

        std::vector<QString> numbers;
        int labels = 0;
        for (const auto& p : profile->PlaceCaptions()) {
            if (p.Kind == GaugeControl::TextKind::ScaleNumber) numbers.push_back(p.Text);
            if (p.Kind == GaugeControl::TextKind::PointerLabel) ++labels;
        }
        EXPECT_GE(numbers.size(), 4u);  // FL 0, 100, ... where no pointer label stands
        EXPECT_GE(labels, 4);           // base and top of the outer cloud layer and the wind layer

        // The band of a wind layer lies right of the middle, that of a cloud layer left of it,
        // each mostly in its colour (tics of allowed altitudes and pointers cross it).
        const GaugeModel& m = profile->Model();
        const auto shareInColour = [&](const GaugeBand& band) {
            const int x1 = static_cast<int>(std::min(band.X1, band.X2) * profile->width()) + 1;
            const int x2 = static_cast<int>(std::max(band.X1, band.X2) * profile->width()) - 1;
            const int y1 = profile->PointOf(band.Stop).y() + 1;
            const int y2 = profile->PointOf(band.Start).y() - 1;
            const QColor want(RedOf(band.Color), GreenOf(band.Color), BlueOf(band.Color));
            int in = 0, all = 0;
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x, ++all) in += image.pixelColor(x, y) == want;
            return all > 0 ? static_cast<double>(in) / all : 0.0;
        };
        for (int k = 0; k < kWindLayers; ++k) {
            const GaugeBand& wind = m.Bands.at(k + 3);
            ASSERT_GT(wind.Stop, wind.Start + 10) << k;
            EXPECT_GE(std::min(wind.X1, wind.X2), 0.55) << k;
            EXPECT_LE(std::max(wind.X1, wind.X2), 0.9) << k;
            EXPECT_GT(shareInColour(wind), 0.6) << which << " wind " << k;
        }
        for (int i : {0, 2}) {
            const GaugeBand& cloud = m.Bands.at(i);
            ASSERT_GT(cloud.Stop, cloud.Start + 10) << i;
            EXPECT_GE(std::min(cloud.X1, cloud.X2), 0.09) << i;
            EXPECT_LE(std::max(cloud.X1, cloud.X2), 0.45) << i;
            EXPECT_GT(shareInColour(cloud), 0.6) << which << " cloud " << i;
        }
    }
}

}  // namespace
}  // namespace vp
