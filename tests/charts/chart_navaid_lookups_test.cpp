// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_lookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/chart_navaid_builders.h"
#include "core/geo/geodesy.h"
#include "core/records/runway_ends.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

// Builds a record with just a name and a position, longitude first; the other fields keep their
// defaults. The tests put an empty record in front of these because index 0 of the table is not a
// real entry.
IntersectionRecord Isc(const char* name, float lon, float lat) {
    IntersectionRecord r;
    r.Name = name;
    r.Lon = lon;
    r.Lat = lat;
    return r;
}

TEST(ChartNavaids, IntersectionLookedUpInItsOwnCell) {
    // Records sorted by cell: ALPHA (cell 0) comes before BRAVO (cell 1).
    const IntersectionSet set = BuildIntersectionSet(
        {IntersectionRecord{}, Isc("BRAVO", 9.6f, 45), Isc("ALPHA", 9.4f, 45)});
    // The builder may reorder its input, so the test looks up where ALPHA went. The two real
    // records occupy indices 1 and 2, which add up to 3, so BRAVO has the other one.
    const int32_t alpha = set.Records[1].Name == "ALPHA" ? 1 : 2;
    const int32_t bravo = 3 - alpha;
    EXPECT_EQ(set.Grid.At(0, 4).First, alpha);
    EXPECT_EQ(set.Grid.At(1, 4).First, bravo);
    EXPECT_EQ(FindIntersectionNear(set, "BRAVO", 9.6f, 45), bravo);
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4f, 45), alpha);
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4f, 45.0019f), 0);  // 211 m north
    // Names are compared with case, so the right position does not help here.
    EXPECT_EQ(FindIntersectionNear(set, "alpha", 9.4f, 45), 0);
    // This point is about 167 m north and 118 m east of ALPHA, some 204 m in a straight line, and
    // still matches, whereas 211 m due north did not.
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4015f, 45.0015f), alpha);
}

TEST(ChartNavaids, TwoOfTheSameNameGiveTheFirstInItsCell) {
    const IntersectionSet set = BuildIntersectionSet(
        {IntersectionRecord{}, Isc("TWIN", 8.0f, 47), Isc("TWIN", 8.0f, 47.00135f)});  // 150 m
    // The query lies about 78 m from the first TWIN and 72 m from the second. Both are near
    // enough, and the result is the first in the cell rather than the nearest.
    EXPECT_EQ(FindIntersectionNear(set, "TWIN", 8.0f, 47.0007f), 1);
}

TEST(ChartNavaids, IntersectionEastOfTheDateLineInDateLineMode) {
    const IntersectionSet set =
        BuildIntersectionSet({IntersectionRecord{}, Isc("WEST", -170.5f, 10)});
    // Longitude 189.5 is the same meridian as -170.5 (189.5 - 360), so a plain difference of the
    // two would be 360° and miss the record. Both the grid search and the scan have to allow for
    // that.
    EXPECT_EQ(FindIntersectionNear(set, "WEST", 189.5f, 10), 1);
    EXPECT_EQ(FindIntersectionNearByScan(set, "WEST", 189.5f, 10), 1);
}

TEST(ChartNavaids, GridSearchFindsWhatTheScanFinds) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const IntersectionSet& set = w.World.Intersections;
    // Each record is searched for at its own position and must return its own index. This holds
    // only while the fixture has no two intersections of the same name close together, since the
    // search would then return the earlier one for both. Index 0 is skipped, and UpperBound is the
    // last valid index.
    for (int32_t i = 1; i <= set.Records.UpperBound(); ++i) {
        const IntersectionRecord& r = set.Records[i];
        EXPECT_EQ(FindIntersectionNear(set, r.Name, r.Lon, r.Lat), i) << r.Name;
        EXPECT_EQ(FindIntersectionNearByScan(set, r.Name, r.Lon, r.Lat), i) << r.Name;
    }
}

TEST(ChartNavaids, EqualChartNavaidNeedsKindPositionIdentAndName) {
    Table1<ChartNavaid> list;
    ChartNavaid n;
    n.Kind = kNavVorDme;
    n.Lon = 8.5f;
    n.Lat = 47.25f;
    n.Ident = "KLO";
    n.Name = "Kloten";
    list.push_back(n);
    // A second identical entry shows that the search returns the first match.
    list.push_back(n);
    EXPECT_EQ(FindChartNavaid(n, list), 1);
    // The unary plus turns each lambda into a plain function pointer; without it the elements
    // would have different types and the braced list could not be deduced. Every change starts
    // from a fresh copy, so exactly one field differs. The longitude step of 1e-5° is under a
    // metre here, so the position has to be equal, not merely close.
    for (auto change :
         {+[](ChartNavaid& x) { x.Kind = kNavVor; }, +[](ChartNavaid& x) { x.Lon += 1e-5f; },
          +[](ChartNavaid& x) { x.Ident = "klo"; }, +[](ChartNavaid& x) { x.Name = "KLOTEN"; }}) {
        ChartNavaid other = n;
        change(other);
        EXPECT_EQ(FindChartNavaid(other, list), 0);
    }
}

TEST(ChartNavaids, RunwayAndReciprocalEndNamedFromTheirOwnEnd) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w, 10);
    Table1<RunwayRecord> runways;
    RunwayRecord r;
    r.Lon = 8.55;
    r.Lat = 47.46;
    r.Heading = 90;
    r.Designator = {"09", "27"};
    runways.push_back(r);
    // The opposite end is appended after the existing record, so it has index 2 with heading 270
    // and swapped designators.
    AddReciprocalRunways(runways);
    ASSERT_EQ(runways.UpperBound(), 2);
    ChartNavaid a, b;
    NavaidFromRunway(a, runways[1], w.Env());
    NavaidFromRunway(b, runways[2], w.Env());
    EXPECT_EQ(a.Name, "09/27");
    EXPECT_EQ(b.Name, "27/09");
    EXPECT_EQ(a.Ident, "LSZH");
    // Normalizing keeps the check independent of which course is larger.
    EXPECT_NEAR(Normalize360(b.Course - a.Course), 180, 1e-3);
    EXPECT_NEAR(a.Course, 100, 0.01);
}

TEST(ChartNavaids, IlsOfARunwayAmongTheChartNavaids) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w, 10);
    const ChartEnv env = w.Env();
    const RunwayRecord& r14 = w.Scenery.RunwayTable[chartfix::kRunwayLszh14];
    Table1<ChartNavaid> navaids;
    ChartNavaid vor, ils;
    NavaidFromVor(vor, w.Scenery.VorTable[chartfix::kVorKlo]);
    // The builder adds the grid's variation of 10 to the course, so the search below needs the
    // same environment to compare it with the runway.
    NavaidFromIls(ils, w.Scenery.IlsTable[chartfix::kIlsIkl], env);
    navaids.push_back(vor);
    navaids.push_back(ils);
    ChartNavaid found;
    // The result is an index into the chart's navaids; the VOR at index 1 is there to be passed
    // over.
    EXPECT_EQ(FindRunwayIls(navaids, r14, found, env), 2);
    EXPECT_EQ(found.Ident, "IKL");
    // Runway 32, the other end: not served by IKL.
    ChartNavaid none;
    none.Ident = "unchanged";
    // On failure the result is 0 and the output navaid stays untouched, so a caller must test the
    // index before using it.
    EXPECT_EQ(FindRunwayIls(navaids, ReverseRunway(r14), none, env), 0);
    EXPECT_EQ(none.Ident, "unchanged");
}

TEST(ChartNavaids, DatabaseIlsOfARunwayInsideTheRectangle) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const RunwayRecord& r14 = w.Scenery.RunwayTable[chartfix::kRunwayLszh14];
    Table1<IlsRecord> records;
    // The rectangle order is west, south, east, north, unlike an airport's box, which has north
    // second.
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, r14, records, {8, 47, 9, 48}), 1);
    ASSERT_EQ(records.UpperBound(), 1);
    EXPECT_EQ(records[1].Ident, "IKL");
    // The table still holds IKL from the call above; a failed search has to empty it. Failure is
    // reported as -1 here, not as 0 as in FindRunwayIls.
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, r14, records, {9, 47, 10, 48}), -1);
    EXPECT_EQ(records.UpperBound(), 0);
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, w.Scenery.RunwayTable[chartfix::kRunwayLszh16],
                               records, {8, 47, 9, 48}),
              -1);
}

TEST(ChartNavaids, MarkersOnTheCourseFarthestFirst) {
    Table1<MarkerRecord> table;
    const float course = 140;
    // The markers are stored in the order 6, 1, 3 NM so that the farthest-first result cannot come
    // from table order. They lie on the reverse of the course, 140 + 180 = 320, where an aircraft
    // flying the approach would pass them.
    for (auto [nm, kind] : {std::pair{6.0, 6}, {1.0, 4}, {3.0, 5}}) {
        GeoPoint p;
        RhumbDestination(p, 8.5, 47.5, nm * 1852, course + 180);
        MarkerRecord m;
        m.Lon = p.Lon;
        m.Lat = p.Lat;
        m.Kind = static_cast<int16_t>(kind);
        table.push_back(m);
    }
    MarkerRecord off;  // 20° off the course line
    GeoPoint p;
    RhumbDestination(p, 8.5, 47.5, 4 * 1852, course + 200);
    off.Lon = p.Lon;
    off.Lat = p.Lat;
    table.push_back(off);
    Table1<MarkerRecord> markers;
    // Entries left in the output table must not survive: the call has to shrink it to the three
    // that match.
    markers.resize(5);
    CollectMarkersOnCourse(8.5f, 47.5f, course, markers, table, {8, 47, 9, 48});
    ASSERT_EQ(markers.UpperBound(), 3);
    EXPECT_EQ(markers[1].Kind, 6);
    EXPECT_EQ(markers[2].Kind, 5);
    EXPECT_EQ(markers[3].Kind, 4);
    CollectMarkersOnCourse(8.5f, 47.5f, course, markers, table, {9, 47, 10, 48});
    EXPECT_EQ(markers.UpperBound(), 0);
}

// Two parallel runways 500 m apart, heading 250 (true), and a crossing one; both ends of each.
struct ParallelRunways {
    static constexpr float kHeading = 250;
    static constexpr double kApart = 500;  // metres between the centre lines
    Table1<RunwayRecord> ends;
    Table1<MarkerRecord> table;

    ParallelRunways() {
        ends.push_back(Strip("25C", 8.5, 47.5, kHeading));
        // Heading 250 less 90 is 160, which is to the left when looking along the runway, hence
        // the L.
        const GeoPoint c2 = Offset({8.5, 47.5}, kApart, kHeading - 90);
        ends.push_back(Strip("25L", c2.Lon, c2.Lat, kHeading));
        const GeoPoint c3 = Offset({8.5, 47.5}, 3000, kHeading);
        ends.push_back(Strip("36", c3.Lon, c3.Lat, 0));
        // The opposite ends are appended behind the three strips. Ends 1 to 3 therefore keep the
        // order above and 4 is the reverse of 25C; the tests address the ends by these numbers.
        AddReciprocalRunways(ends);
    }
    static RunwayRecord Strip(const char* name, double lon, double lat, float heading) {
        RunwayRecord r;
        r.Lon = lon;
        r.Lat = lat;
        r.Heading = heading;
        r.Length = 12000;
        r.Designator = {name, ""};
        return r;
    }
    // The course may lie outside 0 to 360, since it is normalized here: the approach side of
    // heading 250 is passed as 430 and becomes 70.
    static GeoPoint Offset(GeoPoint from, double metres, float course) {
        GeoPoint p;
        RhumbDestination(p, from.Lon, from.Lat, metres, Normalize360(course));
        return p;
    }
    // A marker nm out on the approach to runway end `end`, `side` metres to the left of its
    // centre line (looking along the approach).
    void Marker(int32_t end, double nm, double side, int16_t kind, const char* name) {
        const RunwayRecord& r = ends[static_cast<size_t>(end)];
        const GeoPoint on = Offset({static_cast<float>(r.Lon), static_cast<float>(r.Lat)},
                                   nm * 1852, r.Heading + 180);
        // A negative side lands to the right of the centre line.
        const GeoPoint at = Offset(on, side, r.Heading - 90);
        MarkerRecord m;
        m.Lon = at.Lon;
        m.Lat = at.Lat;
        m.Kind = kind;
        m.Name = name;
        table.push_back(m);
    }
    std::vector<std::string> Collected(int32_t end) const {
        Table1<MarkerRecord> markers;
        // All the ends are passed along with the chosen one, because a marker's fate also depends
        // on the other runways' lines. The rectangle is wide enough to contain every marker of
        // these tests, so it excludes none.
        CollectRunwayMarkers(ends[static_cast<size_t>(end)], ends, markers, table, {7, 46, 10, 49});
        std::vector<std::string> names;
        for (int32_t i = 1; i <= markers.UpperBound(); ++i)
            names.push_back(markers[static_cast<size_t>(i)].Name);
        return names;
    }
};

TEST(ChartNavaids, EachRunwayEndTakesOnlyTheMarkersOfItsOwnCentreLine) {
    ParallelRunways w;
    // End 1 is 25C, end 2 25L (500 m to its left), end 3 runway 36, end 4 07C.
    w.Marker(1, 7.4, 0, 6, "OM-C");
    // At 7.4 NM (about 13705 m) an offset of 500 m is only some 2.1°, so the angle alone cannot
    // tell the two parallels apart.
    w.Marker(2, 7.4, 0, 6, "OM-L");     // 500 m off 25C's line: within 5 degrees of its course
    w.Marker(1, 7.5, 200, 6, "OM-C2");  // a second outer marker, further off 25C's line
    w.Marker(1, 0.6, -20, 5, "MM-C");
    w.Marker(2, 0.6, 10, 5, "MM-L");
    w.Marker(1, 12, -1500, 4, "FAR");  // within 5 degrees of 25C's course, 1500 m off its line
    w.Marker(3, 4, 0, 6, "OM-36");     // on the crossing runway's approach
    // Of the two outer markers the one on the line wins over the one 200 m beside it, and the
    // result lists the outer marker before the middle one.
    EXPECT_EQ(w.Collected(1), (std::vector<std::string>{"OM-C", "MM-C"}));
    EXPECT_EQ(w.Collected(2), (std::vector<std::string>{"OM-L", "MM-L"}));
    EXPECT_EQ(w.Collected(3), (std::vector<std::string>{"OM-36"}));
    EXPECT_TRUE(w.Collected(4).empty());  // 07C: its approaches come from the other side
}

// What decides is the difference between the two distances. With 300 m against 200 m the nearer
// runway alone gets the marker; with 270 m against 230 m the gap of 40 m is small enough for both
// to use it.
TEST(ChartNavaids, AMarkerBetweenTwoParallelRunwaysGoesToTheNearerLineOrServesBoth) {
    {
        ParallelRunways w;
        w.Marker(1, 7.4, 300, 6, "OM");  // 300 m off 25C, 200 m off 25L
        EXPECT_TRUE(w.Collected(1).empty());
        EXPECT_EQ(w.Collected(2), (std::vector<std::string>{"OM"}));
    }
    {
        ParallelRunways w;
        w.Marker(1, 7.4, 270, 6, "OM");  // 270 m off 25C, 230 m off 25L: shared
        EXPECT_EQ(w.Collected(1), (std::vector<std::string>{"OM"}));
        EXPECT_EQ(w.Collected(2), (std::vector<std::string>{"OM"}));
    }
}

TEST(ChartNavaids, DistanceToTheApproachLineOfARunwayEnd) {
    ParallelRunways w;
    const RunwayRecord& r = w.ends[1];
    struct Case {
        double along;  // metres out on the approach; negative: beyond the centre
        double side;
        double want;
    };
    // On the approach side the result is the unsigned offset from the line, however far out.
    // Beyond the centre it becomes the straight distance to the centre: 3000 m past and 4000 m
    // aside gives 5000 m.
    for (const Case& c : {Case{5000, 300, 300}, Case{5000, -300, 300}, Case{20000, 0, 0},
                          Case{-4000, 0, 4000}, Case{-3000, 4000, 5000}}) {
        const GeoPoint on =
            ParallelRunways::Offset({static_cast<float>(r.Lon), static_cast<float>(r.Lat)},
                                    std::fabs(c.along), c.along >= 0 ? r.Heading + 180 : r.Heading);
        const GeoPoint at = ParallelRunways::Offset(on, c.side, r.Heading - 90);
        // Positions pass through float degrees, which step by about 0.4 m in latitude here, so the
        // distances cannot be exact.
        EXPECT_NEAR(DistanceToApproachLine(r, at.Lon, at.Lat), c.want, 2)
            << c.along << " " << c.side;
    }
}

}  // namespace
}  // namespace vp
