// SPDX-License-Identifier: GPL-3.0-or-later
// Feedback figures on a real raster: drawn twice in the inverting pen they leave every pixel as
// it was; and what the radial line, the rubber band and the edit handle consist of.
#include "charts/chart_feedback.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "chart_draw_rig.h"
#include "charts/chart_holdings.h"
#include "charts/chart_renderer.h"
#include "core/charts/chart_codes.h"
#include "platform/ui/painter_canvas.h"
#include "raster_compare.h"
#include "tools/chartscenes/chart_scenes.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// A 400 x 300 raster around 10 E 46 N with a few lines already on it.
struct RasterRig {
    // The comma expression creates the Qt application first and then yields 400 as the width,
    // because the canvas needs the application when it is constructed.
    ImageCanvas canvas{(testing::EnsureQtApplication(), 400), 300};
    float cosLat = static_cast<float>(std::cos(46 * 0.017453292519943295));

    RasterRig() {
        // 0.75 is 300 / 400, and cosLat shortens the latitude span to match a degree of longitude
        // at 46 N. Half the height is 0.3 * 0.695 * 0.75, about 0.156 degrees, so pixels are
        // square on the ground.
        canvas.SetScale(9.7, 46 + 0.3 * cosLat * 0.75, 10.3, 46 - 0.3 * cosLat * 0.75);
        canvas.SetBackColor(MakeColour(192, 255, 255));
        canvas.Cls();
        canvas.SetDrawWidth(3);
        canvas.SetForeColor(MakeColour(200, 40, 40));
        // The lines run from 45.8 to 46.2, beyond the visible 45.84 to 46.16, so they cross the
        // full height and figures are inverted over two colours.
        for (int i = 0; i < 6; ++i) canvas.Line(9.7 + i * 0.1, 45.8, 9.75 + i * 0.1, 46.2);
        canvas.SetDrawWidth(1);
        // Black is the colour that the restore test expects to find again after each figure.
        canvas.SetForeColor(0);
    }
    ChartDrawView View() { return TestDrawView(canvas, 600, true, cosLat); }
};

// A fix 3 NM east of a navaid with both slots locked (radial and distance).
Chart LockedFixChart() {
    Chart c;
    c.Header.Kind = kChartApproach;
    AddSceneNavaid(c, "VTR", 10, 46, 20000);
    const int32_t leg = AddSceneLeg(c, kLegInitialApproach, "IA", 0);
    const int32_t a = AddSceneFix(c, "A", 9.9f, 46);
    const int32_t f = AddSceneFix(c, "F", 10.07f, 46.02f);
    const int32_t s = AddSceneSegment(c, leg, kSegmentStandard, a, f);
    c.Segments[s].Navaid = {1, 1};
    // Each slot locks something different, slot 0 the radial and slot 1 the distance, so the
    // reference lines come to exactly one line and one circle.
    c.Segments[s].RadialLocked = {kTrue, 0};
    c.Segments[s].DistLocked = {0, kTrue};
    return c;
}

TEST(ChartFeedback, FiguresDrawnTwiceRestoreEveryPixel) {
    const Chart chart = LockedFixChart();
    FixEditState band;
    band.PrevLon = 9.9f, band.PrevLat = 46;
    band.NextLon = 10.2f, band.NextLat = 46.1f;
    ChartDesignState design;
    design.NavaidTabShown = kTrue;
    struct Case {
        const char* name;
        std::function<void(ChartDrawView&)> draw;
    };
    const Case cases[] = {
        {"holding",
         [](ChartDrawView& v) {
             DrawHolding(v, {10, 46}, 2222, 90, 1, 1, true);
         }},
        {"procedure turn",
         [](ChartDrawView& v) {
             DrawProcedureTurn(v, {10, 46}, 2222, 45, 270, 0, true);
         }},
        {"rubber band",
         [&](ChartDrawView& v) { DrawDragFeedback(v, band, 10.05f, 46.05f, 10, 46); }},
        {"reference lines", [&](ChartDrawView& v) { DrawFixReferenceLines(v, chart, 1); }},
        {"edit handle",
         [&](ChartDrawView& v) {
             v.SelectFixDown = true;
             v.Design = &design;
             DrawFixEditHandle(v, chart, 1, false);
         }},
    };
    for (const auto& c : cases) {
        // A new raster for each case keeps the remains of one failing figure out of the next.
        RasterRig rig;
        // A deep copy, so that the snapshot cannot share pixels with the canvas that is drawn on
        // next.
        const QImage before = rig.canvas.ScreenImage().copy();
        ChartDrawView v = rig.View();
        c.draw(v);
        // Without this check a figure that draws nothing would pass the restore test below.
        EXPECT_GT(DifferingPixels(before, rig.canvas.ScreenImage()), 20) << c.name;
        c.draw(v);
        EXPECT_EQ(DifferingPixels(before, rig.canvas.ScreenImage()), 0) << c.name;
        // The figures switch pen mode and colour on a canvas they do not own, so both have to be
        // back at their former values afterwards.
        EXPECT_EQ(rig.canvas.GetDrawMode(), DrawMode::CopyPen) << c.name;
        EXPECT_EQ(rig.canvas.ForeColor(), 0) << c.name;
    }
}

TEST(ChartFeedback, HoldingInNormalModeStaysDrawn) {
    RasterRig rig;
    const QImage before = rig.canvas.ScreenImage().copy();
    ChartDrawView v = rig.View();
    // The last argument false draws with the normal pen, where a second pass covers the first and
    // does not cancel it.
    DrawHolding(v, {10, 46}, 2222, 90, 1, 0, false);
    DrawHolding(v, {10, 46}, 2222, 90, 1, 0, false);
    EXPECT_GT(DifferingPixels(before, rig.canvas.ScreenImage()), 20);
}

TEST(ChartFeedback, RadialLineAndDmeCircleOfTheSlots) {
    ChartDrawRig rig;
    Chart chart = LockedFixChart();
    ChartDrawView v = rig.View();
    DrawFixReferenceLines(v, chart, 1);
    const auto lines = rig.Of(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].drawStyle, DrawStyle::DashDot);
    // This mode is its own inverse, which is why the same call repeated removes the line again.
    EXPECT_EQ(lines[0].mode, DrawMode::NotXorPen);
    EXPECT_EQ(lines[0].fore, MakeColour(0, 128, 0));
    // Centred on the navaid, through the fix.
    EXPECT_NEAR((lines[0].x1 + lines[0].x2) / 2, 10, 1e-5);
    EXPECT_NEAR((lines[0].y1 + lines[0].y2) / 2, 46, 1e-5);
    const auto circles = rig.Of(CanvasOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].drawStyle, DrawStyle::DashDot);

    // Range 0: the line is a single point.
    rig.canvas.ClearFigures();
    chart.Navaids[1].Range = 0;
    // The line reaches equally far to both sides of the navaid, so without range its ends meet. It
    // is still recorded as one line and not left out.
    DrawFixRadialLine(v, chart, 1, 0, MakeColour(0, 128, 0));
    const auto point = rig.Of(CanvasOp::Line);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].x1, point[0].x2);
    EXPECT_EQ(point[0].y1, point[0].y2);

    // A fix on its navaid: no radial line, a DME circle of almost no radius.
    rig.canvas.ClearFigures();
    // 0.0001 degrees of longitude is about 8 m here. The range is still 0, but that alone gave a
    // point above, so the missing line is due to the fix's position.
    chart.Waypoints[2].Lon = 10.0001f, chart.Waypoints[2].Lat = 46;
    // With everything locked in both slots there is one circle for each, hence the two expected
    // below.
    chart.Segments[1].DistLocked = {kTrue, kTrue};
    chart.Segments[1].RadialLocked = {kTrue, kTrue};
    DrawFixReferenceLines(v, chart, 1);
    EXPECT_TRUE(rig.Of(CanvasOp::Line).empty());
    ASSERT_EQ(rig.Of(CanvasOp::Circle).size(), 2u);
    EXPECT_LT(rig.Of(CanvasOp::Circle)[0].r, 0.001);
}

TEST(ChartFeedback, RubberBandWithoutNeighboursIsTheCircleAlone) {
    ChartDrawRig rig;
    ChartDrawView v = rig.View();
    DrawDragFeedback(v, FixEditState{}, 10, 46, 600, 600);
    EXPECT_TRUE(rig.Of(CanvasOp::Line).empty());
    const auto circles = rig.Of(CanvasOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    // The view is 2 degrees wide, and (1000 * 15 - 60) / 56.7 gives about 263.5 as its width in
    // millimetres. 2 mm are therefore 2 * 2 / 263.5, about 0.0152 degrees.
    EXPECT_NEAR(circles[0].r, 2 * 2 / ((ChartDrawRig::kW * 15.0 - 60) / 56.7), 1e-6);  // 2 mm
    EXPECT_EQ(circles[0].width, 4);
}

// The design state with an approach chart in its window, segment 1 selected.
struct DesignRig {
    ChartDrawRig rig;
    ChartDesignState design;
    DesignRig() {
        design.ChartDesigns[kChartApproach] = LockedFixChart();
        design.ActiveDesignKind = kChartApproach;
        design.Selection = DesignSelection{kChartApproach, 1, 1, 1};
    }
    // Draws the whole chart on an emptied record and counts the circles of pen width 4, the mark
    // by which the edit handle is told from the chart's own figures.
    int Handles(const Chart& chart, bool noEditHandle, bool selectFix = true) {
        rig.canvas.ClearFigures();
        ChartDrawView v = rig.View();
        v.Design = &design;
        v.SelectFixDown = selectFix;
        DrawChart(v, chart, 0, 30, noEditHandle);
        int n = 0;
        for (const auto& f : rig.canvas.Figures())
            if (f.op == CanvasOp::Circle && f.width == 4) ++n;
        return n;
    }
};

TEST(ChartFeedback, EditHandleOnlyOnTheActiveDesignChart) {
    DesignRig d;
    // Has to be a reference: the handle is tied to this very object, and an equal copy gets none,
    // as the candidate below shows.
    const Chart& active = d.design.ChartDesigns[kChartApproach];
    EXPECT_EQ(d.Handles(active, false), 1);
    EXPECT_EQ(d.Handles(active, true), 0);          // caller forbids it
    EXPECT_EQ(d.Handles(active, false, false), 0);  // Select Fix not down
    // A candidate of the same kind is another chart: no second inverting handle.
    const Chart candidate = active;
    EXPECT_EQ(d.Handles(candidate, false), 0);
    // A selection past the compacted pool draws no handle.
    d.design.Selection.Segment = 7;
    // The chart has a single segment, so index 7 has to be caught before the pool is read with it.
    EXPECT_EQ(d.Handles(active, false), 0);
}

TEST(ChartFeedback, EditHandleNeverOnAPrinter) {
    ChartDesignState design;
    design.ChartDesigns[kChartApproach] = LockedFixChart();
    design.ActiveDesignKind = kChartApproach;
    design.Selection = DesignSelection{kChartApproach, 1, 1, 1};
    // The last argument makes this canvas a printer. An inverting handle is meant to be erased by
    // a second pass, and paper allows none.
    RecordingCanvas printer(1000, 800, 15, true);
    printer.SetScale(9.5, 46.3, 10.5, 45.7);
    ChartDrawView v(printer);
    v.View = ViewRect{9.5f, 45.7f, 10.5f, 46.3f};
    v.Clip = v.View;
    v.Design = &design;
    // Design, selection and Select Fix are all set as for the screen, so none of them explains the
    // empty record.
    v.SelectFixDown = true;
    DrawFixEditHandle(v, design.ChartDesigns[kChartApproach], 1, true);
    EXPECT_TRUE(printer.Figures().empty());
}

}  // namespace
}  // namespace vp
