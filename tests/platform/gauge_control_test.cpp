// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/gauge_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "tools/testsupport/gauge_texts.h"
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

// Two pointers at one place: the one that can go up and the one that can go down. The first move
// picks the one that can go its way.
TEST(GaugeControl, WherePointersMeetTheFirstMoveTakesOneThatCanGoThatWay) {
    for (int direction : {+1, -1}) {
        SCOPED_TRACE(direction);
        GaugeRig rig;
        rig.gauge.Model().Pointers[0] = {50, 0, 50};
        rig.gauge.Model().Pointers[3] = {50, 50, 100};
        EXPECT_EQ(rig.gauge.PointersAt(rig.At(50)), (std::vector<int>{0, 3}));
        const int moving = direction > 0 ? 3 : 0, staying = direction > 0 ? 0 : 3;
        QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(50));
        QTest::mouseMove(&rig.gauge, rig.At(50 + 10 * direction));
        QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(50 + 20 * direction));
        ASSERT_EQ(rig.events.slides.size(), 1u);
        EXPECT_EQ(rig.events.slides[0], (std::pair<int, double>{moving, 50 + 10 * direction}));
        ASSERT_EQ(rig.events.changes.size(), 1u);
        EXPECT_EQ(rig.events.changes[0], (std::pair<int, double>{moving, 50 + 20 * direction}));
        EXPECT_EQ(rig.gauge.Model().Pointers[staying].Value, 50);
    }
}

// The owner's rules choose; a move across the gauge, or one none can follow, chooses nothing.
TEST(GaugeControl, APointerChooserDecidesWherePointersMeet) {
    GaugeRig rig;
    rig.gauge.Model().Pointers[3] = {50, 0, 100};
    std::vector<std::pair<std::vector<int>, int>> asked;
    rig.gauge.SetPointerChooser([&](const std::vector<int>& pointers, int direction) {
        asked.push_back({pointers, direction});
        return direction < 0 ? 3 : -1;
    });
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(50));
    QTest::mouseMove(&rig.gauge, rig.At(50) + QPoint(10, 0));
    QTest::mouseMove(&rig.gauge, rig.At(60));
    EXPECT_TRUE(rig.events.slides.empty());
    QTest::mouseMove(&rig.gauge, rig.At(40));
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(40));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<std::vector<int>, int>{{0, 3}, +1}));
    EXPECT_EQ(asked[1], (std::pair<std::vector<int>, int>{{0, 3}, -1}));
    ASSERT_EQ(rig.events.slides.size(), 1u);
    EXPECT_EQ(rig.events.slides[0], (std::pair<int, double>{3, 40}));
    EXPECT_EQ(rig.gauge.Model().Pointers[0].Value, 50);
    // A click where they meet moves nothing.
    rig.gauge.Model().Pointers[3].Value = 50;
    rig.events = {};
    asked.clear();
    QTest::mouseClick(&rig.gauge, Qt::LeftButton, {}, rig.At(50));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(rig.events.changes.empty());
}

// A labelled pointer dragged onto another with the same label: one label, the dragged one's,
// beside the pointers.
TEST(GaugeControl, PointersThatMeetShowOneLabel) {
    GaugeRig rig;
    rig.gauge.setFixedSize(80, 201);
    GaugeModel& m = rig.gauge.Model();
    m.Pointers[0] = {50, 0, 100};
    m.Pointers[3] = {60, 50, 100};
    for (int id : {0, 3}) {
        m.Pointers[id].Digital = true;
        m.Pointers[id].DigitalY = 0.5;
    }
    const auto labels = [&] {
        std::vector<GaugeControl::PlacedCaption> out;
        for (const auto& p : rig.gauge.PlaceCaptions())
            if (p.Kind == GaugeControl::TextKind::PointerLabel) out.push_back(p);
        return out;
    };
    ASSERT_EQ(labels().size(), 2u);
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(60));
    QTest::mouseMove(&rig.gauge, rig.At(45));
    ASSERT_EQ(m.Pointers[3].Value, 50);
    const auto held = labels();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].Id, 3);
    EXPECT_EQ(held[0].Text, "50");
    EXPECT_LE(std::abs(held[0].Box.center().y() - static_cast<int>(0.5 * rig.gauge.height())),
              held[0].Box.height() / 2);
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(45));
    EXPECT_EQ(labels().size(), 1u);
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

using testing::CheckDrawnTexts;
using testing::GaugeTextProblems;

// A horizontal gauge shaped like the page's: ends below, the value above, scale numbers under
// their tics.
struct HorizontalRig : AppFirst {
    QWidget page;
    GaugeControl* gauge = new GaugeControl(Qt::Horizontal);
    Events events;
    HorizontalRig() {
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(gauge);
        GaugeModel& m = gauge->Model();
        m.ScaleMin = 0;
        m.ScaleMax = 8;
        m.Tics[0] = {0, 8, 1};
        m.Bands[0] = {0, 3, MakeColour(128, 255, 128)};
        m.Pointers[0] = {3, 1, 6};
        QObject::connect(gauge, &GaugeControl::Slide, [this](int p, double v) {
            events.slides.push_back({p, v});
        });
        QObject::connect(gauge, &GaugeControl::Change, [this](int p, double v) {
            events.changes.push_back({p, v});
        });
        page.show();
    }
    void Caption(int id, const char* text, CaptionRole role, double at = 0) {
        gauge->Model().Captions[id] = text;
        gauge->Model().PlaceCaption(id, role, at);
    }
    void Settle() {
        gauge->Refresh();
        QApplication::processEvents();
    }
    GaugeControl::PlacedCaption Placed(int id) const {
        for (const auto& p : gauge->PlaceCaptions())
            if (p.Kind == GaugeControl::TextKind::Caption && p.Id == id) return p;
        ADD_FAILURE() << "caption " << id << " not placed";
        return {};
    }
};

TEST(GaugeControl, ValuesAndPixelsRoundTrip) {
    HorizontalRig rig;
    rig.Settle();
    GaugeRig vertical;
    vertical.gauge.Model().InsetLow = 0.04;
    vertical.gauge.Model().InsetHigh = 0.06;
    vertical.gauge.setFixedSize(100, 401);
    for (double v : {0.0, 1.0, 2.5, 6.0, 8.0}) {
        const QPoint at = rig.gauge->PointOf(v);
        EXPECT_NEAR(rig.gauge->ValueAt(at), v, 8.0 / rig.gauge->width()) << v;
    }
    for (double v : {0.0, 37.0, 50.0, 100.0}) {
        const QPoint at = vertical.gauge.PointOf(v);
        EXPECT_NEAR(vertical.gauge.ValueAt(at), v, 0.3) << v;
    }
    // The insets keep 4 % below the low end and 6 % above the high end.
    EXPECT_EQ(vertical.gauge.PointOf(0).y(), 384);
    EXPECT_EQ(vertical.gauge.PointOf(100).y(), 24);
    // Growing to the right, and inside the gauge.
    EXPECT_LT(rig.gauge->PointOf(0).x(), rig.gauge->PointOf(8).x());
    EXPECT_GT(rig.gauge->PointOf(0).x(), 0);
    EXPECT_LT(rig.gauge->PointOf(8).x(), rig.gauge->width() - 1);
}

TEST(GaugeControl, CaptionsStandWhereTheirRolesSay) {
    HorizontalRig rig;
    rig.Caption(0, "Hg", CaptionRole::Unit);
    rig.Caption(1, "scattered1", CaptionRole::Value);
    rig.Caption(2, "clear", CaptionRole::LowEnd);
    rig.Caption(3, "overcast", CaptionRole::HighEnd);
    rig.Caption(4, "4.00", CaptionRole::AtScale, 4);
    rig.Settle();
    const QRect bar(rig.gauge->PointOf(0), rig.gauge->PointOf(8));
    const auto unit = rig.Placed(0), value = rig.Placed(1), low = rig.Placed(2),
               high = rig.Placed(3), mark = rig.Placed(4);
    // Above the scale: the unit at the left, the value over its pointer.
    EXPECT_LT(unit.Box.bottom(), bar.top());
    EXPECT_LT(value.Box.bottom(), bar.top());
    EXPECT_LE(unit.Box.left(), 3);
    const int pointerX = rig.gauge->PointOf(3).x();
    EXPECT_LE(value.Box.left(), pointerX);
    EXPECT_GE(value.Box.right(), pointerX);
    // Below it: the low end at the left, the high end at the right, 4.00 under the tic of 4.
    for (const auto& below : {low, high, mark}) EXPECT_GT(below.Box.top(), bar.bottom());
    EXPECT_LE(low.Box.left(), 3);
    EXPECT_GE(high.Box.right(), rig.gauge->width() - 4);
    EXPECT_NEAR(mark.Box.center().x(), rig.gauge->PointOf(4).x(), 1);
    EXPECT_EQ(GaugeTextProblems(*rig.gauge, rig.gauge->size()), std::vector<std::string>{});
    EXPECT_EQ(GaugeTextProblems(*rig.gauge, rig.gauge->minimumSizeHint()),
              std::vector<std::string>{});
    const auto drawn = CheckDrawnTexts(*rig.gauge);
    EXPECT_EQ(drawn.PixelsOutside, 0);
    EXPECT_EQ(drawn.Unseen, std::vector<std::string>{});

    // The value follows its pointer; near the unit it moves aside instead of over it.
    rig.gauge->Model().SetValue(0);
    rig.Settle();
    EXPECT_FALSE(rig.Placed(1).Box.intersects(rig.Placed(0).Box));
    EXPECT_EQ(GaugeTextProblems(*rig.gauge, rig.gauge->size()), std::vector<std::string>{});
}

// A gauge with only a unit and scale numbers keeps to one line below its scale: the unit at its
// right end, a number that would stand under it left out.
TEST(GaugeControl, AUnitAloneStandsAtTheEndOfTheLineBelow) {
    HorizontalRig rig;
    const int bare = rig.gauge->minimumSizeHint().height();
    GaugeModel& m = rig.gauge->Model();
    m.ScaleMin = -40;
    m.ScaleMax = 122;
    m.Tics[0] = {-40, 122, 20};
    m.Pointers[0] = {59, -40, 122};
    m.ScaleNumberEvery = 40;
    rig.gauge->setFixedWidth(160);
    rig.Caption(0,
                "\xB0"
                "F",
                CaptionRole::Unit);
    rig.Settle();
    EXPECT_EQ(rig.gauge->minimumSizeHint().height(), bare);
    const auto unit = rig.Placed(0);
    EXPECT_GT(unit.Box.top(), rig.gauge->PointOf(0).y());
    EXPECT_GE(unit.Box.right(), rig.gauge->width() - 4);
    std::vector<QString> numbers;
    for (const auto& p : rig.gauge->PlaceCaptions())
        if (p.Kind == GaugeControl::TextKind::ScaleNumber) numbers.push_back(p.Text);
    EXPECT_EQ(numbers, (std::vector<QString>{"-40", "0", "40", "80"}));
    EXPECT_EQ(GaugeTextProblems(*rig.gauge, rig.gauge->size()), std::vector<std::string>{});
}

// A gauge asks for what its captions need, and for little more: the page has to fit a small
// screen.
TEST(GaugeControl, AsksForModestRoomThatHoldsItsCaptions) {
    HorizontalRig rig;
    const QFontMetrics fm = rig.gauge->fontMetrics();
    // Bare: the scale and the line below it for ends and numbers.
    const QSize bare = rig.gauge->minimumSizeHint();
    EXPECT_EQ(bare.width(), 150);
    EXPECT_GE(bare.height(), fm.height() + 12);
    EXPECT_LE(bare.height(), fm.height() + 24);
    const char* marks[] = {"29.00", "29.50", "30.00", "30.50", "31.00"};
    rig.gauge->Model().ScaleMin = 2900;
    rig.gauge->Model().ScaleMax = 3100;
    rig.gauge->Model().Tics[0] = {2900, 3100, 25};
    rig.gauge->Model().Pointers[0] = {2992, 2900, 3100};
    rig.Caption(0, "Hg", CaptionRole::Unit);
    rig.Caption(1, "29.92", CaptionRole::Value);
    for (int i = 0; i < 5; ++i) rig.Caption(i + 2, marks[i], CaptionRole::AtScale, 2900 + 50 * i);
    rig.Settle();
    const QSize needed = rig.gauge->minimumSizeHint();
    EXPECT_EQ(needed.height(), bare.height() + fm.height());  // a line above for unit and value
    EXPECT_LE(needed.width(), 5 * (fm.horizontalAdvance("29.00") + 8) + 30);
    EXPECT_EQ(GaugeTextProblems(*rig.gauge, needed), std::vector<std::string>{});
    // Narrower, the numbers under their tics would not all stand apart.
    ASSERT_GT(needed.width(), 150);
    EXPECT_FALSE(GaugeTextProblems(*rig.gauge, needed - QSize(8, 0)).empty());
    // Squeezed below it, scale numbers that find no room are left out, never drawn over another.
    const auto squeezed = GaugeTextProblems(*rig.gauge, QSize(90, needed.height()));
    for (const std::string& p : squeezed) EXPECT_EQ(p.find(" over "), std::string::npos) << p;
}

struct DragCase {
    double value, start, stop;  // the pointer and its range
    double to;                  // where the mouse goes
    double expected;            // the value at the release
};

TEST(GaugeControl, DraggingAHorizontalPointerStaysInItsRange) {
    const DragCase cases[] = {
        {3, 1, 6, 5, 5},  // within the range
        {3, 1, 6, 8, 6},  // past the high end of its range
        {3, 1, 6, 0, 1},  // past the low end
        {7, 1, 6, 8, 6},  // outside its range already: brought back in, not further out
    };
    for (const DragCase& c : cases) {
        HorizontalRig rig;
        rig.gauge->Model().Pointers[0] = {c.value, c.start, c.stop};
        rig.Settle();
        // Grabbed two pixels beside its line: it keeps that distance.
        const QPoint grab = rig.gauge->PointOf(c.value) + QPoint(2, 0);
        QTest::mousePress(rig.gauge, Qt::LeftButton, {}, grab);
        QTest::mouseMove(rig.gauge, rig.gauge->PointOf(c.to) + QPoint(2, 0));
        QTest::mouseRelease(rig.gauge, Qt::LeftButton, {}, rig.gauge->PointOf(c.to) + QPoint(2, 0));
        ASSERT_EQ(rig.events.slides.size(), 1u) << c.value << " to " << c.to;
        ASSERT_EQ(rig.events.changes.size(), 1u);
        EXPECT_NEAR(rig.events.changes[0].second, c.expected, 8.0 / rig.gauge->width())
            << c.value << " to " << c.to;
        EXPECT_EQ(rig.gauge->Model().Value(), rig.events.changes[0].second);
    }
}

TEST(GaugeControl, ADisabledGaugeIsGreyedAndDoesNotDrag) {
    HorizontalRig rig;
    rig.gauge->Model().Bands[0].Color = MakeColour(255, 0, 0);
    rig.Settle();
    const QPoint band = rig.gauge->PointOf(1.5);  // between two tics
    EXPECT_EQ(rig.gauge->grab().toImage().pixelColor(band), QColor(255, 0, 0));
    rig.gauge->Model().Enabled = false;
    rig.Settle();
    const QImage greyed = rig.gauge->grab().toImage();
    const QColor c = greyed.pixelColor(band);
    EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << c.name().toStdString();
    QTest::mousePress(rig.gauge, Qt::LeftButton, {}, rig.gauge->PointOf(3));
    QTest::mouseMove(rig.gauge, rig.gauge->PointOf(5));
    QTest::mouseRelease(rig.gauge, Qt::LeftButton, {}, rig.gauge->PointOf(5));
    EXPECT_TRUE(rig.events.slides.empty());
    EXPECT_TRUE(rig.events.changes.empty());
    EXPECT_EQ(rig.gauge->Model().Value(), 3);
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

// A band moved out of sight, an empty tic range and tics one unit apart on a tall scale: the
// first two draw nothing, the last never turns the gauge into a black block.
TEST(GaugeControl, OutOfSightBandsAndDenseTicsDoNotBlackenTheGauge) {
    testing::EnsureQtApplication();
    GaugeControl gauge(Qt::Vertical);
    gauge.setFixedSize(110, 400);
    GaugeModel& m = gauge.Model();
    m.ScaleMin = 0;
    m.ScaleMax = 463;
    m.Pointers.clear();
    gauge.show();
    const int empty = DarkPixels(gauge.grab().toImage());
    m.Bands[1] = {-1000, -1000, MakeColour(0, 0, 0), 0, 1};
    m.Bands[2] = {-1000, -5, MakeColour(0, 0, 0), 0, 1};  // wholly below the scale
    m.Tics[1] = {0, -1, 1, MakeColour(0, 0, 0), 0, 1};
    EXPECT_TRUE(gauge.TicLines().empty());
    EXPECT_EQ(DarkPixels(gauge.grab().toImage()), empty);
    m.Tics[0] = {0, 463, 1, MakeColour(0, 0, 0), 0, 1};
    m.Tics[2] = {0, 463, 1e-9, MakeColour(0, 0, 0), 0, 1};  // absurdly many: left out
    const int dark = DarkPixels(gauge.grab().toImage());
    EXPECT_GT(dark, empty);
    EXPECT_LT(dark, gauge.width() * gauge.height() / 2);
    // Tics stay inside the scale: none above its top or below its bottom.
    m.Tics[0] = {-100, 1000, 50, MakeColour(0, 0, 0), 0, 1};
    for (const QLine& l : gauge.TicLines()) {
        EXPECT_GE(l.y1(), gauge.PointOf(463).y());
        EXPECT_LE(l.y1(), gauge.PointOf(0).y());
    }
}

// The profile's look: pointer labels at the outer edges of their sides, moved apart where two
// meet, and the ruler's numbers only where no label stands.
TEST(GaugeControl, VerticalLabelsAndRulerNumbersStandApart) {
    testing::EnsureQtApplication();
    GaugeControl gauge(Qt::Vertical);
    GaugeModel& m = gauge.Model();
    m.ScaleMin = 0;
    m.ScaleMax = 463;
    m.InsetLow = 0.04;
    m.InsetHigh = 0.06;
    m.ScaleTicEvery = 50;
    m.ScaleNumberEvery = 100;
    m.RulerX1 = 0.40;
    m.RulerX2 = 0.60;
    const double height = 300;
    const auto labelY = [&](double fl) { return 0.96 - fl * 0.9 / 463; };
    m.Pointers[0] = {200, 0, 463, true, true, labelY(200), 0, 0.40};
    m.Pointers[3] = {203, 0, 463, true, true, labelY(203), 0, 0.40};  // close: labels meet
    m.Pointers[2] = {100, 0, 463, true, true, labelY(100), 0.60, 1};
    gauge.resize(gauge.minimumSizeHint().width(), static_cast<int>(height));
    EXPECT_GE(gauge.width(), 90);
    EXPECT_LE(gauge.width(), 120);
    gauge.show();
    const auto placed = gauge.PlaceCaptions();
    std::map<int, QRect> labels;
    std::vector<QString> numbers;
    for (const auto& p : placed) {
        if (p.Kind == GaugeControl::TextKind::PointerLabel) labels[p.Id] = p.Box;
        if (p.Kind == GaugeControl::TextKind::ScaleNumber) numbers.push_back(p.Text);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_LT(labels[0].right(), gauge.width() / 2);  // the cloud side
    EXPECT_GT(labels[2].left(), gauge.width() / 2);   // the wind side
    EXPECT_FALSE(labels[0].intersects(labels[3]));
    EXPECT_LT(labels[3].bottom(), labels[0].top() + 1);  // the higher level above
    EXPECT_NEAR(labels[2].center().y(), gauge.PointOf(100).y(), 1);
    EXPECT_EQ(numbers, (std::vector<QString>{"0", "100", "200", "300", "400"}));
    EXPECT_EQ(GaugeTextProblems(gauge, gauge.size()), std::vector<std::string>{});
    const auto drawn = CheckDrawnTexts(gauge);
    EXPECT_EQ(drawn.PixelsOutside, 0);
    EXPECT_EQ(drawn.Unseen, std::vector<std::string>{});
    // A pointer is grabbed on its own side only.
    EXPECT_EQ(gauge.PointerAt({gauge.width() / 5, gauge.PointOf(100).y()}), -1);
    EXPECT_EQ(gauge.PointerAt({gauge.width() * 4 / 5, gauge.PointOf(100).y()}), 2);
}

// A present layer reaching above the scale (its labelled top pointer) stands at the top, where
// it can be grabbed and dragged down; an unlabelled pointer parked far away stays out of sight.
TEST(GaugeControl, ALabelledPointerBeyondTheScaleIsPeggedAtItsEnd) {
    GaugeRig rig;
    Events& e = rig.events;
    rig.gauge.Model().Pointers[3] = {120, 0, 100, true, true, 0.05, 0, 1};
    rig.gauge.Model().Pointers[0] = {400, 0, 100, true, false, 0, 0, 1};
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(100)), 3);
    QTest::mousePress(&rig.gauge, Qt::LeftButton, {}, rig.At(100));
    QTest::mouseMove(&rig.gauge, rig.At(90));
    QTest::mouseRelease(&rig.gauge, Qt::LeftButton, {}, rig.At(80));
    ASSERT_EQ(e.changes.size(), 1u);
    EXPECT_EQ(e.changes[0].first, 3);
    EXPECT_NEAR(e.changes[0].second, 80, 1);
    rig.gauge.Model().Pointers[3].Value = 120;
    rig.gauge.Model().Pointers[3].Digital = false;  // the same pointer unlabelled: out of sight
    EXPECT_EQ(rig.gauge.PointerAt(rig.At(100)), -1);
}

}  // namespace
}  // namespace vp
