// SPDX-License-Identifier: GPL-3.0-or-later
// Ground surfaces and buildings kept at airports, surfaces turned into lines, and repeated
// radio aids of an added area.
#include <gtest/gtest.h>

#include <vector>

#include "scenery/merge/navaid_dedup.h"
#include "scenery/merge/surface_merge.h"

namespace vp {
namespace {

// Inner margin for a widened side of size w degrees, written out from the widening rule:
// the scan widened the box by 0.4 w' + 600 m per side, so w = 1.8 w' + 1200 m.
double InnerMarginFor(double w) {
    // 0.0107981 is 1200 m in degrees at 111130.56 m to the degree, for longitudes as well as
    // latitudes. A side of 0.1 gives an original of 0.0495566 and so a margin of 0.0252217.
    const double original = (w - 0.01079811033069213) / 1.8;
    return (w - original) / 2;
}

// One airport plus the input and output tables of a merge. Row 0 of a Table1 is unused, so records
// and points are numbered from 1. Add fills the scan side, Merge runs once over all of it, and the
// results are read from master, rivers and roads.
struct SurfaceScene {
    Table1<AirportRecord> airports;
    Table1<AirportBox> inner;
    Table1<SurfaceRecord> scan;
    Table1<SurfacePoint> points;
    Table1<SurfaceRecord> master;
    Table1<SurfacePoint> masterPoints;
    Table1<PolylineHeader> rivers, roads;
    Table1<PolylinePoint> riverPoints, roadPoints;

    SurfaceScene() {
        AirportRecord a;
        a.Box = {0, 0.1f, 0.1f, 0};  // West, North, East, South
        a.Lat = a.Lon = 0.05;
        // Not zero, so that a test can tell an altitude above the sea from a height above the
        // field: 120 becomes 20.
        a.Elevation = 100;
        airports.push_back(a);
        // Has to follow the push_back, since the inner boxes are built from the airports present
        // and row i of one table belongs to row i of the other.
        BuildInnerAirportBoxes(airports, inner);
    }
    void Add(std::vector<SurfacePoint> pts, float altitude, int32_t color = 1, int16_t kind = 5) {
        SurfaceRecord s;
        // Taken before the points go in, so it names the first of them: after one square of four
        // points the next surface starts at 5.
        s.FirstPoint = points.Count() + 1;
        s.PointCount = static_cast<int32_t>(pts.size());
        double lon = 0, lat = 0;
        for (const auto& p : pts) {
            points.push_back(p);
            lon += p.Lon;
            lat += p.Lat;
        }
        // The centre is the mean of the corners, which needs at least one point. Square(0.04,
        // 0.04, 0.01) gives 0.045 for both.
        s.CentreLon = static_cast<float>(lon / pts.size());
        s.CentreLat = static_cast<float>(lat / pts.size());
        s.Altitude = altitude;
        s.Color = color;
        s.Kind = kind;
        scan.push_back(s);
    }
    void Merge(bool restrict) {
        SurfaceMergeOptions o;
        o.RestrictToAirports = restrict;
        MergeGroundSurfaces(master, masterPoints, scan, points, rivers, riverPoints, roads,
                            roadPoints, airports, inner, o, nullptr);
    }
};

// Corners run from the south-west by way of the south-east. The first is not repeated at the end,
// so a square counts four points.
std::vector<SurfacePoint> Square(float lon, float lat, float size) {
    return {{lon, lat}, {lon + size, lat}, {lon + size, lat + size}, {lon, lat + size}};
}

TEST(MergeSurface, InnerBoxUndoesTheWidening) {
    const AirportBox box{0, 0.1f, 0.1f, 0};
    const double a = InnerMarginFor(0.1);
    ViewRect r;
    GetInnerAirportBox(r, box);
    // With a margin of 0.02522 the inner box runs from 0.02522 to 0.07478 both ways.
    EXPECT_NEAR(r.X1, a, 1e-6);
    EXPECT_NEAR(r.Y1, a, 1e-6);
    EXPECT_NEAR(r.X2, 0.1 - a, 1e-6);
    EXPECT_NEAR(r.Y2, 0.1 - a, 1e-6);
}

// A table large enough to be shared out among threads: every airport gets its own inner box,
// in its place.
TEST(MergeSurface, InnerBoxesOfALargeTableInTheirPlaces) {
    Table1<AirportRecord> airports;
    for (int i = 1; i <= 10007; ++i) {
        AirportRecord a;
        // Heights run from 0.02 to 0.116. They stay above 0.0108, the fixed part of the widening,
        // below which the original size would come out negative.
        const float size = 0.02f + 0.001f * static_cast<float>(i % 97);
        const float lon = static_cast<float>(i % 360) - 180, lat = static_cast<float>(i % 170) - 85;
        // The box is twice as wide as high, so a mix-up of the two margins shows.
        a.Box = {lon, lat + size, lon + 2 * size, lat};
        airports.push_back(a);
    }
    Table1<AirportBox> inner;
    BuildInnerAirportBoxes(airports, inner);
    ASSERT_EQ(inner.size(), airports.size());
    for (size_t i = 1; i < airports.size(); ++i) {
        const AirportBox& box = airports[i].Box;
        const double a = InnerMarginFor(2 * (box.North - box.South));
        const double b = InnerMarginFor(box.North - box.South);
        // The tolerance allows for float longitudes, whose steps near 180 degrees are about
        // 1.5e-5.
        ASSERT_NEAR(inner[i].West, box.West + a, 1e-5) << i;
        ASSERT_NEAR(inner[i].East, box.East - a, 1e-5) << i;
        ASSERT_NEAR(inner[i].North, box.North - b, 1e-5) << i;
        ASSERT_NEAR(inner[i].South, box.South + b, 1e-5) << i;
    }
}

struct LeaveCase {
    const char* name;
    std::vector<SurfacePoint> points;
    bool leaves;
};

TEST(MergeSurface, SurfaceLeavesAirportCases) {
    const AirportBox box{0, 0.1f, 0.1f, 0};
    const AirportBox inner = InnerAirportBox(box);
    // The inner box runs from 0.0252 to 0.0748. The small square, 0.02 to 0.024, lies past its
    // west and south edges and still stays, while the strip from 0.01 to 0.09 passes both the west
    // and the east edge and leaves.
    const LeaveCase cases[] = {
        {"inside the inner box", Square(0.04f, 0.04f, 0.01f), false},
        {"one point out of the widened box",
         {{0.05f, 0.05f}, {0.105f, 0.05f}, {0.05f, 0.06f}},
         true},
        {"small, beyond two sides near a corner", Square(0.02f, 0.02f, 0.004f), false},
        {"long strip across west and east",
         {{0.01f, 0.02f}, {0.09f, 0.02f}, {0.09f, 0.03f}, {0.01f, 0.03f}},
         true},
        {"beyond three sides", {{0.01f, 0.01f}, {0.09f, 0.01f}, {0.09f, 0.09f}}, true},
        {"no points", {}, false},
    };
    for (const auto& c : cases) {
        Table1<SurfacePoint> pts;
        pts.insert(pts.end(), c.points.begin(), c.points.end());
        // The case without points passes first point 1 with a count of 0 on a table that has no
        // such row.
        EXPECT_EQ(SurfaceLeavesAirport(pts, 1, static_cast<int32_t>(c.points.size()), box, inner),
                  c.leaves)
            << c.name;
    }
}

TEST(MergeSurface, SurfaceOutOfTheBoxIsDroppedAndRoadColouredOneBecomesRoad) {
    SurfaceScene s;
    // All three surfaces reach 0.2 east, past the box edge at 0.1, so none is kept. The first and
    // third share their corners, so colour alone decides between road and river.
    s.Add({{0.05f, 0.05f}, {0.2f, 0.05f}, {0.2f, 0.06f}, {0.05f, 0.06f}}, 120, 27003);
    s.Add({{0.05f, 0.05f}, {0.2f, 0.05f}, {0.2f, 0.06f}}, 120, 27003);  // three points: no road
    s.Add({{0.05f, 0.05f}, {0.2f, 0.05f}, {0.2f, 0.06f}, {0.05f, 0.06f}}, 120, 0x0E);
    s.Merge(true);
    EXPECT_EQ(s.master.Count(), 0);
    ASSERT_EQ(s.roads.Count(), 1);
    EXPECT_EQ(s.roads[1].FirstPoint, 1);
    EXPECT_EQ(s.roads[1].LastPoint, 4);
    // The road keeps its full length and is not clipped to the airport's box.
    EXPECT_FLOAT_EQ(s.roads[1].MaxLon, 0.2f);
    EXPECT_EQ(s.roadPoints[2].Level, 5);
    EXPECT_EQ(s.rivers.Count(), 1);
}

TEST(MergeSurface, AltitudesOfKeptSurfaces) {
    SurfaceScene s;
    s.Add(Square(0.04f, 0.04f, 0.01f), 120);
    // Altitudes below -100000 hold a height above ground: -100015 stands for 15, and the airport's
    // elevation is not taken off.
    s.Add(Square(0.04f, 0.04f, 0.01f), -(100000.0f + 15));
    s.Merge(true);
    ASSERT_EQ(s.master.Count(), 2);
    EXPECT_FLOAT_EQ(s.master[1].Altitude, 20);
    EXPECT_FLOAT_EQ(s.master[2].Altitude, 15);
    EXPECT_EQ(s.master[2].FirstPoint, 5);
    EXPECT_FLOAT_EQ(s.master[2].MaxLat, 0.05f);
    EXPECT_EQ(s.masterPoints.Count(), 8);
}

TEST(MergeSurface, WithoutRestrictHeightCodesKeepTheirMeaningAndNothingIsDoubled) {
    SurfaceScene s;
    // At 5 east, 5 north, far from the only airport, these would be dropped under the restriction.
    // Here -100015 still gives 15, and -120 just loses its sign.
    s.Add(Square(5, 5, 0.01f), -(100000.0f + 15), 27003);
    s.Add(Square(5, 5, 0.01f), -120, 27003);
    s.Merge(false);
    ASSERT_EQ(s.master.Count(), 2);
    EXPECT_FLOAT_EQ(s.master[1].Altitude, 15);
    EXPECT_FLOAT_EQ(s.master[2].Altitude, 120);
    // The road colour makes no line here, because the surfaces themselves are kept.
    EXPECT_EQ(s.roads.Count(), 0);
}

TEST(MergeSurface, BuildingsOutsideAirportsAreDropped) {
    Table1<AirportRecord> airports;
    AirportRecord a;
    a.Box = {0, 0.1f, 0.1f, 0};
    airports.push_back(a);
    Table1<BuildingRecord> scan, master;
    scan.push_back({0.05f, 0.05f, {}, 4});  // Lat, Lon
    // Latitude 0.5 is north of the box edge at 0.1. The corner counts 4 and 8 only serve to tell
    // which building stayed.
    scan.push_back({0.5f, 0.05f, {}, 8});
    KeepAirportBuildings(master, scan, airports, nullptr);
    ASSERT_EQ(master.Count(), 1);
    EXPECT_FLOAT_EQ(master[1].Corners, 4);
}

TEST(MergeSurface, AppendLinesShiftsPointIndices) {
    Table1<PolylineHeader> lines, scanLines;
    Table1<PolylinePoint> points, scanPoints;
    // Row 0 counts in the size, so 11 rows are ten points, and the 4 below are three points. The
    // line's 1 to 3 thus shifts by ten to 11 to 13.
    points.resize(11);  // ten points already there
    PolylineHeader h;
    h.FirstPoint = 1;
    h.LastPoint = 3;
    scanLines.push_back(h);
    scanPoints.resize(4);
    AppendLines(lines, scanLines, points, scanPoints, nullptr);
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[1].FirstPoint, 11);
    EXPECT_EQ(lines[1].LastPoint, 13);
    EXPECT_EQ(points.Count(), 13);
}

TEST(MergeNavaid, NdbOfAddedAreaRepeatingLoadedOneIsDropped) {
    Table1<NdbRecord> t;
    NdbRecord old;
    old.Lat = 50;
    old.Lon = 8;
    old.Ident = "ABC";
    t.push_back(old);
    NdbRecord same = old;
    // A tenth of a degree, about 11 km, still counts as the same beacon, and idents are compared
    // without regard to case.
    same.Lat = 50.1f;
    same.Ident = "abc";
    NdbRecord other = same;
    other.Ident = "ABD";
    t.push_back(same);
    t.push_back(other);
    // The 1 sets row 1 apart as loaded before; rows 2 and 3 are the added ones.
    RemoveDuplicateNdbs(t, 1);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t[2].Ident, "ABD");
}

TEST(MergeNavaid, MarkersFiftyMetresApartLeaveTheOldOne) {
    Table1<MarkerRecord> t;
    MarkerRecord a;
    a.Lat = 50;
    a.Lon = 8;
    a.Kind = 5;
    a.Name = "old";
    t.push_back(a);
    MarkerRecord b = a;
    // 50 m is about 0.00045 degrees of latitude. The differing name does not save the new marker,
    // but a differing kind does.
    b.Lat = static_cast<float>(50 + 50 / 111130.55555555556);
    b.Name = "new";
    MarkerRecord c = b;
    c.Kind = 6;
    c.Name = "other kind";
    t.push_back(b);
    t.push_back(c);
    RemoveDuplicateMarkers(t, 1);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t[1].Name, "old");
    EXPECT_EQ(t[2].Name, "other kind");
}

}  // namespace
}  // namespace vp
