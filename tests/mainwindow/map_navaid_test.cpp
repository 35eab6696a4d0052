// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"
#include "map_test_rig.h"

namespace vp {
namespace {

// Draws VORs, NDBs, markers, ILS feathers and label boxes onto a recording canvas and checks the
// figures it kept, not pixels. The painter tests fill a scenery table in a MapTestRig, centre the
// view, take a draw context and call one painter; the rig's steps list then shows whether the step
// number handed to the painter was reported. Lines, circles and texts are compared in map units,
// polygon points in whole device pixels. The label tests skip the rig and draw straight onto a 10
// by 10 canvas whose y axis runs upwards.
constexpr double kDeg = 0.017453292519943295;

TEST(MapNavaidLabel, TextFollowsTheFrequencyAndIdentifierSwitches) {
    struct Case {
        float freq;
        bool ndb, showFreq, showIdent;
        const char* want;
    };
    // An NDB frequency drops an empty decimal (355) but keeps a real one (355.5), while other
    // navaids show at least one decimal, so 112 becomes "112.0" and 110.35 keeps both digits. The
    // blank appears only between two parts that are both shown.
    const Case cases[] = {
        {355, true, true, true, "355 ABC"},
        {115.6f, false, true, true, "115.6 ABC"},
        {115.6f, false, true, false, "115.6"},
        {355.5f, true, true, true, "355.5 ABC"},
        {355, true, false, true, "ABC"},
        {355, true, false, false, ""},
        {110.35f, false, true, true, "110.35 ABC"},
        {112, false, true, true, "112.0 ABC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNavaidLabel(c.freq, "ABC", c.ndb, c.showFreq, c.showIdent), c.want)
            << c.freq << " " << c.ndb << c.showFreq << c.showIdent;
}

// Bearing (true, degrees) from the centre to a point, with vertical units scaled back.
double BearingOf(double dx, double dy, double cosLat) {
    // Passing x before y makes atan2 count clockwise from north. Dividing dy by the cosine turns
    // degrees of latitude into the longer count of longitude degrees, so both legs share one unit.
    double b = std::atan2(dx, dy / cosLat) / kDeg;
    // atan2 returns negative angles for the western half: due west comes out as -90 and becomes
    // 270.
    if (b < 0) b += 360;
    return b;
}

TEST(MapVor, RoseTicksTurnWithTheVariation) {
    for (float var : {0.0f, 10.0f}) {
        MapTestRig t;
        VorRecord v;
        v.Lon = 10, v.Lat = 50, v.Flags = 0, v.MagVar = var, v.Ident = "ABC", v.Name = "ABC VOR";
        v.Frequency = 113.1f;
        t.scenery.VorTable.push_back(v);
        t.CentreView(10, 50, 0.5, 200);
        MapDrawContext ctx = t.Ctx();
        DrawVors(ctx, t.scenery.VorTable, 60);
        const double R = 4 * t.Mm();
        std::set<long> longTicks, shortTicks;
        for (const auto& l : t.canvas.FiguresOf(CanvasOp::Line)) {
            const double rOut = std::hypot(l.x2 - 10, (l.y2 - 50) / t.view.MapCosLat);
            // A rose tick ends exactly on the circle of radius R, which tells it apart from the
            // label's lines in the same recording.
            if (std::fabs(rOut - R) > 1e-6) continue;  // not a tick (label box)
            const double rIn = std::hypot(l.x1 - 10, (l.y1 - 50) / t.view.MapCosLat);
            // The remainder is needed because a bearing such as 359.9 rounds to 360 and would
            // otherwise count as a different tick from 0. Long ticks start at 0.7 R; anything else
            // that ends on the circle counts as short.
            const long b = std::lround(BearingOf(l.x2 - 10, l.y2 - 50, t.view.MapCosLat)) % 360;
            (std::fabs(rIn - 0.7 * R) < 1e-6 ? longTicks : shortTicks).insert(b);
        }
        // A variation of 10 turns the rose anticlockwise: the four long ticks move from 0, 90,
        // 180, 270 to 350, 80, 170, 260. Adding 360 before fmod keeps the first one from going
        // negative.
        std::set<long> wantLong;
        for (int k = 0; k < 4; ++k)
            wantLong.insert(std::lround(std::fmod(k * 90 - var + 360, 360)));
        EXPECT_EQ(longTicks, wantLong) << var;
        // The set holds distinct bearings, so two short ticks drawn on top of each other would
        // show up as a count below eight.
        EXPECT_EQ(shortTicks.size(), 8u);
        EXPECT_EQ(t.steps, std::vector<int>{60});
    }
}

TEST(MapVor, FlagsDecideRoseDmeAndCentre) {
    struct Case {
        int16_t flags;
        size_t circles;  // rose, DME, centre
    };
    // 0: rose + centre; 1: rose + DME + centre; 8: rose only; 9: DME only (no bearing).
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{8, 1}, Case{9, 1}}) {
        MapTestRig t;
        VorRecord v;
        v.Lon = 10, v.Lat = 50, v.Flags = c.flags, v.Ident = "X", v.Name = "Y";
        t.scenery.VorTable.push_back(v);
        t.CentreView(10, 50, 0.5, 200);
        MapDrawContext ctx = t.Ctx();
        DrawVors(ctx, t.scenery.VorTable, 60);
        const auto circles = t.canvas.FiguresOf(CanvasOp::Circle);
        EXPECT_EQ(circles.size(), c.circles) << c.flags;
        // Flag value 9 leaves a single circle, so index 0 must be the DME one, at 0.6 of the 4 mm
        // rose radius.
        if (c.flags == 9) EXPECT_NEAR(circles[0].r, 0.6 * 4 * t.Mm(), 1e-9);
    }
}

TEST(MapNdb, DetailGrowsWithTheLevel) {
    struct Case {
        double zoom;
        size_t circles, boxes, polylines;
    };
    // One NDB goes through three levels of detail: a single polyline at zoom 1, a circle and a box
    // at 60, three dotted circles at 150.
    for (const Case c : {Case{1, 0, 0, 1}, Case{60, 1, 1, 0}, Case{150, 3, 0, 0}}) {
        MapTestRig t;
        NdbRecord n;
        n.Lon = 10, n.Lat = 50, n.Frequency = 355, n.Ident = "AB", n.Name = "Alpha";
        t.scenery.NdbTable.push_back(n);
        t.CentreView(10, 50, 0.5, c.zoom);
        MapDrawContext ctx = t.Ctx();
        DrawNdbs(ctx, t.scenery.NdbTable, 45);
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Circle).size(), c.circles) << c.zoom;
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Box).size(), c.boxes) << c.zoom;
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Polyline).size(), c.polylines) << c.zoom;
        if (c.circles == 3)
            for (const auto& f : t.canvas.FiguresOf(CanvasOp::Circle))
                EXPECT_EQ(f.drawStyle, DrawStyle::Dot);
        // The painter has to put the solid style back after its dotted circles, or whatever is
        // drawn next on the canvas would be dotted too.
        EXPECT_EQ(t.canvas.GetDrawStyle(), DrawStyle::Solid);
    }
}

TEST(MapMarkers, OnlyFromLevelThree) {
    for (double zoom : {200.0, 300.0}) {
        MapTestRig t;
        for (int16_t kind : {3, 4, 5, 6}) {
            MarkerRecord m;
            m.Lon = 10, m.Lat = 50, m.Kind = kind;
            t.scenery.MarkerTable.push_back(m);
        }
        t.CentreView(10, 50, 0.5, zoom);
        MapDrawContext ctx = t.Ctx();
        DrawMarkers(ctx, t.scenery.MarkerTable);
        // The four marker kinds lie on the same spot and give six circles together, so a marker is
        // not simply one circle.
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Circle).size(), zoom >= 250 ? 6u : 0u);
    }
}

IlsRecord Ils(float course) {
    IlsRecord il;
    il.Lon = 10, il.Lat = 50, il.Course = course, il.Frequency = 110.3f, il.Ident = "IXY";
    // With these flags the first label line reads "ILS/DME", which the magnetic course test relies
    // on.
    il.Flags = 64 | 1;
    il.GlideSlope = 3;
    return il;
}

TEST(MapIls, FeatherHalvesAndNotch) {
    MapTestRig t;
    t.scenery.IlsTable.push_back(Ils(90));
    t.CentreView(10, 50, 1.0, 200);
    MapDrawContext ctx = t.Ctx();
    DrawIls(ctx, t.scenery.IlsTable, true, 70);
    const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    ASSERT_EQ(polys[0].points.size(), 4u);
    EXPECT_EQ(polys[0].fillStyle, FillStyle::UpwardDiagonal);
    EXPECT_EQ(polys[1].fillStyle, FillStyle::Transparent);
    // Course 90: back course 270, the notch 9.5 NM west of the ILS on its latitude.
    const double c = std::cos(50 * kDeg);
    // Metres divided by metres per degree of latitude: 17592.59 / 111130.56 is about 0.1583
    // degrees. Divided by cos 50 that is 0.2463 degrees of longitude, which puts the notch near
    // 9.7537.
    const double m = 17592.592594 / 111130.5556;
    const DevicePoint M = polys[0].points[2];
    EXPECT_NEAR(M.x, t.Px(10 - m / c), 1.5);
    EXPECT_NEAR(M.y, t.Py(50), 1.5);
    // B at 10 NM on bearing 267.5: south of the back course.
    const double d = 18518.52 / 111130.5556;
    const DevicePoint B = polys[0].points[1];
    EXPECT_NEAR(B.x, t.Px(10 - d * std::sin(87.5 * kDeg) / c), 1.5);
    EXPECT_NEAR(B.y, t.Py(50 - d * std::cos(87.5 * kDeg)), 1.5);
    // The first and last points share their x because the half feather is recorded as a closed
    // outline.
    EXPECT_EQ(polys[0].points[0].x, polys[0].points[3].x);
}

TEST(MapIls, LabelOnlyBelowZoom1500) {
    for (double zoom : {1499.0, 1500.0}) {
        MapTestRig t;
        t.scenery.IlsTable.push_back(Ils(90));
        t.CentreView(10, 50, 1.5, zoom);
        MapDrawContext ctx = t.Ctx();
        DrawIls(ctx, t.scenery.IlsTable, true, 70);
        EXPECT_EQ(t.canvas.Texts().size(), zoom < 1500 ? 2u : 0u) << zoom;
    }
}

TEST(MapIls, MagneticCourseIsBroughtInto0To360) {
    MapTestRig t;
    t.scenery.IlsTable.push_back(Ils(359));
    // The variation is added to the true course: 359 + 6 = 365, which must wrap to 5 and be padded
    // to "005".
    t.hooks.MagVarAt = [](float, float) { return 6.0f; };
    t.CentreView(10, 50, 1.5, 300);
    MapDrawContext ctx = t.Ctx();
    DrawIls(ctx, t.scenery.IlsTable, true, 70);
    const auto texts = t.canvas.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "ILS/DME");
    // The degree sign is the single byte B0. The blank after it also ends the hex escape, which
    // would otherwise swallow a following hex digit.
    EXPECT_EQ(texts[1], "005\xB0 110.3 IXY");
}

TEST(MapIls, NotShownDrawsNothing) {
    MapTestRig t;
    t.scenery.IlsTable.push_back(Ils(90));
    t.CentreView(10, 50, 0.5, 300);
    MapDrawContext ctx = t.Ctx();
    DrawIls(ctx, t.scenery.IlsTable, false, 70);
    EXPECT_TRUE(t.canvas.Figures().empty());
    EXPECT_TRUE(t.steps.empty());
}

TEST(MapLabels, IlsBoxSideFollowsTheCourse) {
    struct Case {
        float course;
        bool right, up;
    };
    // 359.5 is the edge case: it goes right and up, while 315 in the same quadrant goes left and
    // down.
    for (const Case c : {Case{45, true, false}, Case{135, true, true}, Case{225, false, true},
                         Case{315, false, false}, Case{359.5f, true, true}}) {
        RecordingCanvas s(1000, 1000, 15);
        s.SetScale(0, 10, 10, 0);
        double y = 5;
        // y is passed by reference and comes back moved, so the check below reads the side from
        // the variable as well as from the printed text.
        DrawIlsLabelBox(s, 5, y, c.course, "ILS", "090 110.3", ViewRect{0, 0, 10, 10}, 1.0f);
        const auto texts = s.FiguresOf(CanvasOp::Print);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].x1 > 5, c.right) << c.course;
        EXPECT_EQ(y > 5, c.up) << c.course;
    }
}

TEST(MapLabels, TwoLineBoxBelowThePoint) {
    RecordingCanvas s(1000, 1000, 15);
    s.SetScale(0, 10, 10, 0);
    const double h = s.TextHeight("X");  // negative
    DrawTwoLineLabelBox(s, "Name", "355 AB", -1, 0.5f, 0.1f, 5, 5, ViewRect{0, 0, 10, 10});
    const auto texts = s.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(texts.size(), 2u);
    // First line centred on the top border half a line below the anchor, second under it.
    EXPECT_NEAR(texts[0].y1, 5, 1e-9);
    EXPECT_NEAR(texts[1].y1, 5 + h, 1e-9);
    const auto lines = s.FiguresOf(CanvasOp::Line);
    // The border takes five lines, not four, because the first text line interrupts the top edge.
    // The first and last recorded lines are the two pieces beside that gap.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NEAR(lines[0].y1, 5 + h / 2, 1e-9);
    EXPECT_NEAR(lines[0].x1, 5.5, 1e-9);
    // The gap in the top border is as wide as the first line plus the margin.
    EXPECT_NEAR(lines[4].x2 - lines[0].x2, s.TextWidth("Name") + 0.1, 1e-6);
}

TEST(MapLabels, TwoLineBoxNeedsBothLines) {
    RecordingCanvas s(1000, 1000, 15);
    s.SetScale(0, 10, 10, 0);
    // Each call leaves out a different line and uses the other direction, so neither a missing
    // name nor a missing frequency may leave a lone box.
    DrawTwoLineLabelBox(s, "", "355 AB", -1, 0.5f, 0.1f, 5, 5, ViewRect{0, 0, 10, 10});
    DrawTwoLineLabelBox(s, "Name", "", 1, 0.5f, 0.1f, 5, 5, ViewRect{0, 0, 10, 10});
    EXPECT_TRUE(s.Figures().empty());
}

TEST(MapLabels, BoxedLabelAboveAndBelow) {
    for (float dir : {1.0f, -1.0f}) {
        RecordingCanvas s(1000, 1000, 15);
        s.SetScale(0, 10, 10, 0);
        const double h = -s.TextHeight("AB");  // positive
        DrawBoxedLabel(s, "AB", dir, 0.2f, 0.1f, 5, 5, ViewRect{0, 0, 10, 10});
        const auto boxes = s.FiguresOf(CanvasOp::Box);
        ASSERT_EQ(boxes.size(), 1u);
        // The first box corner is on the edge away from the point, whichever way the label goes.
        EXPECT_NEAR(boxes[0].y1, dir > 0 ? 5 + h : 5 - h, 1e-9);
        // The looser tolerance is needed because 0.2f is off by about 3e-9 as a float, more than
        // the 1e-9 used elsewhere.
        EXPECT_NEAR(boxes[0].x1, 5.2, 1e-6);
        const auto texts = s.FiguresOf(CanvasOp::Print);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].y1, dir > 0 ? 5 + h : 5, 1e-9);
        // The text starts half the margin inside the box: 5 + 0.2 + 0.1 / 2 = 5.25.
        EXPECT_NEAR(texts[0].x1, 5.25, 1e-6);
    }
}

TEST(MapLabels, RotatedLabelAngleAndPaperSize) {
    struct Case {
        float course;
        double escapement;
    };
    // Up to 180 the angle is 90 - course, so 45 gives 45 and 180 gives -90. Past that the text
    // turns by half a circle to stay readable: 181 gives 270 - 181 = 89.
    for (const Case c : {Case{180, -90}, Case{181, 89}, Case{90, 0}, Case{45, 45}}) {
        for (bool printer : {false, true}) {
            RecordingCanvas s(1000, 1000, printer ? 2.4 : 15, printer);
            s.SetScale(0, 10, 10, 0);
            // The label text goes in by reference and comes back trimmed, so the caller needs a
            // variable of its own here, not a literal.
            std::string text = "  UB2 ";
            DrawRotatedLabel(s, c.course, text, MakeColour(1, 2, 3), 5, 5, ViewRect{0, 0, 10, 10},
                             GetPixelScale(s), 1.0f);
            EXPECT_EQ(text, "UB2");
            const auto texts = s.FiguresOf(CanvasOp::Print);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_DOUBLE_EQ(texts[0].font.escapementDegrees, c.escapement);
            // Sized in points: the same 8.5 points on paper as on screen.
            EXPECT_DOUBLE_EQ(texts[0].font.sizePoints, 8.5);
            EXPECT_EQ(texts[0].fore, MakeColour(1, 2, 3));
            EXPECT_EQ(s.Font().escapementDegrees, 0);  // previous font back
            EXPECT_EQ(s.FiguresOf(CanvasOp::Polygon).size(), 1u);
        }
    }
}

}  // namespace
}  // namespace vp
