// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/map/map_painters.h"
#include "map_test_rig.h"

namespace vp {
namespace {

// Draws single runways on a recording canvas and checks where their outlines, centre lines,
// thresholds and designators land. Each test builds a record with Runway, changes the fields and
// menu switches it is about, and then calls Draw, which fills the table, sets the view and runs
// the painter. Expected places are worked out from feet with the constant below; east-west
// distances are also divided by the cosine of the latitude. Polygon points are whole pixels, so
// they are checked to about one pixel, whereas lines and texts are compared in degrees.
constexpr double kFt = 0.3048 / 111130.5556;  // degrees of latitude per foot

// Designator 0 belongs to the end where the heading starts: with heading 90, "09" is the west end
// and "27" the east end. Threshold[0] refers to that same end.
RunwayRecord Runway(float heading, float lengthFt, float widthFt, int16_t source = 9) {
    RunwayRecord r;
    r.Lon = 10;
    r.Lat = 50;
    r.Heading = heading;
    r.Length = lengthFt;
    r.Width = widthFt;
    r.Source = source;
    r.Surface = 2;
    r.Designator = {"09", "27"};
    return r;
}

// Draw adds to the scenery table and never clears it, so each check uses a fresh RunwayCase.
// Switches and record fields must be set before the call.
struct RunwayCase : MapTestRig {
    void Draw(const RunwayRecord& r, double zoom, double widthDeg = 0.05) {
        scenery.RunwayTable.push_back(r);
        CentreView(10, 50, widthDeg, zoom);
        MapDrawContext ctx = Ctx();
        DrawRunways(ctx, scenery.RunwayTable, 40);
    }
};

TEST(MapRunways, LevelFourPolygonHasTheRunwayCorners) {
    RunwayCase t;
    t.style.Menu.Identifier = false;
    t.Draw(Runway(90, 5000, 150), 1000);
    const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto& p = polys[0];
    ASSERT_EQ(p.points.size(), 4u);
    const double c = t.view.MapCosLat;
    // 5000 ft are 0.01371 degrees of latitude, so half the length is 0.00686, or 0.01067 degrees
    // of longitude at 50 north. Half the width, 0.00021, runs north-south and needs no cosine.
    const double hl = 5000 * kFt / 2 / c, hw = 150 * kFt / 2;
    // Heading 90: P1 east end south side, P2 east end north side, P3 west north, P4 west south.
    const double want[4][2] = {
        {10 + hl, 50 - hw}, {10 + hl, 50 + hw}, {10 - hl, 50 + hw}, {10 - hl, 50 - hw}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(p.points[k].x, t.Px(want[k][0]), 1.0) << k;
        EXPECT_NEAR(p.points[k].y, t.Py(want[k][1]), 1.0) << k;
    }
    EXPECT_EQ(p.fill, t.world.RunwaySurfaces[2].Color);
    EXPECT_EQ(p.fore, MakeColour(197, 197, 197));
    EXPECT_EQ(p.fillStyle, FillStyle::Solid);
    EXPECT_EQ(t.steps, std::vector<int>{40});
}

TEST(MapRunways, LevelTwoOutlineIsSevenTimesAsWide) {
    RunwayCase t;
    t.style.Menu.Runways = true;
    t.style.Menu.Identifier = false;
    t.Draw(Runway(90, 5000, 150), 100, 0.2);
    const auto lines = t.canvas.FiguresOf(CanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // The limits start far beyond any pixel value, so the first point replaces both.
    int minY = 1 << 30, maxY = -(1 << 30);
    for (const auto& q : lines[0].points) {
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Seven times 150 ft is 1050 ft, about 0.00288 degrees of latitude, measured here as a
    // distance between two pixel rows.
    EXPECT_NEAR(maxY - minY, std::fabs(t.Py(50 + 7 * 150 * kFt) - t.Py(50)), 1.0);
    EXPECT_EQ(lines[0].points.front().x, lines[0].points.back().x);  // closed
}

TEST(MapRunways, HiddenBelowLevelThreeUnlessSwitchedOn) {
    // With the menu switch off, 250 is the first zoom that draws. Below it the step is not
    // reported either.
    for (double zoom : {249.9, 250.0}) {
        RunwayCase t;
        t.style.Menu.Runways = false;
        t.Draw(Runway(90, 5000, 150), zoom, 0.2);
        const bool drawn = zoom >= 250;
        EXPECT_EQ(!t.canvas.Figures().empty(), drawn) << zoom;
        EXPECT_EQ(t.steps.size(), drawn ? 1u : 0u) << zoom;
    }
}

TEST(MapRunways, RunwayListOnlyIsADottedEmptyOutline) {
    RunwayCase t;
    t.style.Menu.Identifier = false;
    t.Draw(Runway(90, 5000, 150, kSourceRunwayList), 1000);
    const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].drawStyle, DrawStyle::Dot);
    EXPECT_EQ(polys[0].fillStyle, FillStyle::Transparent);
}

TEST(MapRunways, LightedRunwayWidthAndCentreLine) {
    // 4000 itself still gets the thin outline; the width of 2 starts just above it.
    for (double zoom : {4000.0, 4001.0}) {
        RunwayCase t;
        t.style.Menu.Identifier = false;
        RunwayRecord r = Runway(90, 5000, 150, kSourceFacility);
        r.Lights = 1;
        t.Draw(r, zoom);
        const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].width, zoom > 4000 ? 2 : 1) << zoom;
        const auto lines = t.canvas.FiguresOf(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].fore, MakeColour(255, 255, 255));
        EXPECT_EQ(lines[0].drawStyle, DrawStyle::Dot);
        // The centre line runs the full runway length and is recorded in degrees, which allows a
        // far tighter tolerance than the pixel outlines.
        EXPECT_NEAR(std::fabs(lines[0].x2 - lines[0].x1), 5000 * kFt / t.view.MapCosLat, 1e-9);
    }
}

TEST(MapRunways, DisplacedThresholdAndOverrunAtEndZero) {
    RunwayCase t;
    t.style.Menu.Identifier = false;
    RunwayRecord r = Runway(90, 5000, 150);
    // One number holds two lengths: the whole part is the displacement in feet, the fraction times
    // 10000 the overrun, so this is 500 ft and 200 ft.
    r.Threshold[0] = 500.02f;
    t.Draw(r, 1000);
    const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 4u);  // runway, displaced, overrun solid, overrun hatched
    const double c = t.view.MapCosLat;
    // With heading 90 end 0 is the west end. The displaced part reaches from here into the runway,
    // the overrun lies outside it.
    const double west = 10 - 5000 * kFt / 2 / c;
    auto xs = [](const RecordedFigure& f) {
        int lo = 1 << 30, hi = -(1 << 30);
        for (auto p : f.points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        return std::pair<int, int>(lo, hi);
    };
    const auto displaced = xs(polys[1]);
    EXPECT_NEAR(displaced.first, t.Px(west), 1.0);
    EXPECT_NEAR(displaced.second, t.Px(west + 500 * kFt / c), 1.0);
    EXPECT_EQ(polys[1].fill, t.style.Colors.TaxiColor);
    const auto over = xs(polys[2]);
    EXPECT_NEAR(over.first, t.Px(west - 200 * kFt / c), 1.0);
    EXPECT_NEAR(over.second, t.Px(west), 1.0);
    EXPECT_EQ(polys[2].fillStyle, FillStyle::Solid);
    EXPECT_EQ(polys[3].fillStyle, FillStyle::CrossHatch);
    EXPECT_EQ(polys[3].fill, MakeColour(255, 255, 0));
    // The hatched polygon covers the same area as the solid one before it, so the order matters:
    // the solid fill drawn second would hide the hatching.
    EXPECT_EQ(polys[3].points[2].x, polys[2].points[2].x);
}

TEST(MapRunways, ThresholdSplitsIntoDisplacementAndOverrun) {
    // As a float 500.02 is about 500.01999, which gives 199.89 for the overrun; the result must be
    // rounded, as cutting off would return 199.
    const ThresholdParts t = SplitThreshold(500.02f);
    EXPECT_EQ(t.Displaced, 500);
    EXPECT_EQ(t.Overrun, 200);
    EXPECT_EQ(SplitThreshold(0.015f).Overrun, 150);
}

TEST(MapRunways, DesignatorsSitBeyondTheEndsFacingTheRunway) {
    RunwayCase t;
    t.style.Menu.Identifier = true;
    RunwayRecord r = Runway(90, 5000, 150);
    r.Threshold[0] = 500.02f;
    t.Draw(r, 1000);
    const auto texts = t.canvas.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(texts.size(), 2u);
    const double c = t.view.MapCosLat;
    const double w09 = t.canvas.TextWidth("09"), h = t.canvas.TextHeight("09");
    // Designator 0: anchor (L + 200 ft + 300 ft) / 2 west of the centre, text west of it,
    // vertically centred.
    const double anchor0 = 10 - (5000 + 200 + 300) * kFt / 2 / c;
    EXPECT_EQ(texts[0].text, "09");
    EXPECT_NEAR(texts[0].x1, anchor0 - w09, 1e-9);
    // The text height is negative on this upward axis, so subtracting half of it puts the top edge
    // above latitude 50 and centres the text on the runway line.
    EXPECT_NEAR(texts[0].y1, 50 - h / 2, 1e-9);
    const double anchor1 = 10 + (5000 + 300) * kFt / 2 / c;
    EXPECT_EQ(texts[1].text, "27");
    EXPECT_NEAR(texts[1].x1, anchor1, 1e-9);
    EXPECT_EQ(texts[1].fore, 0);
}

TEST(MapRunways, NumberForHeadingZeroLiesSouthCentred) {
    RecordingCanvas c(1000, 1000, 15);
    c.SetScale(0, 10, 10, 0);
    DrawRunwayNumber(c, "36", 0, 5, 5, ViewRect{0, 0, 10, 10});
    const auto t = c.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].x1, 5 - c.TextWidth("36") / 2, 1e-9);
    EXPECT_NEAR(t[0].y1, 5, 1e-9);  // the text's top on the anchor: it hangs below
}

TEST(MapRunways, SurfaceCodeFromAFileIsRangeChecked) {
    RunwaySurfaceTable table;
    InitSurfaceTable(table);
    EXPECT_EQ(RunwaySurfaceColour(table, 3), table[3].Color);
    // 12 and -1 lie outside the table and fall back to entry 0, while a valid code such as 3 keeps
    // its own colour.
    EXPECT_EQ(RunwaySurfaceColour(table, 12), table[0].Color);
    EXPECT_EQ(RunwaySurfaceColour(table, -1), table[0].Color);
    RunwayCase t;
    t.style.Menu.Identifier = false;
    RunwayRecord r = Runway(90, 5000, 150);
    // The same range check has to hold inside the painter: a wild code from a record must still
    // give one runway polygon.
    r.Surface = 1000;
    t.Draw(r, 1000);
    ASSERT_EQ(t.canvas.FiguresOf(CanvasOp::Polygon).size(), 1u);
}

}  // namespace
}  // namespace vp
