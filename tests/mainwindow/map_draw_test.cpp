// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "mainwindow/map/map_renderer.h"
#include "platform/recording_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"

namespace vp {
namespace {

// Draws a small synthetic world through MapRenderer onto a RecordingCanvas and checks the recorded
// figures, the progress and pointer events and the repaint count instead of pixels. The rig owns
// the tables the renderer works from, so a test changes a style or scenery field and the next
// drawing follows it. Show applies a view, empties the figure and event lists and then draws, so
// the checks see that drawing alone. Layer order is compared through the indexes that First and
// its two wrappers return. Tests that call DrawMap or Repaint directly get none of this clearing
// and have to allow for what is already recorded.
struct DrawRig {
    RecordingCanvas canvas{1000, 800, 15};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    // Must stay below the four members it is built from: members are constructed in declaration
    // order.
    MapRenderer renderer{view, style, scenery, world};
    std::vector<std::string> events;

    DrawRig() {
        BuildSmallWorld(world);
        BuildSyntheticArea(scenery, 5, 5, 9, ViewRect{9, 45, 11, 47});
        // The hooks write both progress calls and the pointer call into one list, so their order
        // relative to each other can be compared. They capture this, so a rig must stay where it
        // was constructed.
        auto& h = renderer.Hooks();
        h.StartProgress = [this](int p, const std::string& c) {
            events.push_back("start " + std::to_string(p) + " " + c);
        };
        h.StepProgress = [this](int p) { events.push_back("step " + std::to_string(p)); };
        h.SetBusyPointer = [this](bool b) { events.push_back(b ? "busy" : "idle"); };
    }
    // Applies a view centred on (10, 46) at the zoom and draws it.
    void Show(double zoom, double centreLon = 10, double centreLat = 46) {
        view.MapCentreLon = centreLon;
        view.MapCentreLat = centreLat;
        view.ZoomFactor = zoom;
        // The lists are emptied after the view is applied and just before drawing, so index 0 is
        // the drawing's own first figure. The canvas's restore count is not reset here; the skip
        // test counts on that.
        ApplyMapView(view, canvas, canvas.Width(), canvas.Height());
        canvas.ClearFigures();
        events.clear();
        renderer.DrawMap(canvas);
    }
    // Index of the first figure matching, or -1.
    template <typename Pred>
    int First(Pred p) const {
        const auto& f = canvas.Figures();
        for (size_t i = 0; i < f.size(); ++i)
            if (p(f[i])) return static_cast<int>(i);
        // A result of -1 lets a test state directly that a layer is absent, and makes a check for
        // "at least 0" fail when a layer is missing.
        return -1;
    }
    int FirstFilled(Colour fill) const {
        // The fill style is part of the match because a polygon can carry the colour while its
        // style is transparent, which paints nothing.
        return First([&](const RecordedFigure& f) {
            return f.op == CanvasOp::Polygon && f.fill == fill && f.fillStyle == FillStyle::Solid;
        });
    }
    int FirstText(const std::string& t) const {
        return First(
            [&](const RecordedFigure& f) { return f.op == CanvasOp::Print && f.text == t; });
    }
};

TEST(MapDraw, LayersComeInTheirOrder) {
    DrawRig t;
    t.style.Menu.AirwaysLower = true;
    t.style.Menu.Intersections = true;
    t.style.Colors.MapRiverColor = MakeColour(1, 2, 3);  // tell lakes from countries
    t.Show(20);
    const auto& f = t.canvas.Figures();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front().op, CanvasOp::Cls);
    const int countries = t.FirstFilled(t.style.Colors.MapColor);
    const int rivers = t.First([&](const RecordedFigure& x) {
        return x.op == CanvasOp::Polyline && x.fore == t.style.Colors.MapRiverBorderColor;
    });
    const int lakes = t.FirstFilled(MakeColour(1, 2, 3));
    // The centre cross is recognised by its line width of 2, the grid further down by its colour;
    // both are recorded as Line.
    const int cross =
        t.First([](const RecordedFigure& x) { return x.op == CanvasOp::Line && x.width == 2; });
    const int grid = t.First([&](const RecordedFigure& x) {
        return x.op == CanvasOp::Line && x.fore == t.style.Colors.GridColor;
    });
    const int airways = t.First([&](const RecordedFigure& x) {
        return x.op == CanvasOp::Polyline && x.fore == t.style.Fixed.AirwayColor;
    });
    const int closing = t.FirstText(kNotForNavigation);
    // Presence has to be checked before order: a missing layer has index -1, which would satisfy
    // the "less than" checks below.
    for (int i : {countries, rivers, lakes, cross, grid, airways, closing}) EXPECT_GE(i, 0);
    EXPECT_LT(countries, rivers);
    EXPECT_LT(rivers, lakes);
    EXPECT_LT(lakes, cross);
    EXPECT_LT(cross, grid);
    EXPECT_LT(grid, airways);
    EXPECT_EQ(closing, static_cast<int>(f.size()) - 1);
    // The full drawing is recorded as persistent, yet AutoRedraw has to be off again when DrawMap
    // returns. What Repaint adds is expected not to be persistent.
    EXPECT_TRUE(f[countries].persistent);
    EXPECT_FALSE(t.canvas.AutoRedraw());
}

TEST(MapDraw, GaugeAndPointerFollowTheDrawing) {
    DrawRig t;
    t.Show(20);
    // The whole list is compared, so an extra, missing or swapped step fails. "start 0 " ends in a
    // blank because the hook joins the number, a blank and an empty caption.
    const std::vector<std::string> want = {
        "busy",    "start 5 Drawing...", "step 20",  "step 30", "step 45", "step 60",
        "step 70", "step 100",           "start 0 ", "idle"};
    EXPECT_EQ(t.events, want);
}

TEST(MapDraw, MapSwitchHidesTheWorldLayersOnly) {
    DrawRig t;
    t.style.Views.Map = 0;
    t.Show(20);
    EXPECT_EQ(t.FirstFilled(t.style.Colors.MapColor), -1);
    EXPECT_GE(t.FirstText(kNotForNavigation), 0);
}

TEST(MapDraw, SceneryRoadsFromZoom50) {
    // The two zooms lie on either side of the limit and show that 50 itself already draws roads.
    // Each gets a new rig, so the road is added once per drawing.
    for (double zoom : {49.9, 50.0}) {
        DrawRig t;
        PolylineHeader h;
        h.FirstPoint = 1, h.LastPoint = 2;
        h.MinLon = 9.9f, h.MaxLon = 10.1f, h.MinLat = 45.9f, h.MaxLat = 46.1f;
        t.scenery.RoadLines.push_back(h);
        t.scenery.RoadPoints.push_back(PolylinePoint{5, 45.9f, 9.9f});
        t.scenery.RoadPoints.push_back(PolylinePoint{5, 46.1f, 10.1f});
        // A colour set just for this test singles out the road, which is expected as a Polygon and
        // not as a Polyline.
        t.style.Colors.RoadColor = MakeColour(7, 7, 7);
        t.Show(zoom);
        const int road = t.First([](const RecordedFigure& x) {
            return x.op == CanvasOp::Polygon && x.fore == MakeColour(7, 7, 7);
        });
        EXPECT_EQ(road >= 0, zoom >= 50) << zoom;
    }
}

TEST(MapDraw, AirwayIdentifiersNeedAnAirwayLayer) {
    DrawRig t;
    // The switch for names is not enough by itself: nothing is labelled until an airway layer is
    // on, and then just the airways of that layer. The view is centred on 8 E, the meridian UB2
    // runs along.
    t.style.Menu.Identifier = true;
    t.Show(80, 8, 47.2);
    EXPECT_EQ(t.FirstText("A1"), -1);
    EXPECT_EQ(t.FirstText("UB2"), -1);
    t.style.Menu.AirwaysUpper = true;
    t.Show(80, 8, 47.2);
    EXPECT_GE(t.FirstText("UB2"), 0);
    EXPECT_EQ(t.FirstText("A1"), -1);
}

TEST(MapDraw, ApproachDesignShowsOnlyTheChartIls) {
    DrawRig t;
    t.style.ActiveDesignKind = 5;
    Table1<IlsRecord> chartIls;
    IlsRecord il;
    il.Lon = 10, il.Lat = 46, il.Course = 90, il.Frequency = 109.9f, il.Ident = "ICHART";
    chartIls.push_back(il);
    bool hasApproachIls = false;
    // The hook looks at the flag when it is called, so one rig covers both a chart without an ILS
    // table (null) and one with it.
    t.renderer.Hooks().ApproachChartIls = [&]() { return hasApproachIls ? &chartIls : nullptr; };
    // Counts the polygons in the ILS colour; the comparison adds 0 or 1. One feather consists of
    // two polygons, hence the 2 below.
    auto ilsFigures = [&]() {
        size_t n = 0;
        for (const auto& f : t.canvas.FiguresOf(CanvasOp::Polygon))
            n += f.fore == t.style.Fixed.IlsColor;
        return n;
    };
    t.Show(150);
    EXPECT_EQ(ilsFigures(), 0u);  // the scenery's ILS are not drawn
    hasApproachIls = true;
    t.Show(150);
    EXPECT_EQ(ilsFigures(), 2u);  // the chart's one feather
}

TEST(MapDraw, SkipSwallowsOnlyItsOwnEvent) {
    DrawRig t;
    // The skip names the event it is meant for. Repaint leaves it pending and restores as usual;
    // the next full drawing uses it up, sets it back to None and returns before any hook is
    // called.
    t.view.SkipNextMapDraw = SkipMapDraw::FullDrawing;
    t.renderer.Repaint(t.canvas);  // a repaint first must not use up the skip
    EXPECT_EQ(t.canvas.RestoreCount(), 1);
    t.Show(20);
    EXPECT_TRUE(t.canvas.Figures().empty());
    EXPECT_TRUE(t.events.empty());  // not even the pointer
    EXPECT_EQ(t.view.SkipNextMapDraw, SkipMapDraw::None);
    t.Show(20);
    EXPECT_FALSE(t.canvas.Figures().empty());

    // The same rule the other way round: the full drawing goes ahead and leaves the skip for the
    // next Repaint. The restore count therefore stays at 1 for one call and reaches 2 with the
    // call after it.
    t.view.SkipNextMapDraw = SkipMapDraw::Repaint;
    t.Show(20);
    EXPECT_FALSE(t.canvas.Figures().empty());  // the full drawing is not lost
    t.renderer.Repaint(t.canvas);
    EXPECT_EQ(t.canvas.RestoreCount(), 1);
    t.renderer.Repaint(t.canvas);
    EXPECT_EQ(t.canvas.RestoreCount(), 2);
}

TEST(MapDraw, FailingPainterStillResetsPaneGaugeAndPointer) {
    DrawRig t;
    t.style.Menu.WeatherMap = true;
    // The exception comes from the middle of the drawing. DrawMap has to pass it on to the caller
    // and still put back what it had changed.
    t.renderer.Hooks().DrawWeatherOverlay = [](Canvas&, float, const ViewRect&) {
        throw std::runtime_error("weather failed");
    };
    t.view.ZoomFactor = 20;
    EXPECT_THROW(t.renderer.DrawMap(t.canvas), std::runtime_error);
    EXPECT_FALSE(t.canvas.AutoRedraw());
    // The size is asserted first because size() - 2 is unsigned and would wrap on a shorter list.
    // The last two events are the same as after a drawing that succeeds.
    ASSERT_GE(t.events.size(), 2u);
    EXPECT_EQ(t.events[t.events.size() - 2], "start 0 ");
    EXPECT_EQ(t.events.back(), "idle");
}

TEST(MapDraw, ClosingTextMovesLeftOfTheAltitudeGauge) {
    // Element 0 is the text's position without the gauge, element 1 with it.
    double x[2];
    for (int gauge = 0; gauge < 2; ++gauge) {
        DrawRig t;
        t.style.AltitudeGaugeVisible = gauge == 1;
        t.Show(20);
        const int i = t.FirstText(kNotForNavigation);
        ASSERT_GE(i, 0);
        x[gauge] = t.canvas.Figures()[i].x1;
        const double right = t.canvas.ScaleLeft() + t.canvas.ScaleWidth();
        // The text starts 1.05 of its own width left of the view's right edge, which leaves a gap
        // of a twentieth of its width.
        if (!gauge) EXPECT_NEAR(x[0], right - 1.05 * t.canvas.TextWidth(kNotForNavigation), 1e-9);
    }
    // The rigs of the loop are gone, so a third one with the same view measures the shift. Text
    // widths are in scale units, so they compare only at the same scale.
    DrawRig t;
    t.view.MapCentreLon = 10, t.view.MapCentreLat = 46, t.view.ZoomFactor = 20;
    ApplyMapView(t.view, t.canvas, t.canvas.Width(), t.canvas.Height());
    EXPECT_NEAR(x[0] - x[1], t.canvas.TextWidth("WWW"), 1e-9);
}

TEST(MapDraw, PrintedDrawingClearsNothingAndUsesTheFrame) {
    DrawRig t;
    RecordingCanvas paper(2000, 1500, 2.4, true);
    // The page reaches half a degree beyond the frame on each side, so a position taken from the
    // page's edge instead of the frame's shows up in the checks.
    paper.SetScale(8, 48, 12, 44);
    t.view.ZoomFactor = 20;
    t.renderer.DrawMap(paper, MapFrame{8.5f, 47.5f, 11.5f, 44.5f});
    EXPECT_TRUE(paper.FiguresOf(CanvasOp::Cls).empty());
    EXPECT_FALSE(paper.AutoRedraw());
    const auto texts = paper.FiguresOf(CanvasOp::Print);
    ASSERT_FALSE(texts.empty());
    const auto& closing = texts.back();
    EXPECT_EQ(closing.text, kNotForNavigation);
    EXPECT_NEAR(closing.x1, 11.5 - 1.05 * paper.TextWidth(kNotForNavigation), 1e-6);
    EXPECT_NEAR(closing.y1, 44.5 - 1.3 * paper.TextHeight(kNotForNavigation), 1e-6);
    // Grid labels sit on the frame's top edge and are bold on paper.
    bool gridLabelOnFrame = false;
    // Comparing for equality works here because 47.5 has an exact binary form, in float as in
    // double.
    for (const auto& f : texts)
        if (f.y1 == 47.5f && f.font.bold) gridLabelOnFrame = true;
    EXPECT_TRUE(gridLabelOnFrame);
}

TEST(MapDraw, OverlaysInTheirOrderAndSwitches) {
    DrawRig t;
    std::vector<int> order;
    // Each overlay records its own number when it is called, so the list holds both which overlays
    // ran and in what order. The number is captured by value because k goes on changing.
    for (int k = 0; k < static_cast<int>(MapOverlay::Count); ++k)
        t.renderer.Overlays().Set(static_cast<MapOverlay>(k),
                                  [&order, k](Canvas&) { order.push_back(k); });
    t.style.Views.PreviewRoutes = 1;
    t.style.Views.PreviewCharts = 1;
    t.style.Menu.FlightplanAndCharts = true;
    t.style.Menu.TrackShowRoute = true;
    t.style.Menu.TrackPlane = true;
    t.renderer.Repaint(t.canvas);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    order.clear();
    // With these switches off, overlays 0, 2, 3 and 5 drop out; 1 and 4 stay, still in ascending
    // order.
    t.style.Views.PreviewRoutes = 0;
    t.style.Views.PreviewATCRoutes = 0;
    t.style.Menu.FlightplanAndCharts = false;
    t.style.Menu.TrackPlane = false;
    t.renderer.Repaint(t.canvas);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST(MapDraw, RepaintAddsExclusionsWhileTheEditorIsOpen) {
    DrawRig t;
    ExclusionRecord e;
    e.Rect = ViewRect{9.9f, 45.9f, 10.1f, 46.1f};
    t.scenery.ExclusionTable.push_back(e);
    t.scenery.ExclusionTable.push_back(e);
    // Exclusions are numbered from 1, so 2 selects the second record, which is boxes[1] below.
    // Both records have the same rectangle and differ in nothing but the colour they are drawn in.
    t.style.SelectedExclusion = 2;
    t.Show(20);
    // Cleared so that the boxes counted below can come only from Repaint and not from the full
    // drawing.
    t.canvas.ClearFigures();
    t.renderer.Repaint(t.canvas);
    EXPECT_TRUE(t.canvas.FiguresOf(CanvasOp::Box).empty());
    t.style.ExclusionEditorOpen = true;
    t.renderer.Repaint(t.canvas);
    const auto boxes = t.canvas.FiguresOf(CanvasOp::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].fore, t.style.Fixed.ExclusionColor);
    EXPECT_EQ(boxes[1].fore, t.style.Fixed.SelectedExclusionColor);
    EXPECT_FALSE(boxes[0].persistent);
}

}  // namespace
}  // namespace vp
