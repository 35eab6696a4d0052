// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/map/map_painters.h"
#include "platform/recording_canvas.h"

namespace vp {
namespace {

// Checks the map's geometry helpers by themselves: rectangle tests, grid steps, clipping, the
// extended view and conversions between units. The clipping tests build their points with P;
// ClipPolygon then passes the edges of a closed polygon one by one through a single ClipOutput,
// which has to be started with the first point. Tests of canvas helpers set a scale on a
// RecordingCanvas and expect results in its units. A ViewRect is written here with its lower
// corner first, whereas SetScale takes the top before the bottom.
PolylinePoint P(float lon, float lat) {
    PolylinePoint p;
    p.Lon = lon;
    p.Lat = lat;
    p.Level = 4;
    return p;
}

TEST(MapGeometry, PointOnTheEdgeIsInside) {
    const ViewRect r{0, 0, 1, 1};
    EXPECT_TRUE(PointInRect(1, 0.5f, r));
    EXPECT_TRUE(PointInRect(0, 0, r));
    EXPECT_FALSE(PointInRect(1.0001f, 0.5f, r));
}

TEST(MapGeometry, LineBoxMustLieInside) {
    const ViewRect r{0, 0, 1, 1};
    PolylineHeader h;
    // A box equal to the rectangle still counts as inside, so the edges belong to it here too.
    h.MinLon = 0, h.MinLat = 0, h.MaxLon = 1, h.MaxLat = 1;
    EXPECT_TRUE(LineBoxInsideRect(h, r));
    h.MaxLon = 1.5f;  // overlaps without lying inside
    EXPECT_FALSE(LineBoxInsideRect(h, r));
}

TEST(MapGeometry, GridStepsAreComparedStrictly) {
    struct Case {
        float span, step;
        int width;
    };
    // A step is taken when the span is greater than it: 31 gives 30, but exactly 30 falls through
    // to 10. A span of 0.01 is smaller than 1/60 and still gets that step. Steps below one degree
    // come with the wider label, 7 characters instead of 5.
    for (const Case c :
         {Case{31, 30, 5}, Case{30, 10, 5}, Case{10.5f, 10, 5}, Case{6, 5, 5}, Case{3, 2, 5},
          Case{1.5f, 1, 5}, Case{1, 0.5f, 7}, Case{0.3f, 1 / 6.f, 7}, Case{0.1f, 1 / 12.f, 7},
          Case{0.05f, 1 / 30.f, 7}, Case{0.01f, 1 / 60.f, 7}}) {
        const GridStep g = ChooseGridStep(c.span);
        EXPECT_FLOAT_EQ(g.Step, c.step) << c.span;
        EXPECT_EQ(g.LabelWidth, c.width) << c.span;
    }
}

TEST(MapClip, EdgeAlongTheEquatorCrossesOnlyTheMeridianBorders) {
    // Crossings are stored from index 1, so five slots hold one for each of the four border lines.
    ClipVertex v[5];
    const int n = ClipEdgeToRect(P(-2, 0.5f), P(2, 0.5f), ViewRect{-1, 0, 1, 1}, v);
    ASSERT_EQ(n, 2);
    // T is the fraction of the way along the edge: from -2 to 2, x = -1 is reached after 1 of 4
    // units and x = 1 after 3 of 4.
    EXPECT_FLOAT_EQ(v[1].T, 0.25f);
    EXPECT_FLOAT_EQ(v[1].X, -1);
    EXPECT_FLOAT_EQ(v[2].T, 0.75f);
    EXPECT_FLOAT_EQ(v[2].X, 1);
    EXPECT_TRUE(v[1].Inside && v[2].Inside);
}

TEST(MapClip, EdgeWhollyInsideHasNoCrossing) {
    ClipVertex v[5];
    EXPECT_EQ(ClipEdgeToRect(P(0.2f, 0.2f), P(0.8f, 0.8f), ViewRect{0, 0, 1, 1}, v), 0);
}

TEST(MapClip, EdgeStartingOnTheBorderCrossesAtZero) {
    ClipVertex v[5];
    const int n = ClipEdgeToRect(P(-1, 0.5f), P(0, 0.5f), ViewRect{-1, 0, 1, 1}, v);
    ASSERT_GE(n, 1);
    // A start point on the border counts as a crossing at T = 0, and as one inside the rectangle.
    EXPECT_EQ(v[1].T, 0);
    EXPECT_TRUE(v[1].Inside);
}

TEST(MapClip, CrossingOutsideIsClampedOntoTheRectangle) {
    ClipVertex v[5];
    // Crosses x = 1 at y = 1.5, above the rectangle.
    const int n = ClipEdgeToRect(P(0.5f, 1.5f), P(1.5f, 1.5f), ViewRect{0, 0, 1, 1}, v);
    ASSERT_EQ(n, 1);
    // The crossing at (1, 1.5) is moved to (1, 1). ClampY tells that y was moved upward out of
    // range, ClampX that x was not, and Inside stays false although the stored point now lies on
    // the rectangle.
    EXPECT_FLOAT_EQ(v[1].X, 1);
    EXPECT_FLOAT_EQ(v[1].Y, 1);
    EXPECT_EQ(v[1].ClampX, 0);
    EXPECT_EQ(v[1].ClampY, 1);
    EXPECT_FALSE(v[1].Inside);
}

// Clips a closed polygon the way the shape layer does.
ClipOutput ClipPolygon(const std::vector<PolylinePoint>& pts, const ViewRect& r) {
    // The clipper is given point numbers counted from 1, so element 0 is a filler.
    std::vector<PolylinePoint> table(1);
    table.insert(table.end(), pts.begin(), pts.end());
    ClipOutput out;
    out.Start(table[1], r);
    const int n = static_cast<int>(pts.size());
    // Four points give the edges 1-2, 2-3 and 3-4 here, and the call after the loop closes the
    // polygon with 4-1.
    for (int t = 1; t < n; ++t) ClipPolygonToRect(table.data(), t, t + 1, out, r, r);
    ClipPolygonToRect(table.data(), n, 1, out, r, r);
    return out;
}

TEST(MapClip, TwoClampedCrossingsAtOneCornerCancel) {
    // Leaves the rectangle's north-east corner region and comes back over the same border line.
    const ClipOutput out =
        ClipPolygon({P(0.5f, 1.5f), P(1.5f, 1.5f), P(1.5f, 1.7f), P(0.5f, 1.7f)}, {0, 0, 1, 1});
    // The polygon crosses x = 1 at y = 1.5 going out and at y = 1.7 coming back. Both are clamped
    // to (1, 1), and as no part of it lies inside, nothing may remain.
    EXPECT_EQ(out.Count, 0);
}

TEST(MapClip, PolygonAroundACornerKeepsTheCorner) {
    const ClipOutput out =
        ClipPolygon({P(0.5f, 0.5f), P(2, 0.5f), P(2, 2), P(0.5f, 2)}, {0, 0, 1, 1});
    // The edges cross y = 1 at (2, 1) and x = 1 at (1, 2); both are clamped to the corner (1, 1),
    // which must appear once. The last vertex repeats the first.
    const float want[][2] = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0.5f, 0.5f}};
    ASSERT_EQ(out.Count, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(out.V[k + 1].X, want[k][0]) << k;
        EXPECT_FLOAT_EQ(out.V[k + 1].Y, want[k][1]) << k;
    }
}

TEST(MapClip, OutputGrowsBeforeItIsWritten) {
    // A zigzag across the border: many crossings, more than the initial 1000 slots.
    std::vector<PolylinePoint> zig;
    // The points alternate between x = -1 and x = 2 while y stays below 0.75, so each of the 1500
    // edges crosses both x = 0 and x = 1.
    for (int k = 0; k < 1500; ++k) zig.push_back(P(k % 2 ? 2.0f : -1.0f, k * 0.0005f));
    const ClipOutput out = ClipPolygon(zig, {0, 0, 1, 1});
    EXPECT_GT(out.Count, 1000);
    // One more than Count, because slot 0 of V is not used.
    EXPECT_GE(static_cast<int>(out.V.size()), out.Count + 1);
}

TEST(MapGeometry, ExtendedViewIsCentredOnTheView) {
    RecordingCanvas c(1000, 500, 15);
    c.SetScale(10, 50, 20, 45);  // 10 degrees wide, 5 high
    const ViewRect e = GetExtendedViewRect(c);
    EXPECT_NEAR((e.X1 + e.X2) / 2, 15, 1e-4);
    EXPECT_NEAR((e.Y1 + e.Y2) / 2, 47.5, 1e-4);
    EXPECT_NEAR(e.X2 - e.X1, 40, 1e-4);  // four view widths
    EXPECT_NEAR(e.Y2 - e.Y1, 20, 1e-4);
}

TEST(MapGeometry, ExtendedViewReachesAtLeast5000Metres) {
    RecordingCanvas c(1000, 1000, 15);
    // Four view widths would be some 400 m here, so the lower limit decides the size.
    c.SetScale(10, 50.001, 10.001, 50);  // about 100 m across
    const ViewRect e = GetExtendedViewRect(c);
    const double halfHeightMetres = (e.Y2 - e.Y1) / 2 * 111130.5556;
    EXPECT_NEAR(halfHeightMetres, 5000, 1);
    // A degree of longitude is shorter than one of latitude by the cosine of the latitude, so the
    // same 5000 m need more degrees across than up.
    const double halfWidthMetres =
        (e.X2 - e.X1) / 2 * 111130.5556 * std::cos(50.0005 * 0.017453292519943295);
    EXPECT_NEAR(halfWidthMetres, 5000, 5);
}

TEST(MapGeometry, MillimetresOfASurface) {
    // 60 twips of border plus 10 mm (567 twips), scale width 10: 1 mm is one unit.
    RecordingCanvas c(627, 100, 1.0);
    c.SetScale(0, 0, 10, -1);
    EXPECT_NEAR(MmToScaleUnits(c, 1), 1.0, 1e-5);
}

TEST(MapGeometry, ShapeOverlapCountsTouchingAndContaining) {
    // View: north 10, south 0, east 10, west 0.
    EXPECT_TRUE(ShapeIntersectsView(10, 20, 2, 3, 10, 0, 10, 0));    // touches the north edge
    // The shape is passed as south, north, west, east, but the view as north, south, east, west.
    EXPECT_TRUE(ShapeIntersectsView(-5, 15, -5, 15, 10, 0, 10, 0));  // contains the view
    EXPECT_FALSE(ShapeIntersectsView(10.1f, 20, 2, 3, 10, 0, 10, 0));
    EXPECT_FALSE(ShapeIntersectsView(2, 3, -5, -0.1f, 10, 0, 10, 0));
}

TEST(MapGeometry, ClippedTextOnScreenAndPaper) {
    for (bool printer : {false, true}) {
        RecordingCanvas c(1000, 1000, 15, printer);
        c.SetScale(0, 10, 10, 0);
        const ViewRect view = GetMapViewRect(c);
        // On the screen a text that starts inside is printed even if it runs over the right edge;
        // on paper it has to fit completely. The second text starts outside and is dropped on
        // both.
        PrintTextClipped(c, 9.99, 5, "LONG TEXT", view);
        PrintTextClipped(c, 10.5, 5, "OUT", view);
        EXPECT_EQ(c.Texts().size(), printer ? 0u : 1u) << printer;
    }
}

TEST(MapGeometry, PixelScaleMapsTheCornersToTheClientArea) {
    RecordingCanvas c(800, 400, 15);
    c.SetScale(-10, 20, 30, 0);
    // 800 pixels for 40 units and 400 for 20 make 20 pixels per unit both ways. Device y grows
    // downward, so the scale's top of 20 becomes 0.
    const PixelScale ps = GetPixelScale(c);
    const DevicePoint tl = ps.ToDevice(-10, 20), br = ps.ToDevice(30, 0);
    EXPECT_EQ(tl.x, 0);
    EXPECT_EQ(tl.y, 0);
    EXPECT_EQ(br.x, 800);
    EXPECT_EQ(br.y, 400);
}

TEST(MapGeometry, RubberBandDiagonalInTwips) {
    RecordingCanvas c(1000, 500, 15);  // 15000 x 7500 twips
    // One unit is 750 twips in both directions: 15000 / 20 and 7500 / 10.
    c.SetScale(0, 10, 20, 0);
    // 3 units across = 2250 twips, 4 units down = 3000 twips: diagonal 3750.
    EXPECT_NEAR(RectDiagonalOnScreen(c, ViewRect{0, 0, 3, 4}), 3750, 1e-2);
}

TEST(MapGeometry, TwipsToPixelsRoundsHalvesToEven) {
    RecordingCanvas c(10, 10, 15);
    EXPECT_EQ(TwipsToPixels(c, 15), 1);
    EXPECT_EQ(TwipsToPixels(c, 22.5), 2);  // 1.5 -> 2
    // This value tells the rounding rules apart: rounding halves up would give 3.
    EXPECT_EQ(TwipsToPixels(c, 37.5), 2);  // 2.5 -> 2
    EXPECT_EQ(TwipsToPixels(c, 30), 2);
}

TEST(MapGeometry, BandZoomAndItsLimit) {
    // The expected values match the larger of 360 / width and 180 / height: 180 / 0.1 = 1800 here,
    // 360 / 1 below. A band without width has no finite zoom and must yield the limit.
    EXPECT_NEAR(ZoomOfBand(ViewRect{0, 0, 1, 0.1f}), 1800, 1e-2);
    EXPECT_NEAR(ZoomOfBand(ViewRect{0, 0, 1, 1}), 360, 1e-9);
    EXPECT_EQ(ZoomOfBand(ViewRect{0, 0, 0, 1}), 524289);
}

}  // namespace
}  // namespace vp
