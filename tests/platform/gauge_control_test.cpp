// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/gauge_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

struct Events {
    std::vector<std::pair<int, double>> slides, changes;
    std::vector<std::pair<double, double>> downs;
};

// A vertical gauge of 0..100 on 101 pixels plus the frame row: one pixel per unit.
struct AppFirst {
    AppFirst() { testing::EnsureQtApplication(); }
};

struct GaugeRig : AppFirst {
    GaugeControl gauge{Qt::Vertical};
    Events events;
    GaugeRig() {
        gauge.setFixedSize(60, 101);
        gauge.Model().ScaleMin = 0;
        gauge.Model().ScaleMax = 100;
        gauge.Model().Pointers[0] = {50, 20, 80};
        gauge.Model().Pointers[3] = {90, 0, 100};
        QObject::connect(&gauge, &GaugeControl::Slide, [this](int p, double v) {
            events.slides.push_back({p, v});
        });
        QObject::connect(&gauge, &GaugeControl::Change, [this](int p, double v) {
            events.changes.push_back({p, v});
        });
        QObject::connect(&gauge, &GaugeControl::MouseDown, [this](int, double x, double y) {
            events.downs.push_back({x, y});
        });
        gauge.show();
    }
    QPoint At(double value) const { return gauge.PointOf(value); }
};

TEST(GaugeControl, ScaleAndPositions) {
    GaugeRig rig;
    EXPECT_EQ(rig.At(0).y(), 100);
    EXPECT_EQ(rig.At(100).y(), 0);
    EXPECT_DOUBLE_EQ(rig.gauge.ValueAt({30, 25}), 75);
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(52)), 0);
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(88)), 3);
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(70)), -1);
    rig.gauge.Model().Pointers[3].Visible = false;
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(88)), -1);
}

TEST(GaugeControl, DraggingAPointerSlidesWithinItsRangeAndChangesAtTheEnd) {
    GaugeRig rig;
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(50));
    QTest::mouseMove(&rig.gauge, rig.At(60));
    QTest::mouseMove(&rig.gauge, rig.At(95));  // beyond the pointer's range 20..80
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(95));
    ASSERT_EQ(rig.events.downs.size(), 1u);
    EXPECT_EQ(rig.events.downs[0].second, 50);
    ASSERT_EQ(rig.events.slides.size(), 2u);
    EXPECT_EQ(rig.events.slides[0], (std::pair<int, double>{0, 60}));
    EXPECT_EQ(rig.events.slides[1], (std::pair<int, double>{0, 80}));
    ASSERT_EQ(rig.events.changes.size(), 1u);
    EXPECT_EQ(rig.events.changes[0], (std::pair<int, double>{0, 80}));
    EXPECT_EQ(rig.gauge.Model().Pointers[0].Value, 80);
}

TEST(GaugeControl, APressAwayFromPointersOrOnADisabledGaugeMovesNothing) {
    GaugeRig rig;
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(70));
    QTest::mouseMove(&rig.gauge, rig.At(30));
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(30));
    rig.gauge.Model().Enabled = false;
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(50));
    QTest::mouseMove(&rig.gauge, rig.At(30));
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(30));
    EXPECT_EQ(rig.events.downs.size(), 2u);
    EXPECT_TRUE(rig.events.slides.empty());
    EXPECT_TRUE(rig.events.changes.empty());
    EXPECT_EQ(rig.gauge.Model().Pointers[0].Value, 50);
}

TEST(GaugeControl, BandsTicsAndCaptionsAreDrawn) {
    GaugeRig rig;
    GaugeModel& m = rig.gauge.Model();
    m.Bands[0] = {0, 40, MakeColour(255, 0, 0), 0.5, 1.0};
    m.Tics[0] = {0, 100, 10, MakeColour(0, 0, 255)};
    m.Captions[1] = "coverage";
    m.Pointers.clear();
    const QImage image = rig.gauge.grab().toImage();
    // The band fills the right half below 40 only.
    EXPECT_EQ(image.pixelColor(50, 85), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(10, 85), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(50, 55), QColor(255, 0, 0));
    // A tic at 50 across the whole width.
    EXPECT_EQ(image.pixelColor(10, rig.At(50).y()), QColor(0, 0, 255));
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// The cover gauge's captions (low end, high end, value) and a longer one are drawn side by side
// and on further lines where the width ends; the gauge asks its layout for the room they take,
// also when they change after it was laid out, and none lies over another.
TEST(GaugeControl, AsksForRoomForItsCaptions) {
    testing::EnsureQtApplication();
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* gauge = new GaugeControl(Qt::Horizontal);
    layout->addWidget(gauge);
    page.show();
    EXPECT_EQ(gauge->minimumSizeHint(), QSize(150, 40));

    const char* texts[] = {"scattered1", "overcast", "scattered1",
                           "a longer caption than the scale is wide"};
    for (int i = 0; i < 4; ++i) gauge->Model().Captions[i + 1] = texts[i];
    gauge->Refresh();
    QApplication::processEvents();
    const QFontMetrics fm = gauge->fontMetrics();
    const int longest = fm.horizontalAdvance(texts[3]);
    EXPECT_GE(gauge->width(), longest + 4);
    // The three short ones share the first line, the long one takes the second.
    EXPECT_GE(gauge->height(), 2 * fm.height() + fm.descent());
    EXPECT_EQ(gauge->minimumSizeHint(), gauge->sizeHint());

    const auto placed = gauge->PlaceCaptions(gauge->width());
    ASSERT_EQ(placed.size(), 4u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(gauge->rect().contains(placed[i].Box)) << i;
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].Box.intersects(placed[j].Box)) << i << " " << j;
    }
}

}  // namespace
}  // namespace vp
