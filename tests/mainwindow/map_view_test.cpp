// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording_canvas.h"

namespace vp {
namespace {

// Checks how a map view is turned into a canvas scale and how the zoom, the fit to a rectangle,
// the detail level and the skipped drawing behave. Most tests set up a MapView, apply it to a pane
// with ApplyMapView and read the edges back from the canvas. The same MapView carries the state
// between calls: FitViewToRect stores zoom, centre and fit mode, and ApplyMapView later uses them
// and may write the zoom back.
constexpr double kRadPerDeg = 0.017453292519943295;

// A pane whose outer size in twips is (w, h) (one twip per pixel).
RecordingCanvas Pane(int w, int h) {
    return RecordingCanvas(w, h, 1.0);
}

TEST(MapViewApply, WidePaneAtZoomOneShowsAllLatitudes) {
    MapView v;
    RecordingCanvas pane = Pane(3000, 2000);
    // The full half height of 89.95 degrees times 3000 / 2000 gives a half width of 134.925. The
    // zoom is then rewritten to match the shown width, 179.95 / 134.925, or about 1.33.
    const AppliedView a = ApplyMapView(v, pane, 3000, 2000);
    EXPECT_NEAR(pane.ScaleLeft(), -134.925, 1e-3);
    EXPECT_NEAR(pane.ScaleLeft() + pane.ScaleWidth(), 134.925, 1e-3);
    EXPECT_NEAR(pane.ScaleTop(), 89.95, 1e-4);
    EXPECT_NEAR(pane.ScaleTop() + pane.ScaleHeight(), -89.95, 1e-4);
    EXPECT_NEAR(v.ZoomFactor, 179.95 / 134.925, 1e-4);
    EXPECT_EQ(a.ScaleText, "1:1");
}

TEST(MapViewApply, TallPaneAtZoomOne) {
    MapView v;
    RecordingCanvas pane = Pane(2000, 3000);
    const AppliedView a = ApplyMapView(v, pane, 2000, 3000);
    // Longitude extent given: halfLat = 1.5 x 179.95 exceeds 89.95, so halfLon = (2/3) x 89.95.
    EXPECT_NEAR(pane.ScaleLeft(), -59.967, 1e-3);
    EXPECT_NEAR(v.ZoomFactor, 179.95 / (89.95 * 2 / 3), 1e-4);
    EXPECT_NEAR(v.ZoomFactor, 3.0008, 1e-4);
    EXPECT_EQ(a.ScaleText, "1:3");
}

TEST(MapViewApply, CentreNearThePoleIsPushedSouth) {
    MapView v;
    v.MapCentreLat = 80;
    v.ZoomFactor = 2;
    RecordingCanvas pane = Pane(2000, 1000);
    // At zoom 2 the half height is 89.95 / 2 = 44.975, so a view centred on 80 would reach
    // 124.975. It slides south until its top is 89.95, and MapCosLat follows the shown middle,
    // 44.975, while the stored centre stays 80.
    ApplyMapView(v, pane, 2000, 1000);
    EXPECT_NEAR(pane.ScaleTop(), 89.95, 1e-5);
    EXPECT_NEAR(pane.ScaleTop() + pane.ScaleHeight(), 0.0, 1e-3);
    EXPECT_EQ(v.MapCentreLat, 80);
    EXPECT_NEAR(v.MapCosLat, std::cos(44.975 * kRadPerDeg), 1e-4);
    EXPECT_NEAR(v.MapCosLat, 0.7074, 1e-4);
}

TEST(MapViewApply, ZoomInAllowedUpToTheLastStep) {
    struct Case {
        double zoom;
        bool enabled;
    };
    // The limit lies between 291270 and 291272. A zoom beyond it is kept as it is, not cut back;
    // only the flag for zooming in goes off.
    for (const Case c : {Case{291270, true}, Case{291272, false}, Case{400000, false}}) {
        MapView v;
        v.ZoomFactor = c.zoom;
        RecordingCanvas pane = Pane(1000, 1000);
        const AppliedView a = ApplyMapView(v, pane, 1000, 1000);
        EXPECT_NEAR(v.ZoomFactor, c.zoom, c.zoom * 1e-5);
        EXPECT_EQ(a.ZoomInEnabled, c.enabled) << c.zoom;
    }
}

TEST(MapViewApply, ViewIsKeptInsideTheWorldBoundsEastWest) {
    MapView v;
    v.MapCentreLon = 175;
    v.ZoomFactor = 10;
    RecordingCanvas pane = Pane(1000, 1000);
    // Half the width is 179.95 / 10 = 17.995 degrees, so centred on 175 the view would end at
    // 192.995. The shown edge stops at 179.95 without changing the stored centre.
    ApplyMapView(v, pane, 1000, 1000);
    EXPECT_NEAR(pane.ScaleLeft() + pane.ScaleWidth(), 179.95, 1e-4);
    EXPECT_EQ(v.MapCentreLon, 175);
}

TEST(MapViewFit, WideRectangleKeepsItsLongitudes) {
    MapView v;
    ViewRect r{10, 40, 20, 42};
    // The rectangle is passed by reference and grows to the shape of the pane: 10 degrees wide on
    // a square pane makes it 10 high instead of 2.
    FitViewToRect(v, r, 1000, 1000);
    EXPECT_EQ(v.FitMode, 1);
    EXPECT_NEAR(v.ZoomFactor, 359.9 / 10, 1e-9);
    EXPECT_NEAR(r.Y2 - r.Y1, 10, 1e-4);  // paneHeight / paneWidth x dx
    RecordingCanvas pane = Pane(1000, 1000);
    ApplyMapView(v, pane, 1000, 1000);
    EXPECT_NEAR(pane.ScaleLeft(), 10, 1e-3);
    EXPECT_NEAR(pane.ScaleLeft() + pane.ScaleWidth(), 20, 1e-3);
}

TEST(MapViewFit, TallRectangleKeepsItsLatitudes) {
    MapView v;
    ViewRect r{10, 40, 11, 50};
    FitViewToRect(v, r, 2000, 1000);
    EXPECT_EQ(v.FitMode, 2);
    EXPECT_NEAR(v.ZoomFactor, 179.9 / 10, 1e-6);
    RecordingCanvas pane = Pane(2000, 1000);
    ApplyMapView(v, pane, 2000, 1000);
    EXPECT_NEAR(pane.ScaleTop(), 50, 1e-3);
    EXPECT_NEAR(pane.ScaleTop() + pane.ScaleHeight(), 40, 1e-3);
}

TEST(MapViewFit, RectangleWithoutExtentOnlyMovesTheCentre) {
    MapView v;
    v.ZoomFactor = 7;
    ViewRect r{5, 6, 5, 6};
    // With no width or height there is nothing to divide by for a zoom, so the earlier 7 and fit
    // mode 0 stay.
    FitViewToRect(v, r, 1000, 1000);
    EXPECT_EQ(v.ZoomFactor, 7);
    EXPECT_EQ(v.MapCentreLon, 5);
    EXPECT_EQ(v.MapCentreLat, 6);
    EXPECT_EQ(v.FitMode, 0);
}

TEST(MapViewLevel, ThresholdsGiveTheDetailLevel) {
    struct Case {
        double zoom;
        int level;
    };
    for (const Case c : {Case{1, 0}, Case{49.9, 0}, Case{50, 1}, Case{99.9, 1}, Case{100, 2},
                         Case{250, 3}, Case{999, 3}, Case{1000, 4}, Case{500000, 4}}) {
        MapView v;
        v.ZoomFactor = c.zoom;
        EXPECT_EQ(GetZoomLevel(v), c.level) << c.zoom;
    }
}

TEST(MapViewSkip, SkipAppliesOnlyToTheEventItWasSetFor) {
    MapView v;
    v.SkipNextMapDraw = SkipMapDraw::FullDrawing;
    EXPECT_FALSE(v.TakeSkip(SkipMapDraw::Repaint));  // a repaint does not swallow it
    EXPECT_TRUE(v.TakeSkip(SkipMapDraw::FullDrawing));
    EXPECT_FALSE(v.TakeSkip(SkipMapDraw::FullDrawing));  // one-shot
}

TEST(MapViewStartValues, ThresholdsAndBoundsFromTheSettings) {
    MapViewStart start;
    start.MapCentreLat = 12;
    start.DetailThresholds = {0, 40, 90, 200, 900};
    start.WorldWest = 0.05;
    start.WorldEast = 359.95;
    MapView v;
    v.ZoomFactor = 77;
    ResetMapView(v, start);
    EXPECT_EQ(v.ZoomFactor, 1);
    EXPECT_EQ(v.MapCentreLat, 12);
    // The first of the five start values is dropped, so zoom 95 passes 40 and 90 but not 200 and
    // gives level 2.
    EXPECT_EQ(v.DetailThresholds, (std::array<float, 4>{40, 90, 200, 900}));
    EXPECT_EQ(v.WorldBounds.West, 0.05);
    EXPECT_EQ(v.WorldBounds.East, 359.95);
    v.ZoomFactor = 95;
    EXPECT_EQ(GetZoomLevel(v), 2);
}

}  // namespace
}  // namespace vp
