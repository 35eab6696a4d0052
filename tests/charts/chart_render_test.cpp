// SPDX-License-Identifier: GPL-3.0-or-later
// The chart renderer through the recording canvas: colours, clipping, the constructions of each
// segment type and their red lines, the direct line of an en-route chart and the leg chains.
#include <gtest/gtest.h>

#include "chart_draw_rig.h"
#include "charts/chart_renderer.h"
#include "charts/chart_turns.h"
#include "core/charts/chart_codes.h"
#include "tools/chartscenes/chart_scenes.h"

namespace vp {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);

// One leg of one straight segment between two fixes.
Chart OneSegmentChart(Colour legColour, GeoPoint a, GeoPoint b) {
    Chart c;
    c.Header.Kind = kChartSid;
    const int32_t leg = AddSceneLeg(c, kLegSidMain, "L", legColour);
    const int32_t f = AddSceneFix(c, "AAA", a.Lon, a.Lat);
    const int32_t t = AddSceneFix(c, "BBB", b.Lon, b.Lat);
    AddSceneSegment(c, leg, kSegmentStandard, f, t);
    return c;
}

TEST(ChartRender, MaskIsOredIntoTheLegColour) {
    struct Case {
        Colour leg, mask, drawn;
    };
    const Case cases[] = {
        {MakeColour(128, 128, 128), MakeColour(0, 0, 192), MakeColour(128, 128, 192)},
        {MakeColour(128, 128, 128), MakeColour(192, 0, 0), MakeColour(192, 128, 128)},
        {MakeColour(0, 0, 0), MakeColour(0, 0, 192), MakeColour(0, 0, 192)},
    };
    for (const auto& c : cases) {
        ChartDrawRig rig;
        const Chart chart = OneSegmentChart(c.leg, {9.9f, 46}, {10.1f, 46.1f});
        ChartDrawView v = rig.View();
        DrawChart(v, chart, c.mask, 30, true);
        const auto lines = rig.Of(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].fore, c.drawn);
        EXPECT_EQ(lines[0].width, 2);  // 30 twips at 15 twips per pixel
    }
}

TEST(ChartRender, SegmentLeavingTheViewIsDrawnWithoutItsEndFix) {
    ChartDrawRig rig;
    Chart chart = OneSegmentChart(0, {10, 46}, {30, 60});
    chart.Segments[1].Hold = kTrue;
    ChartDrawView v = rig.View();
    DrawChart(v, chart, 0, 30, true);
    const auto lines = rig.Of(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].x2, 30);
    EXPECT_FLOAT_EQ(lines[0].y2, 60);
    EXPECT_TRUE(rig.Of(CanvasOp::Polygon).empty());  // no symbol
    EXPECT_TRUE(rig.Of(CanvasOp::Arc).empty());      // no holding
    EXPECT_TRUE(rig.canvas.Texts().empty());         // no identifier

    // Both ends far outside the clip rectangle: nothing at all.
    ChartDrawRig far;
    const Chart away = OneSegmentChart(0, {30, 60}, {31, 61});
    ChartDrawView fv = far.View();
    DrawChart(fv, away, 0, 30, true);
    EXPECT_TRUE(far.canvas.Figures().empty());
}

struct InterceptCase {
    const char* name;
    GeoPoint from, to;
    float interceptCourse, targetCourse;
    int lines, arcs;
    bool red;
};

TEST(ChartRender, InterceptConstructions) {
    const InterceptCase cases[] = {
        // The line through the end lies behind the start.
        {"away", {10, 46.1f}, {10.2f, 46}, 0, 90, 1, 0, true},
        // Intercept course within 0.1 degree of the course to the end fix: one plain line.
        {"straight", {10, 46}, {10.3f, 46}, 90.05f, 0, 1, 0, false},
        // Normal turn: line to the turn, arc, line to the end.
        {"turn", {10, 45.9f}, {10.5f, 46}, 45, 90, 2, 1, false},
        // Intercept point inside the anticipation: over-turn, reverse turn, roll-out.
        {"s-turn", {10, 45.99f}, {10.3f, 46}, 0, 90, 1, 2, false},
        // The roll-out would end beyond the end fix: red.
        {"s-turn missed", {10, 45.99f}, {10.005f, 46}, 0, 90, 1, 0, true},
    };
    for (const auto& c : cases) {
        ChartDrawRig rig;
        ChartDrawView v = rig.View();
        rig.canvas.SetForeColor(MakeColour(0, 0, 192));
        DrawInterceptSegment(v, c.from, c.to, c.interceptCourse, c.targetCourse, kChartTurnRadius);
        const auto lines = rig.Of(CanvasOp::Line);
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << c.name;
        EXPECT_EQ(static_cast<int>(rig.Of(CanvasOp::Arc).size()), c.arcs) << c.name;
        EXPECT_EQ(rig.CountInColour(kRed) > 0, c.red) << c.name;
        if (c.red) {
            ASSERT_FALSE(lines.empty());
            EXPECT_FLOAT_EQ(lines[0].x1, c.from.Lon) << c.name;
            EXPECT_FLOAT_EQ(lines[0].x2, c.to.Lon) << c.name;
        }
        EXPECT_EQ(rig.canvas.ForeColor(), MakeColour(0, 0, 192)) << c.name;
    }
}

TEST(ChartRender, FlyOverWithoutCourseIsRedAndAlmostStraightIsALine) {
    struct Case {
        float course;
        int lines, arcs;
        bool red;
    } cases[] = {{-1, 1, 0, true}, {90.05f, 1, 0, false}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        ChartDrawRig rig;
        ChartDrawView v = rig.View();
        DrawFlyOverSegment(v, {10, 46}, {10.3f, 46}, c.course);
        EXPECT_EQ(static_cast<int>(rig.Of(CanvasOp::Line).size()), c.lines) << c.course;
        EXPECT_EQ(static_cast<int>(rig.Of(CanvasOp::Arc).size()), c.arcs) << c.course;
        EXPECT_EQ(rig.CountInColour(kRed) > 0, c.red) << c.course;
    }
}

TEST(ChartRender, DmeArcBeginsAlongTheRadialOnlyWhenTheDistancesDiffer) {
    const GeoPoint n{10, 46};
    const GeoPoint end = PointAtDistance(n, 10 * 1852, 90);
    struct Case {
        float startNm;
        int lines;
    } cases[] = {{9, 1}, {10.05f, 0}};  // 1 NM inside; 93 m outside
    for (const auto& c : cases) {
        ChartDrawRig rig;
        ChartDrawView v = rig.View();
        const GeoPoint start = PointAtDistance(n, c.startNm * 1852, 0);
        DrawDmeArcSegment(v, n, start, end);
        const auto lines = rig.Of(CanvasOp::Line);
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.startNm;
        const auto arcs = rig.Of(CanvasOp::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        // Flown at the end's distance: 10 NM as horizontal units at the map's latitude.
        EXPECT_NEAR(arcs[0].r, 10 * 1852 / 111130.5556 / v.CosLat, 1e-4);
        // From north round to east on the compass: canvas angles 0 (east) to 90 (north).
        EXPECT_NEAR(arcs[0].startDeg, 0, 0.01);
        EXPECT_NEAR(arcs[0].endDeg, 90, 0.01);
        if (c.lines == 1) {
            EXPECT_FLOAT_EQ(lines[0].x1, start.Lon);
            EXPECT_NEAR(NorthMetres(lines[0].y2 - n.Lat), 10 * 1852, 2);  // out to the arc
        }
    }
}

TEST(ChartRender, IntersectAndArcWithoutNavaidAreRed) {
    for (int32_t type : {kSegmentIntercept, kSegmentDmeArc, kSegmentInterceptFlyOver}) {
        ChartDrawRig rig;
        Chart chart = OneSegmentChart(0, {9.9f, 46}, {10.1f, 46.1f});
        chart.Segments[1].SegmentType = type;
        chart.Segments[1].Course = 45;
        chart.Segments[1].InterceptCourse = 45;
        ChartDrawView v = rig.View();
        DrawChart(v, chart, 0, 30, true);
        const auto lines = rig.Of(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 1u) << type;
        EXPECT_EQ(lines[0].fore, kRed) << type;
        EXPECT_TRUE(rig.Of(CanvasOp::Arc).empty()) << type;
    }
}

TEST(ChartRender, EnRouteDirectLineSampledEveryTenMilesAtLevelFour) {
    // About 121.7 NM from 10 E 46 N to 10.5 E 48 N: samples at 10..80 NM stay 40 NM short.
    struct Case {
        double zoom;
        int lines;
    } cases[] = {{1000, 9}, {300, 1}};
    for (const auto& c : cases) {
        ChartDrawRig rig;
        rig.zoom = c.zoom;
        Chart chart;
        chart.Header.Kind = kChartEnRoute;
        chart.DepAirport.Lon = 10, chart.DepAirport.Lat = 46;
        chart.DestAirport.Lon = 10.5, chart.DestAirport.Lat = 48;
        ChartDrawView v = rig.View();
        DrawChart(v, chart, 0, 30, true);
        EXPECT_EQ(rig.CountInColour(MakeColour(0, 192, 192)), c.lines) << c.zoom;
        const auto lines = rig.Of(CanvasOp::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_FLOAT_EQ(lines.back().x2, 10.5f);
        EXPECT_FLOAT_EQ(lines.back().y2, 48);
    }
}

// Lines per colour after drawing the chain of a leg.
struct ChainCase {
    const char* name;
    int32_t leg;
    int runwayLines, mainLines, transitionLines;
};

int LinesIn(const ChartDrawRig& rig, Colour c) {
    int n = 0;
    for (const auto& l : rig.Of(CanvasOp::Line))
        if (l.fore == c) ++n;
    return n;
}

Chart ColouredSid() {
    Chart c;
    BuildSidScene(c);
    c.Legs[1].Color = MakeColour(1, 0, 0);
    c.Legs[2].Color = MakeColour(2, 0, 0);
    c.Legs[3].Color = MakeColour(3, 0, 0);
    return c;
}

TEST(ChartRender, LegChainsRunBackToTheBranchAndOnFromTheJoin) {
    // The SID scene: runway leg (2 segments) -> main leg (2) at position 1; the transition
    // branches off the main leg at its first fix.
    const ChainCase cases[] = {
        // Transition: itself, the main leg up to the branch (position 1), the runway leg up to
        // the main leg's start (position 2).
        {"transition", 3, 1, 1, 1},
        // Runway leg: itself; the main leg (not runway-specific) is passed over.
        {"runway", 1, 1, 0, 0},
        // Main leg: itself and back to the runway leg's end.
        {"main", 2, 1, 2, 0},
    };
    for (const auto& c : cases) {
        ChartDrawRig rig;
        const Chart chart = ColouredSid();
        ChartDrawView v = rig.View();
        DrawChartLegChain(v, chart, c.leg, 0, 30);
        // The runway leg's first segment has no start fix: only its second one is a line.
        EXPECT_EQ(LinesIn(rig, MakeColour(1, 0, 0)), c.runwayLines) << c.name;
        EXPECT_EQ(LinesIn(rig, MakeColour(2, 0, 0)), c.mainLines) << c.name;
        EXPECT_EQ(LinesIn(rig, MakeColour(3, 0, 0)), c.transitionLines) << c.name;
    }
}

TEST(ChartRender, StarChainRunsOnlyForwards) {
    ChartDrawRig rig;
    Chart chart;
    BuildStarScene(chart);
    chart.Legs[1].Color = MakeColour(1, 0, 0);
    chart.Legs[2].Color = MakeColour(2, 0, 0);
    chart.Legs[1].PrevLeg = LegPosition{2, 1};  // ignored on a STAR
    ChartDrawView v = rig.View();
    DrawChartLegChain(v, chart, 2, 0, 30);
    // The transition (one line, one holding-free start) and the main leg from position 3.
    EXPECT_EQ(LinesIn(rig, MakeColour(2, 0, 0)), 1);
    // The main leg's last segment, and the outbound and inbound legs of the holding at its end.
    EXPECT_EQ(LinesIn(rig, MakeColour(1, 0, 0)), 3);
    EXPECT_EQ(rig.Of(CanvasOp::Arc).size(), 2u);
}

TEST(ChartRender, CyclicLegLinksEndTheWalk) {
    ChartDrawRig rig;
    Chart chart = ColouredSid();
    chart.Legs[1].NextLeg = LegPosition{2, 1};
    chart.Legs[2].NextLeg = LegPosition{1, 1};
    chart.Legs[1].PrevLeg = LegPosition{2, 1};
    chart.Legs[1].LegType = kLegSidMain;
    ChartDrawView v = rig.View();
    DrawChartLegChain(v, chart, 2, 0, 30);  // returns
    EXPECT_LE(rig.canvas.Figures().size(), 20u);
}

TEST(ChartRender, LegOutsideTheChartDrawsNothing) {
    for (int32_t leg : {0, -1, 4, 1000}) {
        ChartDrawRig rig;
        const Chart chart = ColouredSid();
        ChartDrawView v = rig.View();
        DrawChartLegChain(v, chart, leg, 0, 30);
        EXPECT_TRUE(rig.canvas.Figures().empty()) << leg;
    }
}

TEST(ChartRender, FixesGetSymbolsOrCirclesAndIdentifiersFromLevelOne) {
    struct Case {
        double zoom;
        bool identifier;
        size_t texts;
    } cases[] = {{256, true, 2}, {10, true, 0}, {256, false, 0}};
    for (const auto& c : cases) {
        ChartDrawRig rig;
        rig.zoom = c.zoom;
        rig.identifiers = c.identifier;
        Chart chart = OneSegmentChart(MakeColour(0, 0, 128), {9.9f, 46}, {10.1f, 46.1f});
        const int32_t t = AddSceneFix(chart, "CCC", 10.2f, 46.1f);
        const int32_t s = AddSceneSegment(chart, 1, kSegmentStandard, 2, t);
        chart.Segments[s].ReportSymbol = kFalse;
        ChartDrawView v = rig.View();
        DrawChart(v, chart, 0, 30, true);
        EXPECT_EQ(rig.Of(CanvasOp::Polygon).size(), 1u);  // BBB: on request, a triangle
        const auto circles = rig.Of(CanvasOp::Circle);
        ASSERT_EQ(circles.size(), 2u);  // BBB's dot and CCC's plain circle
        EXPECT_EQ(circles[1].fore, MakeColour(0, 0, 128));
        EXPECT_EQ(circles[1].fillStyle, FillStyle::Transparent);
        EXPECT_EQ(rig.canvas.Texts().size(), c.texts) << c.zoom;
    }
}

}  // namespace
}  // namespace vp
