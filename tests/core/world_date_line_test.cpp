// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/world/date_line.h"
#include "tests/core/world_fixtures.h"

namespace vp {
namespace {

using test::AddLine;
using test::LonsOf;
using test::Pt;

// Checks that longitudes are wrapped into a range such as -180..180 or 0..360 and that polylines
// are cut where they cross the range's ends. The polyline tests fill a point table and a header
// table with AddLine, let WrapPolylineFile change both in place, then read the result through
// LonsOf. Headers address points by index, so positions, levels and bounds are checked along with
// longitudes.
struct WrapCase {
    float x, lo, hi, expected;
};

TEST(WorldDateLine, WrapLonTable) {
    // Columns are x, lo, hi and the expected result. Both ends count as inside: 360 stays 360 in
    // 0..360, and -180 stays -180 in -180..180.
    const WrapCase cases[] = {
        {-190, -180, 180, 170}, {190, -180, 180, -170},  {-10, 0, 360, 350},
        {360, 0, 360, 360},     {180, -180, 180, 180},   {-180, -180, 180, -180},
        {0, 0, 360, 0},         {-540, -180, 180, -180},  // changed at most once each way
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WrapLon(c.x, c.lo, c.hi), c.expected) << c.x << " in " << c.lo;
}

TEST(WorldDateLine, BorderPolygonAcrossDateLineIsSplit) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // The line crosses the seam after 178 and comes back before 179. The near part therefore keeps
    // the first and last points, and the middle two move to a new line.
    AddLine(points, lines, {Pt(178, 10, 3), Pt(-179, 11, 3), Pt(-178, 12, 3), Pt(179, 13, 3)});
    WrapPolylineFile(points, lines, -180, 180);

    ASSERT_EQ(lines.UpperBound(), 2);
    EXPECT_EQ(LonsOf(points, lines[1]), (std::vector<float>{178, 180, 180, 179}));
    EXPECT_EQ(LonsOf(points, lines[2]), (std::vector<float>{-180, -179, -178, -180}));
    // The split-off line starts with a seam point naming its source line.
    EXPECT_EQ(points[lines[2].FirstPoint].Level, 1 + kSplitLineLevelBase);
    EXPECT_EQ(points[lines[2].LastPoint].Level, kSeamPointLevel);
    EXPECT_EQ(points[lines[1].LastPoint].Level, kSeamPointLevel);
    // Crossing latitudes: halfway (in longitude) along 178 -> 181 lies 2/3 of the way.
    EXPECT_NEAR(points[lines[1].FirstPoint + 1].Lat, 10 + 2.0f / 3.0f, 1e-4);
    EXPECT_NEAR(points[lines[2].FirstPoint].Lat, 10 + 2.0f / 3.0f, 1e-4);
    // Seam points of the second crossing, -178 -> 179 (moved to -181): 2/3 of the way too.
    EXPECT_NEAR(points[lines[2].LastPoint].Lat, 12 + 2.0f / 3.0f, 1e-4);
    // Bounds follow the final points; the tables hold nothing unused.
    EXPECT_FLOAT_EQ(lines[1].MinLon, 178);
    EXPECT_FLOAT_EQ(lines[1].MaxLon, 180);
    EXPECT_FLOAT_EQ(lines[2].MinLon, -180);
    EXPECT_FLOAT_EQ(lines[2].MaxLon, -178);
    EXPECT_EQ(points.UpperBound(), lines[2].LastPoint);
}

TEST(WorldDateLine, LineTouchingTheSeamIsNotSplit) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    AddLine(points, lines, {Pt(179, 0), Pt(180, 1), Pt(179, 2)});
    // A stored box wider than 180 makes the splitter look at the line.
    lines[1].MinLon = -180;
    WrapPolylineFile(points, lines, -180, 180);
    // 180 equals the upper end of the range, so no seam point is needed; the box is recomputed
    // from the points as 179..180.
    ASSERT_EQ(lines.UpperBound(), 1);
    EXPECT_EQ(LonsOf(points, lines[1]), (std::vector<float>{179, 180, 179}));
    EXPECT_FLOAT_EQ(lines[1].MinLon, 179);
    EXPECT_FLOAT_EQ(lines[1].MaxLon, 180);
}

TEST(WorldDateLine, SpanOfExactly180IsNotSplitButGetsItsWrappedBounds) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    AddLine(points, lines, {Pt(-90, 0), Pt(90, 5)});
    WrapPolylineFile(points, lines, 0, 360);
    ASSERT_EQ(lines.UpperBound(), 1);
    // -90 becomes 270 while 90 stays. The points are then exactly 180 apart, which is not enough
    // for a cut.
    EXPECT_EQ(LonsOf(points, lines[1]), (std::vector<float>{270, 90}));
    // The stored box -90..90 no longer covers the points; it must become 90..270.
    EXPECT_FLOAT_EQ(lines[1].MinLon, 90);
    EXPECT_FLOAT_EQ(lines[1].MaxLon, 270);
}

TEST(WorldDateLine, NarrowLineCrossingGreenwichIsSplitInDateLineMode) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // The box is only 4 degrees wide, but -2 becomes 358, which leaves the points 356 apart. The
    // seam lies midway, hence latitude 51.
    AddLine(points, lines, {Pt(-2, 50), Pt(2, 52)});
    WrapPolylineFile(points, lines, 0, 360);
    ASSERT_EQ(lines.UpperBound(), 2);
    EXPECT_EQ(LonsOf(points, lines[1]), (std::vector<float>{358, 360}));
    EXPECT_EQ(LonsOf(points, lines[2]), (std::vector<float>{0, 2}));
    EXPECT_NEAR(points[lines[1].LastPoint].Lat, 51, 1e-4);
}

TEST(WorldDateLine, GrowingNearSideLeavesTheNextLineIntact) {
    Table1<PolylinePoint> points;
    Table1<PolylineHeader> lines;
    // One far point: the near side gains a seam pair and outgrows its three places.
    AddLine(points, lines, {Pt(178, 0), Pt(-179, 1), Pt(179, 2)});
    AddLine(points, lines, {Pt(10, 10), Pt(11, 11)});
    WrapPolylineFile(points, lines, -180, 180);
    ASSERT_EQ(lines.UpperBound(), 3);
    EXPECT_EQ(LonsOf(points, lines[1]), (std::vector<float>{178, 180, 180, 179}));
    EXPECT_EQ(LonsOf(points, lines[2]), (std::vector<float>{10, 11}));
    EXPECT_EQ(LonsOf(points, lines[3]), (std::vector<float>{-180, -179, -180}));
}

TEST(WorldDateLine, ComputeBoundsOfEmptyLineKeepsEmptyBox) {
    Table1<PolylinePoint> points;
    PolylineHeader h;
    // A last index below the first marks a line without points. The stale MinLat must give way to
    // the inverted box, whose minimums lie above its maximums.
    h.FirstPoint = 3;
    h.LastPoint = 2;
    h.MinLat = 1;
    ComputePolylineBounds(points, h);
    EXPECT_EQ(h.MinLat, 180);
    EXPECT_EQ(h.MaxLat, -180);
    EXPECT_EQ(h.MinLon, 360);
    EXPECT_EQ(h.MaxLon, -360);
}

TEST(WorldDateLine, NavaidsWrapButAirportBoxesKeepTheirLongitudes) {
    SceneryTables t;
    NdbRecord ndb;
    ndb.Lon = -10;
    t.NdbTable.push_back(ndb);
    AirportRecord ap;
    ap.Lon = -20.25;
    ap.Box.West = -20.5f;
    t.AirportTable.push_back(ap);
    WrapNavaidLongitudes(0, 360, t);
    EXPECT_FLOAT_EQ(t.NdbTable[1].Lon, 350);
    EXPECT_DOUBLE_EQ(t.AirportTable[1].Lon, 339.75);
    EXPECT_FLOAT_EQ(t.AirportTable[1].Box.West, -20.5f);
    // Wrapping the same table back takes 360 from 350, so a change of range can be undone on the
    // stored values.
    WrapNavaidLongitudes(-180, 180, t);
    EXPECT_FLOAT_EQ(t.NdbTable[1].Lon, -10);
}

}  // namespace
}  // namespace vp
