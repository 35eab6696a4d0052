// SPDX-License-Identifier: GPL-3.0-or-later
// Batches of figures give the picture of their single figures: on a real raster pixel for pixel,
// in every pen, at and beyond the image's edges; on the recording canvas figure for figure.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "platform/recording_canvas.h"
#include "platform/ui/painter_canvas.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/single_figure_canvas.h"

namespace vp {
namespace {

// Draws one set of figures twice, as a batch on an ImageCanvas and again on a SingleFigureCanvas,
// then compares the two images pixel by pixel. Seeded generators supply the figures, and
// ExpectSamePixels brings both canvases to the same state before either draws. The last two tests
// need no pens: one reads back the figures a RecordingCanvas kept, the other checks that a
// recording and an image canvas turn the same scale coordinates into the same pixel box.
constexpr int kW = 120, kH = 80;

using testing::SingleFigureCanvas;

// Rectangles inside, on and across every edge, without width or height, corners either way.
std::vector<DeviceRect> EdgeRectangles() {
    // The last column is kW - 1 = 119, so {kW - 3, 30, kW + 1, 34} runs from 117 to 121 across the
    // right edge. The rectangle from -10 to kW + 10 surrounds the image, so its outline lies
    // wholly outside.
    std::vector<DeviceRect> rects = {{10, 10, 14, 14},  {14, 20, 10, 16},
                                     {0, 0, 4, 4},      {kW - 5, kH - 5, kW - 1, kH - 1},
                                     {-2, 30, 2, 34},   {kW - 3, 30, kW + 1, 34},
                                     {40, -2, 44, 2},   {40, kH - 2, 44, kH + 2},
                                     {50, 50, 50, 56},  {60, 50, 66, 50},
                                     {70, 50, 70, 50},  {-10, -10, kW + 10, kH + 10},
                                     {-20, 10, -15, 15}};
    std::mt19937 random(7);
    // A side of 0 gives more rectangles without width or height. Sides are never negative, so
    // corners in reverse order come from the fixed list alone.
    std::uniform_int_distribution<int> x(-6, kW + 5), y(-6, kH + 5), side(0, 6);
    for (int i = 0; i < 300; ++i) {
        const int x1 = x(random), y1 = y(random);
        rects.push_back({x1, y1, x1 + side(random), y1 + side(random)});
    }
    return rects;
}

// Lines, closed rings, steps that do not move, a line on one pixel, lines leaving the image.
struct Lines {
    // All lines end to end; counts splits them, so its sum must equal points.size(). With counts 3
    // and 4, the second line starts at index 3 and the third at 7.
    std::vector<DevicePoint> points;
    std::vector<int> counts;
    void Add(std::vector<DevicePoint> line) {
        points.insert(points.end(), line.begin(), line.end());
        counts.push_back(static_cast<int>(line.size()));
    }
};
Lines SomeLines() {
    Lines l;
    l.Add({{5, 5}, {60, 20}, {90, 70}});
    l.Add({{10, 60}, {30, 40}, {50, 60}, {10, 60}});
    l.Add({{70, 10}, {70, 10}, {100, 12}, {100, 12}, {110, 30}});
    l.Add({{20, 20}, {20, 20}});
    l.Add({{-10, 40}, {kW + 10, 45}});
    l.Add({{3, kH - 1}, {kW - 1, 3}});
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(-5, kW + 4), y(-5, kH + 4), n(2, 5);
    for (int i = 0; i < 60; ++i) {
        std::vector<DevicePoint> line;
        // The length is drawn once, before the first point, and braces evaluate x before y, so the
        // sequence of random draws is fixed.
        for (int k = n(random); k > 0; --k) line.push_back({x(random), y(random)});
        l.Add(line);
    }
    return l;
}

struct Pen {
    const char* name;
    int width;
    DrawStyle style;
    DrawMode mode;
};
constexpr Pen kPens[] = {{"plain", 1, DrawStyle::Solid, DrawMode::CopyPen},
                         {"wide", 3, DrawStyle::Solid, DrawMode::CopyPen},
                         {"dotted", 1, DrawStyle::Dot, DrawMode::CopyPen},
                         {"reversible", 1, DrawStyle::Solid, DrawMode::NotXorPen}};

// Calls draw once for each canvas, so it must draw the same figures both times and only on the
// canvas it is given.
template <typename Draw>
void ExpectSamePixels(const Pen& pen, Draw draw) {
    testing::EnsureQtApplication();
    ImageCanvas batched(kW, kH);
    SingleFigureCanvas single(kW, kH);
    for (ImageCanvas* c :
         {static_cast<ImageCanvas*>(&batched), static_cast<ImageCanvas*>(&single)}) {
        c->SetAutoRedraw(true);
        c->SetBackColor(MakeColour(250, 250, 220));
        c->Cls();
        // Something under the figures, so that a reversible pen has pixels to turn.
        c->SetForeColor(MakeColour(0, 90, 0));
        c->Line(0, 0, kW, kH);
        c->SetForeColor(MakeColour(200, 0, 180));
        // The pen is set after the diagonal, so every pen meets the same background.
        c->SetDrawWidth(pen.width);
        c->SetDrawStyle(pen.style);
        c->SetDrawMode(pen.mode);
        c->SetScale(0, 0, kW, kH);
    }
    // A copy taken before the batch, so that drawn counts only pixels the figures changed.
    const QImage before = batched.PersistentImage().copy();
    draw(batched);
    draw(single);
    const QImage a = batched.PersistentImage(), b = single.PersistentImage();
    int differing = 0, drawn = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
            drawn += a.pixel(x, y) != before.pixel(x, y);
        }
    EXPECT_EQ(differing, 0) << pen.name;
    // Two untouched images would also agree; this makes sure the figures left a mark.
    EXPECT_GT(drawn, 200) << pen.name;
}

TEST(CanvasBatch, RectanglesSetThePixelsOfTheirRings) {
    const std::vector<DeviceRect> rects = EdgeRectangles();
    // NotXorPen applied twice restores a pixel, so where figures overlap the batch must not merge
    // or skip repeated hits.
    for (const Pen& pen : kPens)
        ExpectSamePixels(
            pen, [&](Canvas& c) { c.Rectangles(rects.data(), static_cast<int>(rects.size())); });
}

TEST(CanvasBatch, PolylinesSetThePixelsOfTheSingleLines) {
    const Lines lines = SomeLines();
    for (const Pen& pen : kPens)
        ExpectSamePixels(pen, [&](Canvas& c) {
            c.Polylines(lines.points.data(), lines.counts.data(),
                        static_cast<int>(lines.counts.size()));
        });
}

TEST(CanvasBatch, RecordedFigureByFigure) {
    RecordingCanvas c(200, 100);
    const DeviceRect rects[] = {{1, 2, 5, 7}, {9, 9, 3, 3}};
    c.Rectangles(rects, 2);
    const DevicePoint points[] = {{0, 0}, {4, 4}, {8, 0}, {1, 1}, {2, 2}};
    const int counts[] = {3, 2};
    c.Polylines(points, counts, 2);
    const auto lines = c.FiguresOf(CanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 4u);
    // The ring starts at (x1, y1), goes along y1 first and repeats its start, hence five points
    // for four corners.
    const std::vector<std::pair<int, int>> ring = {{1, 2}, {5, 2}, {5, 7}, {1, 7}, {1, 2}};
    ASSERT_EQ(lines[0].points.size(), ring.size());
    for (size_t k = 0; k < ring.size(); ++k) {
        EXPECT_EQ(lines[0].points[k].x, ring[k].first) << k;
        EXPECT_EQ(lines[0].points[k].y, ring[k].second) << k;
    }
    // Corners stay as given: {9, 9, 3, 3} goes from (9, 9) to (3, 9). Sorted corners would put 9
    // here.
    EXPECT_EQ(lines[1].points[1].x, 3);
    EXPECT_EQ(lines[2].points.size(), 3u);
    // The first line takes three points, so the second begins at points[3], which is (1, 1).
    EXPECT_EQ(lines[3].points[0].x, 1);
    EXPECT_EQ(lines[3].points.size(), 2u);
}

TEST(CanvasBatch, BoxPixelsAreTheCornersBoxOutlines) {
    testing::EnsureQtApplication();
    RecordingCanvas recording(200, 100);
    ImageCanvas image(200, 100);
    for (Canvas* c : {static_cast<Canvas*>(&recording), static_cast<Canvas*>(&image)}) {
        // North-up degrees on 200 x 100 pixels: 2 pixels per degree.
        c->SetScale(0, 50, 100, 0);
        // y counts down from 50: (50 - 40.3) * 2 = 19.4 gives 19. The right side, 20.8 * 2 = 41.6,
        // gives 42, which shows rounding to the nearest pixel, not truncation.
        const DeviceRect r = c->BoxPixels(10.2, 40.3, 20.8, 30);
        EXPECT_EQ(r.x1, 20);
        EXPECT_EQ(r.y1, 19);
        EXPECT_EQ(r.x2, 42);
        EXPECT_EQ(r.y2, 40);
    }
}

}  // namespace
}  // namespace vp
