// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_symbols.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/charts/chart_codes.h"
#include "platform/recording_canvas.h"

namespace vp {
namespace {

// Draws great circles and fix symbols onto a RecordingCanvas and compares the recorded figures
// with coordinates, colours and counts worked out by hand. The great circle tests go through
// DrawCircle, which gives the canvas a scale in degrees, so recorded line ends read directly as
// longitude and latitude. The symbol tests start from a fresh SymbolRig, which pairs a canvas with
// a view of matching scale. FiguresOf then filters the recording by operation, so one drawing can
// be checked separately for polygons, circles and printed text.
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kBlue = MakeColour(0, 0, 192);
// The seam test compares recorded ends with these values exactly, so both bounds must reach the
// canvas unrounded.
constexpr double kWest = -179.95, kEast = 179.95;  // the world bounds of the map

// Returns the line figures only. Sample marks are recorded as lines too, so with a markWidth above
// 0 they are mixed in with the connecting pieces.
std::vector<RecordedFigure> DrawCircle(float x1, float y1, float x2, float y2, float stepNm,
                                       int markWidth = 0) {
    RecordingCanvas canvas(1000, 800);
    canvas.SetScale(-180, 90, 180, -90);
    DrawGreatCircle(canvas, {x1, y1, x2, y2}, stepNm, markWidth, kWest, kEast);
    return canvas.FiguresOf(CanvasOp::Line);
}

TEST(ChartSymbols, GreatCircleAlongAMeridianOrTheEquatorIsOneLine) {
    struct Case {
        float x1, y1, x2, y2;
    };
    // On a meridian or the equator the great circle is already straight on the map, so no samples
    // are needed. At 10 NM per step the 600 NM meridian case would otherwise break into about 60
    // pieces. The reversed meridian case checks through y2 that the given direction is kept.
    for (const Case k : {Case{8, 40, 8, 50}, Case{8, 50, 8, 40}, Case{0, 0, 30, 0}}) {
        const auto lines = DrawCircle(k.x1, k.y1, k.x2, k.y2, 10);
        // An ASSERT, because the next lines index the first figure.
        ASSERT_EQ(lines.size(), 1u) << k.x1 << "," << k.y1;
        EXPECT_EQ(lines[0].x1, k.x1);
        EXPECT_EQ(lines[0].y2, k.y2);
    }
}

TEST(ChartSymbols, GreatCircleWithoutAStepIsOneLine) {
    // A step of zero or less cannot advance along the arc, so the two ends are joined directly.
    for (float step : {0.0f, -5.0f}) EXPECT_EQ(DrawCircle(-20, 50, 20, 50, step).size(), 1u);
}

TEST(ChartSymbols, ShortGreatCircleIsOneLine) {
    // About 45 NM: less than one step of 100 NM and the 40 NM kept before the end.
    const auto lines = DrawCircle(0, 45, 1, 45.5f, 100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].y1, 45);
    EXPECT_EQ(lines[0].x2, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(lines[0].y2), 45.5f);
}

TEST(ChartSymbols, GreatCircleBulgesPolewardInSteps) {
    const auto lines = DrawCircle(-20, 50, 20, 50, 100);
    // 1540 NM of arc in 100 NM steps, the last sample at least 40 NM before the end.
    EXPECT_EQ(lines.size(), 15u);
    // The end pieces must hit the given longitudes exactly, with no rounding from the arc
    // calculation.
    EXPECT_EQ(lines.front().x1, -20);
    EXPECT_EQ(lines.back().x2, 20);
    double north = 0;
    for (const auto& l : lines) {
        EXPECT_LT(l.x1, l.x2);  // eastwards, one piece after the other
        north = std::max(north, l.y2);
    }
    // The tolerance is needed because no sample has to fall exactly on the vertex; the highest one
    // lies slightly south of it.
    EXPECT_NEAR(north, 51.74, 0.05);  // the vertex: atan(tan 50° / cos 20°)
    // Exact equality: each piece starts from the very value at which the previous one ended, so
    // the curve has no gaps.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
}

TEST(ChartSymbols, GreatCircleAcrossTheEastBoundContinuesFromTheWest) {
    // From 170 to -170 the short way is 20 degrees across the date line, not 340 degrees back over
    // the map.
    const auto lines = DrawCircle(170, 50, -170, 50, 50);
    int seams = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].x2 == kEast) {
            ++seams;
            // A piece ending on the east bound must have a successor; without this stop the next
            // two lines would read past the end of the vector.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1].x1, kWest);
            EXPECT_EQ(lines[i + 1].y1, lines[i].y2);  // both halves meet at the same latitude
        }
    EXPECT_EQ(seams, 1);
    EXPECT_EQ(lines.front().x1, 170);
    EXPECT_EQ(lines.back().x2, -170);
    // The same line given the other way round is drawn the same way, eastwards.
    const auto back = DrawCircle(-170, 50, 170, 50, 50);
    // With equal counts and a start at 170, the ends must have been swapped before sampling.
    ASSERT_EQ(back.size(), lines.size());
    EXPECT_EQ(back.front().x1, 170);
}

TEST(ChartSymbols, MarkedGreatCircleHasAPointAtEverySample) {
    const auto lines = DrawCircle(-20, 50, 20, 50, 100, 3);
    size_t points = 0;
    for (const auto& l : lines) {
        EXPECT_EQ(l.width, 3);
        // A mark is a line of zero length, and the comparison adds 1 for each such line. The width
        // check above covers marks and connecting pieces alike.
        points += l.x1 == l.x2 && l.y1 == l.y2;
    }
    // The 15 pieces of this arc meet at 14 inner samples, so the two end points get no mark.
    EXPECT_EQ(points, 14u);
}

// A 1000 x 800 pixel surface showing 0..100 E and 40 S..40 N; 10 pixels per degree in x.
struct SymbolRig {
    RecordingCanvas canvas{1000, 800};
    FixSymbolView view;
    SymbolRig() {
        canvas.SetScale(0, 40, 100, -40);
        // Two factors followed by two offsets that are subtracted: longitude 20 gives 20 * 10 - 0
        // = 200, latitude 30 gives 30 * -10 + 400 = 100. This has to agree with the canvas scale
        // above, since polygons are checked in pixels but circles and text in degrees.
        view.Scale = {10, -10, 0, -400};
        view.SizeX = 1;
        view.SizeY = 1;
        view.Level = 2;
        // West, south, east, north: the same area as the canvas shows.
        view.View = {0, -40, 100, 40};
    }
};

TEST(ChartSymbols, TrianglePixelsOfAFixSymbol) {
    SymbolRig r;
    // Latitude comes before longitude here: 30 is y and 20 is x.
    DrawFixSymbol(r.canvas, 30, 20, r.view, kReportNever, "", kBlue);
    const auto polys = r.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // Centre (200, 100); half width round(12) = 12; e = round(-10 * 2.4 * 0.866 / 3) = -7.
    const std::vector<std::pair<int, int>> expected = {{200, 88}, {188, 107}, {212, 107}};
    ASSERT_EQ(polys[0].points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(polys[0].points[i].x, expected[i].first) << i;
        EXPECT_EQ(polys[0].points[i].y, expected[i].second) << i;
    }
    EXPECT_EQ(polys[0].fore, kBlue);
    EXPECT_EQ(polys[0].fill, kWhite);
    EXPECT_EQ(polys[0].width, 1);  // 15 twips
    EXPECT_TRUE(r.canvas.FiguresOf(CanvasOp::Circle).empty());
}

TEST(ChartSymbols, SymbolOfEachReportingPointKind) {
    struct Case {
        int32_t kind;
        size_t polygons;
        Colour polygonFore, polygonFill;
        size_t circles;
        double radius;
        Colour circleFore, circleFill;
    };
    // Colours and radius are zero fillers where the matching count is 0, and the checks below skip
    // them. Kind 3 is a bare circle whose radius of 0.5 is half of SizeX; kinds 4, 7 and -1 draw
    // nothing.
    const Case cases[] = {
        {kReportAlways, 1, kWhite, kBlue, 1, 0.15, kWhite, kWhite},
        {kReportOnRequest, 1, kBlue, kWhite, 1, 0.15, kBlue, kBlue},
        {kReportNever, 1, kBlue, kWhite, 0, 0, 0, 0},
        {3, 0, 0, 0, 1, 0.5, kBlue, kWhite},
        {4, 0, 0, 0, 0, 0, 0, 0},
        {7, 0, 0, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SymbolRig r;
        // The symbol outline uses width 1, so starting from 4 makes a missing restore visible.
        r.canvas.SetDrawWidth(4);
        DrawFixSymbol(r.canvas, 30, 20, r.view, k.kind, "", kBlue);
        const auto polys = r.canvas.FiguresOf(CanvasOp::Polygon);
        const auto circles = r.canvas.FiguresOf(CanvasOp::Circle);
        ASSERT_EQ(polys.size(), k.polygons) << k.kind;
        ASSERT_EQ(circles.size(), k.circles) << k.kind;
        if (k.polygons) {
            EXPECT_EQ(polys[0].fore, k.polygonFore) << k.kind;
            EXPECT_EQ(polys[0].fill, k.polygonFill) << k.kind;
        }
        if (k.circles) {
            EXPECT_DOUBLE_EQ(circles[0].r, k.radius) << k.kind;
            EXPECT_EQ(circles[0].x1, 20);
            EXPECT_EQ(circles[0].y1, 30);
            EXPECT_EQ(circles[0].fore, k.circleFore) << k.kind;
            EXPECT_EQ(circles[0].fill, k.circleFill) << k.kind;
        }
        EXPECT_EQ(r.canvas.DrawWidth(), 4) << k.kind;  // put back
        // The foreground ends on the colour passed in, even for kReportAlways, which draws its
        // outline and circle in white.
        EXPECT_EQ(r.canvas.ForeColor(), kBlue) << k.kind;
    }
}

TEST(ChartSymbols, IdentLeftOfTheFixExceptAtLevelZero) {
    SymbolRig r;
    DrawFixSymbol(r.canvas, 30, 20, r.view, kReportNever, "ABC", kBlue);
    const auto texts = r.canvas.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ABC");
    // Three characters of 6 pixels (0.6°), then three half symbol widths of 0.5°.
    EXPECT_NEAR(texts[0].x1, 20 - (1.8 + 1.5), 1e-9);
    EXPECT_NEAR(texts[0].y1, 30, 1e-9);
    EXPECT_EQ(texts[0].fore, kBlue);

    // Each change alone must suppress the text. The unary plus turns each lambda into a plain
    // function pointer; the lambdas have distinct types and could not share one list otherwise.
    for (auto change :
         {+[](FixSymbolView& v) { v.Level = 0; }, +[](FixSymbolView& v) { v.ShowIdents = false; },
          +[](FixSymbolView& v) {
              // Moving the west edge to 50 puts the fix at longitude 20 outside the view.
              v.View = {50, -40, 100, 40};
          }}) {
        SymbolRig q;
        change(q.view);
        DrawFixSymbol(q.canvas, 30, 20, q.view, kReportNever, "ABC", kBlue);
        EXPECT_TRUE(q.canvas.Texts().empty());
    }
    // An empty ident prints nothing, even in a view that shows idents.
    SymbolRig e;
    DrawFixIdent(e.canvas, 20, 30, "", 0.5f, e.view);
    EXPECT_TRUE(e.canvas.Texts().empty());
}

}  // namespace
}  // namespace vp
