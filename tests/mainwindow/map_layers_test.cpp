// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/text/text_formats.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"
#include "map_test_rig.h"
#include "tools/mapfixtures/map_fixtures.h"

namespace vp {
namespace {

// One line of the given point ranks along 45 N from 0 E to 10 E.
void OneRankedLine(Table1<PolylineHeader>& lines, Table1<PolylinePoint>& points,
                   const std::vector<int>& ranks) {
    PolylineHeader h;
    // Points are numbered from 1 and appended, so the header takes the number after the current
    // last one before the loop and the last one after it. Points already in the table keep their
    // numbers.
    h.FirstPoint = points.UpperBound() + 1;
    for (size_t k = 0; k < ranks.size(); ++k) {
        PolylinePoint p;
        // Spreads the points evenly over 0 to 10 E: six ranks give 0, 2, 4, 6, 8 and 10. At least
        // two ranks are needed, since the divisor is their number less one.
        p.Lon = 10.0f * k / (ranks.size() - 1);
        p.Lat = 45;
        p.Level = ranks[k];
        points.push_back(p);
    }
    h.LastPoint = points.UpperBound();
    // The drawing decides by this box whether a line is in view, so a test that moves the points
    // afterwards has to adjust the box as well.
    h.MinLon = 0, h.MaxLon = 10, h.MinLat = 45, h.MaxLat = 45;
    lines.push_back(h);
}

TEST(MapShapes, PointRankByZoom) {
    struct Case {
        double zoom;
        size_t points;  // of ranks 0, 1, 2, 3, 4, 5
    };
    // With ranks 0 to 5, zoom 5 keeps 4 and 5; just above 5, rank 3 joins them and zoom 15 still
    // gives three points. Zoom 50 has rank 2 as well, and anything above it rank 1. The limits 5,
    // 15 and 50 thus belong to the coarser side, and rank 0 is left out in all these cases.
    for (const Case c : {Case{5, 2}, Case{5.0001, 3}, Case{15, 3}, Case{50, 4}, Case{50.1, 5}}) {
        MapTestRig t;
        OneRankedLine(t.world.RiverMapLines, t.world.RiverMapPoints, {0, 1, 2, 3, 4, 5});
        t.SetView(-1, 50, 11, 40, c.zoom);  // the line lies inside: never clipped
        MapDrawContext ctx = t.Ctx();
        DrawShapeLayer(ctx, 1, 0, t.world.RiverMapLines, t.world.RiverMapPoints, false, 15, true);
        const auto lines = t.canvas.FiguresOf(CanvasOp::Polyline);
        ASSERT_EQ(lines.size(), 1u) << c.zoom;
        EXPECT_EQ(lines[0].points.size(), c.points) << c.zoom;
    }
}

TEST(MapShapes, ClippedFromZoom30) {
    // The zooms lie on either side of the limit and show that 30 itself already clips.
    for (double zoom : {29.9, 30.0}) {
        MapTestRig t;
        OneRankedLine(t.world.RiverMapLines, t.world.RiverMapPoints, {4, 1, 1, 1, 4});
        // The points lie at 0, 2.5, 5, 7.5 and 10 E. Below the limit the three of rank 1 are
        // thinned out and both ends remain. From it on, the crossings at 2 E and 8 E replace the
        // ends and the three inner points stay, which makes five.
        t.SetView(2, 46, 8, 44, zoom);  // the line crosses both side edges
        MapDrawContext ctx = t.Ctx();
        DrawShapeLayer(ctx, 1, 0, t.world.RiverMapLines, t.world.RiverMapPoints, false, 15, true);
        const auto lines = t.canvas.FiguresOf(CanvasOp::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        if (zoom < 30) {
            EXPECT_EQ(lines[0].points.size(), 2u);  // thinned, ends outside the view
            // The end at 0 E lies left of a view that begins at 2 E, so its pixel is negative. It
            // being recorded like this shows that nothing was clipped.
            EXPECT_EQ(lines[0].points[0].x, std::lround(t.Px(0)));
        } else {
            // Clipped: every vertex inside or on the view, the interior points kept.
            EXPECT_EQ(lines[0].points.size(), 5u);
            for (const auto& p : lines[0].points) {
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, MapTestRig::kW);
            }
        }
    }
}

TEST(MapShapes, ShapesOutsideAndBrokenLinesAreSkipped) {
    MapTestRig t;
    OneRankedLine(t.world.RiverMapLines, t.world.RiverMapPoints, {4, 4});
    // A copy of the good line, so the wrong point range is the one thing that can keep it from
    // being drawn.
    PolylineHeader broken = t.world.RiverMapLines[1];
    broken.LastPoint = 99;  // beyond the point table
    t.world.RiverMapLines.push_back(broken);
    PolylineHeader far = t.world.RiverMapLines[1];
    // Only the box is moved south; the points it refers to are still at 45 N. The line must
    // therefore be dropped on account of its box, without a look at its points.
    far.MinLat = far.MaxLat = -45;
    t.world.RiverMapLines.push_back(far);
    t.SetView(-1, 50, 11, 40, 1);
    MapDrawContext ctx = t.Ctx();
    DrawShapeLayer(ctx, 1, 0, t.world.RiverMapLines, t.world.RiverMapPoints, false, 15, true);
    EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Polyline).size(), 1u);
}

TEST(MapShapes, PaperFillIsWhiteWithoutTheColourOption) {
    struct Case {
        bool printer, preview, colourOption;
        Colour want;
    };
    const Colour fill = MakeColour(10, 20, 30), white = MakeColour(255, 255, 255);
    // The given fill is used on the screen, and on paper when the colour option is on. A printer
    // or an open print preview without that option gets white; for the preview the canvas itself
    // is still a screen.
    for (const Case c : {Case{false, false, false, fill}, Case{true, false, false, white},
                         Case{true, false, true, fill}, Case{false, true, false, white}}) {
        MapTestRig t;
        RecordingCanvas paper(1000, 800, c.printer ? 2.4 : 15, c.printer);
        paper.SetScale(-1, 50, 11, 40);
        t.style.PrintPreviewShown = c.preview;
        t.style.PrintColourFill = c.colourOption;
        OneRankedLine(t.world.LakeLines, t.world.LakePoints, {4, 4, 4});
        // Raising the middle point turns the flat line into a triangle, and the box has to grow
        // with it.
        t.world.LakePoints[2].Lat = 47;
        t.world.LakeLines[1].MaxLat = 47;
        // The context is built by hand because the drawing goes to the local paper canvas and not
        // to the rig's own.
        MapDrawContext ctx(paper, t.view, t.style, t.scenery, t.world, t.buffers, t.hooks);
        DrawShapeLayer(ctx, 1, fill, t.world.LakeLines, t.world.LakePoints, true, 15, true);
        const auto polys = paper.FiguresOf(CanvasOp::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].fill, c.want);
        // The layer has to set the fill style back to transparent, or shapes drawn after it would
        // be filled too.
        EXPECT_EQ(paper.GetFillStyle(), FillStyle::Transparent);
    }
}

TEST(MapShapes, OnePointLeftAfterThinningIsNoFigure) {
    struct Case {
        const char* name;
        std::vector<int> ranks;
        double span;  // degrees the shape spans east of 0 E
        bool fill;
        size_t points;  // of the one figure drawn, 0 = none
    };
    // At zoom 5 only points of rank 4 and more are kept.
    const Case cases[] = {
        {"filled, one point kept", {4, 1, 1, 1}, 10, true, 0},
        {"line, one point kept", {1, 4, 1}, 10, false, 0},
        {"filled, all kept", {4, 4, 4}, 10, true, 3},
        {"filled, two kept on one pixel", {4, 1, 4}, 1e-5, true, 2},
        {"line, two kept on one pixel", {4, 4}, 1e-5, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTestRig t;
        OneRankedLine(t.world.LakeLines, t.world.LakePoints, c.ranks);
        for (int32_t k = 1; k <= t.world.LakePoints.UpperBound(); ++k) {
            // The points were laid out over 10 degrees, so this factor squeezes them into the
            // case's span. At 1e-5 degrees they all fall on one pixel of a view 12 degrees wide.
            t.world.LakePoints[k].Lon *= static_cast<float>(c.span / 10);
            // Points with odd numbers move north by a twentieth of the span, which is half a
            // degree for a span of 10, so the filled shapes are more than a line.
            t.world.LakePoints[k].Lat += static_cast<float>(c.span / 20) * (k % 2);  // an area
        }
        // The box follows the moved points.
        t.world.LakeLines[1].MaxLon = static_cast<float>(c.span);
        t.world.LakeLines[1].MaxLat = 45 + static_cast<float>(c.span / 20);
        t.SetView(-1, 50, 11, 40, 5);
        MapDrawContext ctx = t.Ctx();
        DrawShapeLayer(ctx, 1, 2, t.world.LakeLines, t.world.LakePoints, c.fill, 15, true);
        const auto polygons = t.canvas.FiguresOf(CanvasOp::Polygon);
        const auto lines = t.canvas.FiguresOf(CanvasOp::Polyline);
        // Filled shapes are expected as polygons and others as polylines; the other kind must stay
        // empty in either case.
        const auto& drawn = c.fill ? polygons : lines;
        EXPECT_EQ((c.fill ? lines : polygons).size(), 0u);
        // What counts is the number of points left, not their extent: a single point gives no
        // figure, while two points on the same pixel still give one.
        if (c.points == 0) {
            EXPECT_EQ(drawn.size(), 0u);
        } else {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].points.size(), c.points);
        }
    }
}

TEST(MapShapes, GroundSurfaceHighlightOnlyAtLevelFourWithAirportsShown) {
    struct Case {
        bool airports;
        double zoom;  // level 3 from 250, level 4 from 1000
        size_t polygons;
    };
    // Both conditions are needed: zoom 999 is still level 3, and at zoom 2000 the highlight is
    // missing while airports are switched off.
    for (const Case c : {Case{true, 2000, 1}, Case{true, 999, 0}, Case{false, 2000, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.airports << " " << c.zoom);
        MapTestRig t;
        SurfaceRecord sr;
        sr.CentreLon = 10, sr.CentreLat = 46, sr.FirstPoint = 1, sr.PointCount = 4;
        for (auto p : {SurfacePoint{9.99f, 45.99f}, SurfacePoint{10.01f, 45.99f},
                       SurfacePoint{10.01f, 46.01f}, SurfacePoint{9.99f, 46.01f}})
            t.scenery.SurfacePointTable.push_back(p);
        t.scenery.SurfaceTable.push_back(sr);
        t.style.Menu.Airports = c.airports;
        t.CentreView(10, 46, 0.2, c.zoom);
        MapDrawContext ctx = t.Ctx();
        // Confirms that the zooms of the table reach the levels the cases are about, so that an
        // empty result is not due to a wrong level.
        EXPECT_EQ(ctx.level, c.zoom >= 1000 ? 4 : 3);
        DrawGroundSurface(ctx, 1);
        const auto polygons = t.canvas.FiguresOf(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), c.polygons);
        // The four corners of the surface plus the first one again make five points.
        if (c.polygons == 1) EXPECT_EQ(polygons[0].points.size(), 5u);  // closed by the first
    }
}

TEST(MapSurfaces, WaterHiddenAndElevated) {
    MapTestRig t;
    // Adds one surface together with its points. A negative count marks the surface as hidden, but
    // its points are stored all the same, hence the abs in the loop below.
    auto addSurface = [&](float alt, int32_t count, int32_t colour) {
        SurfaceRecord s;
        s.Altitude = alt;
        // Read before the points are added, so it is the number of this surface's first point.
        s.FirstPoint = t.scenery.SurfacePointTable.UpperBound() + 1;
        s.PointCount = count;
        s.Color = colour;
        s.MinLon = 10, s.MaxLon = 10.01f, s.MinLat = 50, s.MaxLat = 50.01f;
        for (int k = 0; k < std::abs(count); ++k)
            t.scenery.SurfacePointTable.push_back(
                SurfacePoint{10.0f + 0.01f * (k % 2), 50.0f + 0.01f * (k / 2)});
        t.scenery.SurfaceTable.push_back(s);
    };
    addSurface(0, 12, 0x20E);  // water: low byte 14
    addSurface(0, -4, 3);      // hidden
    addSurface(0, 4, 3);
    addSurface(5, 4, 3);  // elevated
    // A copy of the plain flat surface, number 3, so that its point range is the one reason to
    // skip it.
    SurfaceRecord bad = t.scenery.SurfaceTable[3];
    bad.FirstPoint = 1000;  // points outside the table
    t.scenery.SurfaceTable.push_back(bad);
    t.CentreView(10, 50, 0.05, 2000);
    MapDrawContext ctx = t.Ctx();
    // Of the five surfaces the flat pass draws two, in table order: the water and the plain one.
    // The hidden one, the elevated one and the one with a bad point range are left out.
    DrawFlatSurfaces(ctx);
    auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].fill, t.style.Colors.RiverColor);
    // Water is outlined in its own fill colour, so its edge does not show.
    EXPECT_EQ(polys[0].fore, t.style.Colors.RiverColor);
    ASSERT_EQ(polys[0].points.size(), 13u);  // 12 points and the first again
    EXPECT_EQ(polys[0].points.back().x, polys[0].points.front().x);
    EXPECT_EQ(polys[0].points.back().y, polys[0].points.front().y);
    EXPECT_EQ(polys[1].fill, t.style.Colors.FlatSurfaceColor);
    // Cleared so that the second pass is counted alone; it has to draw just the surface with
    // altitude 5.
    t.canvas.ClearFigures();
    DrawElevatedSurfaces(ctx);
    polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].fill, t.style.Colors.ElevatedSurfaceColor);
}

TEST(MapBuildings, RectangleOrOctagon) {
    MapTestRig t;
    // Both buildings stand on the same spot with the same footprint. They are told apart by their
    // order in the table: polys[0] has four corners and polys[1] eight.
    for (float corners : {4.0f, 8.0f}) {
        BuildingRecord b;
        b.Lon = 10, b.Lat = 50, b.Corners = corners;
        b.Footprint = {0.001f, 0, 0, 0.001f};  // u east, w north, in degrees
        t.scenery.BuildingTable.push_back(b);
    }
    t.SetView(9.995, 50.003, 10.005, 49.997, 5000);
    MapDrawContext ctx = t.Ctx();
    DrawBuildings(ctx);
    const auto polys = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].points.size(), 4u);
    ASSERT_EQ(polys[1].points.size(), 8u);
    EXPECT_EQ(polys[1].fill, MakeColour(0, 0, 255));
    // Square footprint in map units: the octagon's sides have equal map lengths.
    const double kx = MapTestRig::kW / 0.01, ky = MapTestRig::kH / 0.006;
    std::vector<double> sides;
    for (int k = 0; k < 8; ++k) {
        // The modulo joins corner 7 to corner 0, so the closing side is measured too.
        const auto a = polys[1].points[k], b = polys[1].points[(k + 1) % 8];
        sides.push_back(std::hypot((b.x - a.x) / kx, (b.y - a.y) / ky));
    }
    // A regular octagon of width w has sides of w / (1 + sqrt 2), here about 0.000414 degrees. The
    // tolerance leaves room for rounding to whole pixels.
    for (double s : sides) EXPECT_NEAR(s, 0.001 / (1 + std::sqrt(2.0)), 0.00003);
}

TEST(MapAirports, NamesAtLevelTwoSplitAtTheSeparator) {
    MapTestRig t;
    AirportRecord a;
    a.Lon = 10, a.Lat = 50;
    a.Box = AirportBox{9.98f, 50.02f, 10.02f, 49.98f};
    // The name is split at " - " and printed as two lines, without the separator itself.
    a.Name = "Springfield - Municipal";
    t.scenery.AirportTable.push_back(a);
    // This name begins with the separator, so a split would leave an empty first line. It is
    // expected whole, blanks included, as a single text.
    a.Lon = 10.2, a.Name = " - Odd";
    a.Box = AirportBox{10.18f, 50.02f, 10.22f, 49.98f};
    t.scenery.AirportTable.push_back(a);
    t.CentreView(10.1, 50, 0.6, 150);
    MapDrawContext ctx = t.Ctx();
    DrawAirportLabels(ctx, t.scenery.AirportTable, 100);
    const auto texts = t.canvas.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Springfield");
    EXPECT_EQ(texts[1].text, "Municipal");
    // Both lines start at the same x, and it is the width of the complete name that is centred on
    // the airport, not that of either part.
    const double x = 10 - t.canvas.TextWidth("Springfield - Municipal") / 2;
    EXPECT_NEAR(texts[0].x1, x, 1e-6);
    EXPECT_NEAR(texts[1].x1, x, 1e-6);
    // The lines hang from the north edge of the airport's box, the second one text height further
    // on than the first.
    EXPECT_NEAR(texts[1].y1, 50.02f + t.canvas.TextHeight("X"), 1e-6);
    EXPECT_EQ(texts[2].text, " - Odd");
}

TEST(MapAirports, LevelFourCaption) {
    struct Case {
        int airports;
        int type;
        const char* want;
    };
    // A single airport is captioned with its code or its name, depending on the type; several in
    // view give their number instead. The code and the number come with a leading blank, the name
    // without.
    for (const Case c : {Case{1, 1, " EDDF"}, Case{1, 0, "Frankfurt"}, Case{3, 0, " 3 Airports"}}) {
        MapTestRig t;
        t.style.ShowAptNamesType = c.type;
        for (int k = 0; k < c.airports; ++k) {
            AirportRecord a;
            a.Lon = 10 + 0.001 * k, a.Lat = 50, a.Icao = "EDDF", a.Name = "Frankfurt";
            t.scenery.AirportTable.push_back(a);
        }
        t.CentreView(10, 50, 0.05, 2000);
        MapDrawContext ctx = t.Ctx();
        DrawAirportLabels(ctx, t.scenery.AirportTable, 100);
        const auto texts = t.canvas.FiguresOf(CanvasOp::Print);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.want);
        EXPECT_TRUE(texts[0].font.bold);
        EXPECT_NEAR(texts[0].x1, t.canvas.ScaleLeft(), 1e-9);
        // The bold caption must leave the canvas font as it was, because later layers print with
        // the same font.
        EXPECT_FALSE(t.canvas.Font().bold);
    }
}

// Airway labels of the small world: texts and where along their segments they sit.
struct AirwayLabelRig : MapTestRig {
    // Names need the Identifier switch and a zoom of at least 80; 100 is comfortably above it.
    AirwayLabelRig() {
        BuildSmallWorld(world);
        style.Menu.Identifier = true;
        CentreView(10, 46, 16, 100);
    }
    // Label texts drawn for one kinds mask.
    std::vector<std::string> Labels(int mask) {
        // Cleared so that a test can ask for several masks in turn and gets the texts of the last
        // call alone. The context is made for each call because a test may have changed the zoom
        // in between.
        canvas.ClearFigures();
        MapDrawContext ctx = Ctx();
        DrawAirwayIdentifiers(ctx, mask);
        return canvas.Texts();
    }
};

TEST(MapAirwayLabels, OneWayAndTwoWayGroups) {
    AirwayLabelRig t;
    auto lower = t.Labels(kAirwayLower);
    // Sorting takes the drawing order out of the comparison, as it is not what is being tested.
    std::sort(lower.begin(), lower.end());
    // A1 two-way: three segments, each labelled once; B3 one-way east: arrows.
    EXPECT_EQ(lower, (std::vector<std::string>{"A1", "A1", "A1", "B3 >", "B3 >", "B3 >"}));
    auto upper = t.Labels(kAirwayUpper);
    EXPECT_EQ(upper, (std::vector<std::string>{"UB2", "UB2"}));
    // Six lower and two upper labels: asking for both kinds at once neither loses nor repeats one.
    EXPECT_EQ(t.Labels(kAirwayLower | kAirwayUpper).size(), 8u);
}

TEST(MapAirwayLabels, NotBelowZoom80) {
    AirwayLabelRig t;
    // The two zooms show that the limit of 80 belongs to the side with labels.
    t.view.ZoomFactor = 79.9;
    EXPECT_TRUE(t.Labels(3).empty());
    t.view.ZoomFactor = 80;
    EXPECT_FALSE(t.Labels(3).empty());
}

TEST(MapAirwayLabels, LabelSitsAtItsFractionOfTheSegment) {
    AirwayLabelRig t;
    t.Labels(kAirwayUpper);
    const auto boxes = t.canvas.FiguresOf(CanvasOp::Polygon);
    ASSERT_EQ(boxes.size(), 2u);
    // UB2 runs north along 8 E in 4-degree segments; labelled from the southern end at 4/7.
    std::vector<double> lats;
    // The mean of the box's four corners is the label's centre in pixels; the line after the loop
    // converts it to a latitude.
    for (const auto& b : boxes) {
        double y = 0;
        for (const auto& p : b.points) y += p.y;
        y /= 4;
        lats.push_back(t.canvas.ScaleTop() + y * t.canvas.ScaleHeight() / MapTestRig::kH);
    }
    std::sort(lats.begin(), lats.end());
    // The segments start at 42 N and 46 N, so the labels belong at 42 + 16/7 = 44.29 and 46 + 16/7
    // = 48.29.
    EXPECT_NEAR(lats[0], 42 + 4 * 4.0 / 7, 0.05);
    EXPECT_NEAR(lats[1], 46 + 4 * 4.0 / 7, 0.05);
}

TEST(MapAirwayLabels, MixedGroupHasNoArrowAndTheLastGroupEndsTheTable) {
    MapTestRig t;
    t.style.Menu.Identifier = true;
    std::vector<IntersectionRecord> recs(1);
    for (int k = 0; k < 2; ++k) {
        IntersectionRecord r;
        r.Name = k ? "TWO" : "ONE";
        r.Lon = 10.0f + 2 * k;
        r.Lat = 46;
        recs.push_back(r);
    }
    // The blank element 0 is copied as well, which makes ONE record 1 and TWO record 2, the
    // numbers used by the segments below.
    t.world.Intersections.Records.assign(recs.begin(), recs.end());
    t.world.AirwayTable.push_back(AirwayRecord{"L1", kAirwayLower});
    t.world.AirwayTable.push_back(AirwayRecord{"L2", kAirwayLower});
    // Only intersection 1's group, ending the table: one one-way and one two-way airway.
    t.world.AirwaySegmentTable.push_back(AirwaySegment{1, 2, -1, 1, 0});
    // The third field is 0 for a two-way airway and -1 for the one-way airway above; the fourth is
    // the airway's number in AirwayTable, here L2.
    t.world.AirwaySegmentTable.push_back(AirwaySegment{1, 2, 0, 2, 0});
    // Each entry is the number of the first segment leaving that intersection, and a group ends
    // where the next one begins. Intersection 1 therefore has segments 1 and 2.
    t.world.AirwayIndexTable.push_back(1);
    t.world.AirwayIndexTable.push_back(3);  // nothing leaves intersection 2
    t.CentreView(11, 46, 4, 100);
    MapDrawContext ctx = t.Ctx();
    // Both segments join the same two intersections, so they share one label with the names
    // separated by a slash. An arrow would be wrong for the two-way airway in it. The second call
    // has an empty group that starts past the end of the table and must print nothing.
    DrawAirwaySegmentLabels(ctx, 1, kAirwayLower, GetPixelScale(t.canvas));
    DrawAirwaySegmentLabels(ctx, 2, kAirwayLower, GetPixelScale(t.canvas));
    EXPECT_EQ(t.canvas.Texts(), std::vector<std::string>{"L1/L2"});
}

TEST(MapIntersections, SymbolsAndNamesByLevel) {
    struct Case {
        double zoom;
        size_t squares, names, fixSymbols;
    };
    // The small world has 12 intersections in view. The lowest zoom draws squares alone, the next
    // adds names, and at 150 the symbol hook takes the place of the squares.
    for (const Case c : {Case{10, 12, 0, 0}, Case{60, 12, 12, 0}, Case{150, 0, 12, 12}}) {
        MapTestRig t;
        BuildSmallWorld(t.world);
        t.style.Menu.Identifier = true;
        size_t fixes = 0;
        // The hook counts its calls and draws nothing, so the polylines counted below are the
        // squares.
        t.hooks.DrawFixSymbol = [&](Canvas&, float, float, const PixelScale&, float, float, int,
                                    const std::string&, Colour, const ViewRect&) { ++fixes; };
        t.CentreView(10, 46, 16, c.zoom);
        MapDrawContext ctx = t.Ctx();
        DrawIntersections(ctx, t.world.Intersections, true, true);
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Polyline).size(), c.squares) << c.zoom;
        EXPECT_EQ(t.canvas.Texts().size(), c.names) << c.zoom;
        EXPECT_EQ(fixes, c.fixSymbols) << c.zoom;
    }
}

TEST(MapIntersections, AtNavaidsOnlyWhenAsked) {
    for (bool atNavaids : {false, true}) {
        MapTestRig t;
        BuildSmallWorld(t.world);
        t.CentreView(10, 46, 16, 10);
        MapDrawContext ctx = t.Ctx();
        DrawIntersections(ctx, t.world.Intersections, atNavaids, true);
        size_t plain = 0;
        // The expected number is counted from the world's own records: kinds up to 3 are the plain
        // ones, and the others appear only when intersections at navaids are asked for.
        for (int32_t i = 1; i <= t.world.Intersections.Records.UpperBound(); ++i)
            plain += t.world.Intersections.Records[i].Kind <= 3;
        EXPECT_EQ(t.canvas.FiguresOf(CanvasOp::Polyline).size(), atNavaids ? 12u : plain);
    }
}

TEST(MapGrid, MeridiansEvery30DegreesCentredUnderTheirLabels) {
    MapTestRig t;
    t.style.DegreesAndMinutes = true;
    // Half the width, 50 degrees, is over 30, so meridians come every 30 degrees. The one at -180
    // lies outside the view and the world bound, so the first is at -150.
    t.SetView(-179.95, 60, -79.95, 0, 2);  // 100 degrees wide, left edge on the world bound
    MapDrawContext ctx = t.Ctx();
    DrawLatLonGrid(ctx);
    std::vector<double> meridians;
    // A meridian is recognised by its equal x values; parallels, recorded as lines too, fail this
    // test.
    for (const auto& l : t.canvas.FiguresOf(CanvasOp::Line))
        if (l.x1 == l.x2) meridians.push_back(l.x1);
    EXPECT_EQ(meridians, (std::vector<double>{-150, -120, -90}));
    const auto texts = t.canvas.FiguresOf(CanvasOp::Print);
    ASSERT_GE(texts.size(), 3u);
    // The degree sign is the single byte B0, so the label has five characters, the width that goes
    // with steps of whole degrees.
    EXPECT_EQ(texts[0].text, "W150\xB0");
    EXPECT_NEAR(texts[0].x1 + t.canvas.TextWidth(texts[0].text) / 2, -150, 1e-9);
    EXPECT_EQ(texts[0].y1, 60);
    EXPECT_FALSE(texts[0].font.bold);
}

TEST(MapGrid, ParallelsStartAfterTheirLabels) {
    MapTestRig t;
    // The step for parallels depends on the height divided by 1.5: 6.67 is over 5 but not over 10.
    t.SetView(0, 50, 20, 40, 10);  // 10 degrees high: steps of 5 degrees
    MapDrawContext ctx = t.Ctx();
    DrawLatLonGrid(ctx);
    std::vector<double> parallels;
    for (const auto& l : t.canvas.FiguresOf(CanvasOp::Line))
        if (l.y1 == l.y2) {
            parallels.push_back(l.y1);
            // The view begins at longitude 0, so the line's start equals the width of the label
            // with its trailing blank. The line thus begins behind the text and does not run
            // through it.
            EXPECT_NEAR(l.x1, t.canvas.TextWidth("N45\xB0 "), 1e-9);
            EXPECT_EQ(l.x2, 20);
        }
    EXPECT_EQ(parallels, (std::vector<double>{50, 45, 40}));  // the bottom edge included
}

// The lines of a grid of that step in lo..hi (degrees), as whole multiples of the step: the
// witness for the grid drawn, counted from the bounds alone.
std::vector<double> Multiples(double step, double lo, double hi) {
    std::vector<double> out;
    // The first multiple is found by rounding up: for a step of 30 and a lower bound of -179.95 it
    // is -5, so -150. Multiplying k by the step each time keeps rounding errors from adding up, as
    // they would with repeated addition.
    for (auto k = static_cast<long>(std::ceil(lo / step)); k * step <= hi; ++k)
        out.push_back(k * step);
    return out;
}

// Where the surface reaches past the world's bounds (a printed page continues the map around
// its frame), the grid still lies on whole multiples of its step inside the bounds, each line
// labelled with the latitude or longitude it is drawn at; the screen's view inside them follows
// the same rule.
TEST(MapGrid, LinesOnWholeStepsInsideTheWorldEachLabelledWithItsOwnPlace) {
    struct Case {
        const char* name;
        double west, north, east, south;
    };
    const Case cases[] = {
        {"the world on the screen", -179.95, 85, 179.95, -85},
        {"the world on paper, the page past every bound", -230, 120, 230, -120},
        {"the world on paper, widened north and south", -179.95, 130, 179.95, -130},
        {"closer, past the north bound", 0, 95, 30, 75},
        {"closer, past the east bound", 170, 60, 200, 40},
        {"closer, inside the bounds", 4.3, 50.3, 16.3, 44.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapTestRig t;
        t.SetView(c.west, c.north, c.east, c.south, 2);
        MapDrawContext ctx = t.Ctx();
        DrawLatLonGrid(ctx);
        const MapWorldBounds& wb = t.view.WorldBounds;
        // The steps follow from the whole surface, including what lies outside the world: half its
        // width and its height divided by 1.5. The last case, 12 by 6 degrees, gives 6 and 4, so
        // meridians every 5 degrees and parallels every 2.
        const GridStep lon = ChooseGridStep(static_cast<float>((c.east - c.west) / 2));
        const GridStep lat = ChooseGridStep(static_cast<float>((c.north - c.south) / 1.5));
        // The lines are limited to what the view and the world have in common, so the bound that
        // lies further in decides on each side.
        std::vector<double> meridians =
            Multiples(lon.Step, std::max(c.west, wb.West), std::min(c.east, wb.East));
        std::vector<double> parallels =
            Multiples(lat.Step, std::max(c.south, wb.South), std::min(c.north, wb.North));
        // The order matters below, where both lines and labels are compared position by position.
        std::reverse(parallels.begin(), parallels.end());  // drawn from the north down
        std::vector<std::string> labels;
        // All meridians are labelled before the parallels. A latitude label is one character
        // shorter because its degrees have two digits and not three.
        for (double x : meridians)
            labels.push_back(LeftChars(FormatLon(x, 0, t.style.DegreesAndMinutes), lon.LabelWidth));
        for (double y : parallels)
            labels.push_back(
                LeftChars(FormatLat(y, 0, t.style.DegreesAndMinutes), lat.LabelWidth - 1));

        std::vector<double> drawnMeridians, drawnParallels;
        // Vertical lines are kept by their x and the others by their y, so each list holds the one
        // coordinate that places the line.
        for (const auto& l : t.canvas.FiguresOf(CanvasOp::Line))
            (l.x1 == l.x2 ? drawnMeridians : drawnParallels).push_back(l.x1 == l.x2 ? l.x1 : l.y1);
        // The numbers must agree before the lists are compared by index; otherwise the loop could
        // read past the end of the drawn ones.
        ASSERT_EQ(drawnMeridians.size(), meridians.size());
        for (size_t i = 0; i < meridians.size(); ++i)
            EXPECT_NEAR(drawnMeridians[i], meridians[i], 1e-6) << i;
        ASSERT_EQ(drawnParallels.size(), parallels.size());
        for (size_t i = 0; i < parallels.size(); ++i)
            EXPECT_NEAR(drawnParallels[i], parallels[i], 1e-6) << i;
        EXPECT_EQ(t.canvas.Texts(), labels);
    }
}

TEST(MapGrid, NothingWhenSwitchedOff) {
    MapTestRig t;
    t.style.Menu.Grid = false;
    t.SetView(0, 50, 20, 40, 10);
    MapDrawContext ctx = t.Ctx();
    DrawLatLonGrid(ctx);
    // Looks at figures of any kind, so the labels have to be gone together with the lines.
    EXPECT_TRUE(t.canvas.Figures().empty());
}

TEST(MapCentreCross, MarksTheRequestedCentre) {
    MapTestRig t;
    t.view.MapCentreLon = 10.2, t.view.MapCentreLat = 46.1;
    t.CentreView(10, 46, 2, 100);  // the shown view was moved: the cross stays on the centre
    MapDrawContext ctx = t.Ctx();
    DrawCentreCross(ctx);
    const auto lines = t.canvas.FiguresOf(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_NEAR((lines[0].x1 + lines[0].x2) / 2, 10.2, 1e-9);
    EXPECT_NEAR(lines[0].x2 - lines[0].x1, 2 * t.Mm(), 1e-9);
    // The arm is meant to look equally long both ways. One millimetre covers fewer degrees of
    // latitude than of longitude, by the factor MapCosLat.
    EXPECT_NEAR(lines[1].y2 - lines[1].y1, 2 * t.Mm() * t.view.MapCosLat, 1e-6);
    // The cross is drawn with width 2 and must set the width back, since the next lines use the
    // same canvas.
    EXPECT_EQ(t.canvas.DrawWidth(), 1);
}

TEST(MapCoverage, FrameAndFileName) {
    RecordingCanvas c(1000, 1000, 15);
    c.SetScale(0, 10, 10, 0);
    // A colour that differs from the expected one shows that the box sets its own and does not
    // take over what was left on the canvas.
    c.SetForeColor(MakeColour(9, 9, 9));
    // The bounds are passed as south, north, west, east. The box runs from its north-west corner
    // (1, 8) to (6, 2), and the name is printed at that first corner.
    DrawCoverageBox(c, "AP1.BGL", 2, 8, 1, 6);
    const auto boxes = c.FiguresOf(CanvasOp::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].fore, 0);
    EXPECT_EQ(boxes[0].x1, 1);
    EXPECT_EQ(boxes[0].y1, 8);
    EXPECT_EQ(boxes[0].x2, 6);
    EXPECT_EQ(boxes[0].y2, 2);
    const auto texts = c.FiguresOf(CanvasOp::Print);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "AP1.BGL");
    EXPECT_EQ(texts[0].x1, 1);
    EXPECT_EQ(texts[0].y1, 8);
}

TEST(MapSurfaces, BoxTestIncludesEdges) {
    SurfaceRecord r;
    r.MinLat = 0, r.MaxLat = 1, r.MinLon = 0, r.MaxLon = 1;
    // The view is passed as north, south, east, west, so this one covers 1 to 2 both ways and
    // shares just the point (1, 1) with the box. In the last case its south edge at 1.1 lies above
    // the box.
    EXPECT_TRUE(BoxIntersectsView(r, 2, 1, 2, 1));              // corner touch
    EXPECT_TRUE(BoxIntersectsView(r, 0.6f, 0.4f, 0.6f, 0.4f));  // view inside the box
    EXPECT_FALSE(BoxIntersectsView(r, 3, 1.1f, 2, 1));
}

}  // namespace
}  // namespace vp
