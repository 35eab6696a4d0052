// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/plane_symbol.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/painter_canvas.h"
#include "tests/simlink/tracking_rig.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Lat holds the distance forward of the centre and Lon the distance to the right, so mirroring
// keeps Lat and turns the sign of Lon.
TEST(PlaneSymbol, TemplateIsTheRightHalfMirrored) {
    PlaneSymbol s;
    BuildPlaneSymbol(s);
    const auto& t = s.Template;
    ASSERT_EQ(t.UpperBound(), 100);
    ASSERT_EQ(s.Parts.UpperBound(), 5);
    struct Mirror {
        int point, of;
    };
    // Fuselage 10..16 = 8..2; left wing 21..24 = 17..20; left tailplane 29..32 = 25..28.
    const Mirror mirrors[] = {{10, 8},  {13, 5},  {16, 2},  {21, 17}, {22, 18},
                              {24, 20}, {29, 25}, {30, 26}, {32, 28}};
    // On the fuselage point p mirrors 18 - p (13 and 5); points 1 and 9 lie on the axis. On wing
    // and tailplane it mirrors p - 4 (21 and 17).
    for (const Mirror& m : mirrors) {
        SCOPED_TRACE(m.point);
        EXPECT_EQ(t[m.point].Lat, t[m.of].Lat);
        EXPECT_EQ(t[m.point].Lon, -t[m.of].Lon);
    }
    const float listed[][3] = {{1, 50, 0},    {5, -4, 11},    {9, -50, 0},   {12, -30, -10},
                               {18, -10, 50}, {23, -20, -50}, {26, -41, 25}, {31, -50, -25}};
    for (const auto& p : listed) {
        SCOPED_TRACE(p[0]);
        EXPECT_EQ(t[static_cast<int>(p[0])].Lat, p[1]);
        EXPECT_EQ(t[static_cast<int>(p[0])].Lon, p[2]);
    }
    // The level is expected on all 100 points, those after the last part's point 32 included.
    for (int i = 1; i <= 100; ++i) EXPECT_EQ(t[i].Level, 5);
    EXPECT_EQ(t[33].Lat, 0);
    EXPECT_EQ(t[100].Lon, 0);
    const int first[] = {1, 17, 21, 25, 29}, last[] = {16, 20, 24, 28, 32};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(s.Parts[k].FirstPoint, first[k - 1]);
        EXPECT_EQ(s.Parts[k].LastPoint, last[k - 1]);
        // The bounds span -180 to 360, which covers longitudes from -180 to 180 as well as
        // date-line ones such as 190.
        EXPECT_EQ(s.Parts[k].MinLon, -180);
        EXPECT_EQ(s.Parts[k].MaxLon, 360);
    }
}

TEST(PlaneSymbol, HeadingNinetyPointsTheNoseEastAndTheRightWingSouth) {
    testing::TrackingRig r;
    PlaneSymbol& s = r.tracking.Symbol();
    MapDrawContext ctx = r.renderer.Context(r.pane);
    DrawPlaneSymbol(ctx, s, 10, 45, 90, false, true);
    // One template unit in scale units: nose to tail is 100 units and 6 mm. The same a serves
    // latitude and longitude.
    const double a = MmToScaleUnits(r.pane, 6) / 100.0;
    // Nose (forward 50): east of the centre at its latitude.
    EXPECT_NEAR(s.Points[1].Lon, 10 + 50 * a, 1e-4);
    EXPECT_NEAR(s.Points[1].Lat, 45, 1e-4);
    // Right wing tip (forward -10, right 50): south.
    EXPECT_NEAR(s.Points[18].Lat, 45 - 50 * a, 1e-4);
    // The tip lies 10 units behind the centre, and behind is west at heading 90.
    EXPECT_NEAR(s.Points[18].Lon, 10 - 10 * a, 1e-4);
    // Heading 0: nose north.
    DrawPlaneSymbol(ctx, s, 10, 45, 0, true, true);
    EXPECT_NEAR(s.Points[1].Lat, 45 + 50 * a, 1e-4);
    EXPECT_NEAR(s.Points[18].Lon, 10 + 50 * a, 1e-4);
    // Drawn as five filled XOR polygons, the pen back to copy afterwards.
    const auto polygons = r.pane.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 15u);  // draw; erase + draw
    for (const auto& p : polygons) {
        EXPECT_EQ(p.mode, DrawMode::XorPen);
        EXPECT_EQ(p.fill, r.state.Style.Fixed.PlaneFillColor);
    }
    EXPECT_EQ(r.pane.GetDrawMode(), DrawMode::CopyPen);
}

TEST(PlaneSymbol, DrawingTwiceInXorRestoresEveryPixel) {
    testing::EnsureQtApplication();
    testing::TrackingRig r;
    ImageCanvas pane(300, 200);
    pane.SetScale(0, 50, 20, 35);
    pane.SetAutoRedraw(true);
    pane.SetBackColor(MakeColour(192, 255, 255));
    pane.Cls();
    // A line in another colour under the symbol makes a wrong erase visible that would pass on a
    // plain background.
    pane.SetForeColor(MakeColour(90, 20, 200));
    pane.Line(0, 50, 20, 35);  // something under the symbol
    pane.SetAutoRedraw(false);
    // copy() takes pixels of its own, so later drawing on the pane cannot change the reference.
    const QImage before = pane.ScreenImage().copy();
    MapDrawContext ctx = r.renderer.Context(pane);
    for (float heading : {0.0f, 37.0f, 90.0f, 271.5f}) {
        SCOPED_TRACE(heading);
        DrawPlaneSymbol(ctx, r.tracking.Symbol(), 10, 42.5f, heading, false, true);
        // Without this check a symbol that draws nothing would pass the comparison after the
        // erase.
        EXPECT_NE(pane.ScreenImage(), before);
        DrawPlaneSymbol(ctx, r.tracking.Symbol(), 10, 42.5f, heading, true, false);
        EXPECT_EQ(pane.ScreenImage(), before);
    }
}

}  // namespace
}  // namespace vp
