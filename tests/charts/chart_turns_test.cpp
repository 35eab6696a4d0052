// SPDX-License-Identifier: GPL-3.0-or-later
// Holdings and procedure turns: where their parts lie, how wide they are drawn and which course
// a procedure turn returns to.
#include <gtest/gtest.h>

#include <cmath>

#include "chart_draw_rig.h"
#include "charts/chart_holdings.h"
#include "charts/chart_renderer.h"
#include "core/charts/chart_codes.h"
#include "tools/chartscenes/chart_scenes.h"

namespace vp {
namespace {

TEST(ChartTurns, RightHandHoldingInbound090LiesSouthOfItsInboundLine) {
    ChartDrawRig rig;
    ChartDrawView v = rig.View();
    const GeoPoint p{10, 46};
    DrawHolding(v, p, kChartTurnRadius, 90, 1, 0, false);
    const auto arcs = rig.Of(CanvasOp::Arc);
    const auto lines = rig.Of(CanvasOp::Line);
    ASSERT_EQ(arcs.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    // First turn centre 2222 m south of the fix.
    EXPECT_NEAR(NorthMetres(arcs[0].y1 - p.Lat), -2222, 1);
    EXPECT_NEAR(EastMetres(arcs[0].x1 - p.Lon, p.Lat), 0, 1);
    // Outbound leg: 4444 m south, running 4889 m west.
    const auto& out = lines[0];
    EXPECT_NEAR(NorthMetres(out.y1 - p.Lat), -4444, 2);
    EXPECT_NEAR(NorthMetres(out.y2 - p.Lat), -4444, 2);
    EXPECT_NEAR(EastMetres(out.x2 - out.x1, out.y1), -4889, 1);
    // Inbound leg joins the fix from the west (its start moved north by degrees, so about
    // 4889 m measured at the outbound leg's latitude).
    const auto& in = lines[1];
    EXPECT_FLOAT_EQ(in.x2, p.Lon);
    EXPECT_FLOAT_EQ(in.y2, p.Lat);
    EXPECT_NEAR(EastMetres(in.x1 - p.Lon, out.y1), -4889, 1);
    EXPECT_NEAR(NorthMetres(in.y1 - p.Lat), 0, 2);
    // Both turns are half circles.
    for (const auto& a : arcs) EXPECT_NEAR(std::fmod(a.endDeg - a.startDeg + 360, 360), 180, 0.01);
}

TEST(ChartTurns, MandatoryHoldingIsDrawnTwiceAsWide) {
    struct Case {
        int32_t mandatory;
        int width;
    } cases[] = {{kTrue, 2}, {kFalse, 1}};  // 30 and 15 twips at 15 twips per pixel
    for (const auto& c : cases) {
        ChartDrawRig rig;
        rig.canvas.SetDrawWidth(3);
        ChartDrawView v = rig.View();
        DrawHolding(v, {10, 46}, kChartTurnRadius, 270, 0, c.mandatory, false);
        for (const auto& f : rig.canvas.Figures()) EXPECT_EQ(f.width, c.width) << c.mandatory;
        EXPECT_EQ(rig.canvas.DrawWidth(), 3);
    }
}

// One leg: a segment from the south up to fix F (course 000) with a procedure turn at F.
Chart ProcedureTurnChart() {
    Chart c;
    c.Header.Kind = kChartApproach;
    const int32_t leg = AddSceneLeg(c, kLegInitialApproach, "IA", 0);
    const int32_t a = AddSceneFix(c, "A", 10, 45.8f);
    const int32_t f = AddSceneFix(c, "F", 10, 46);
    const int32_t s = AddSceneSegment(c, leg, kSegmentStandard, a, f);
    c.Segments[s].ProcTurn = kTrue;
    c.Segments[s].ProcTurnAngle = 45;
    c.Segments[s].ProcTurnSide = 1;
    return c;
}

TEST(ChartTurns, ProcedureTurnAtALegEndReturnsOnItsOwnCourseTurnedRound) {
    ChartDrawRig rig;
    const Chart chart = ProcedureTurnChart();
    int32_t course = -1;
    ASSERT_TRUE(ProcedureTurnCourse(chart, 1, 1, 1, rig.env, course));
    EXPECT_EQ(course, 180);
    ChartDrawView v = rig.View();
    DrawChart(v, chart, 0, 30, true);
    // Outbound from F on 180 + 180 - 45 = 315 for 7748.6 m.
    const auto lines = rig.Of(CanvasOp::Line);
    ASSERT_GE(lines.size(), 2u);
    const auto& out = lines[1];
    EXPECT_FLOAT_EQ(out.x1, 10);
    EXPECT_FLOAT_EQ(out.y1, 46);
    const double n = NorthMetres(out.y2 - 46), e = EastMetres(out.x2 - 10, 46);
    EXPECT_NEAR(std::hypot(n, e), 7748.6, 3);
    EXPECT_NEAR(std::atan2(e, n) * 57.29577951307855, -45, 0.05);
}

TEST(ChartTurns, ProcedureTurnTakesTheNextDefinedCourse) {
    ChartDrawRig rig;
    // The joining leg's segment starts without a fix (course undefined): the own end counts.
    Chart chart = ProcedureTurnChart();
    const int32_t next = AddSceneLeg(chart, kLegFinalApproach, "FA", 0);
    const int32_t g = AddSceneFix(chart, "G", 10.2f, 46);
    AddSceneSegment(chart, next, kSegmentStandard, 0, 2);
    AddSceneSegment(chart, next, kSegmentStandard, 2, g);
    chart.Legs[1].NextLeg = LegPosition{next, 1};
    int32_t course = -1;
    ASSERT_TRUE(ProcedureTurnCourse(chart, 1, 1, 1, rig.env, course));
    EXPECT_EQ(course, 180);
    // Joining at position 2: that segment's start course, east.
    chart.Legs[1].NextLeg = LegPosition{next, 2};
    ASSERT_TRUE(ProcedureTurnCourse(chart, 1, 1, 1, rig.env, course));
    EXPECT_EQ(course, 90);

    // No course anywhere: no turn is drawn.
    Chart lone = ProcedureTurnChart();
    lone.Segments[1].FromFix = 0;
    EXPECT_FALSE(ProcedureTurnCourse(lone, 1, 1, 1, rig.env, course));
    ChartDrawView v = rig.View();
    DrawProcedureTurnAtFix(v, lone, 1, 1, 1, false);
    EXPECT_TRUE(rig.canvas.Figures().empty());
}

}  // namespace
}  // namespace vp
