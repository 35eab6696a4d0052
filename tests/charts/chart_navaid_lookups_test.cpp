// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_navaid_lookups.h"

#include <gtest/gtest.h>

#include "charts/chart_navaid_builders.h"
#include "core/geo/geodesy.h"
#include "core/records/runway_ends.h"
#include "tools/chartfixtures/chart_fixtures.h"
#include "tools/worlddata/world_writers.h"

namespace vp {
namespace {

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
    const int32_t alpha = set.Records[1].Name == "ALPHA" ? 1 : 2;
    const int32_t bravo = 3 - alpha;
    EXPECT_EQ(set.Grid.At(0, 4).First, alpha);
    EXPECT_EQ(set.Grid.At(1, 4).First, bravo);
    EXPECT_EQ(FindIntersectionNear(set, "BRAVO", 9.6f, 45), bravo);
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4f, 45), alpha);
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4f, 45.0019f), 0);  // 211 m north
    EXPECT_EQ(FindIntersectionNear(set, "alpha", 9.4f, 45), 0);
    EXPECT_EQ(FindIntersectionNear(set, "ALPHA", 9.4015f, 45.0015f), alpha);
}

TEST(ChartNavaids, TwoOfTheSameNameGiveTheFirstInItsCell) {
    const IntersectionSet set = BuildIntersectionSet(
        {IntersectionRecord{}, Isc("TWIN", 8.0f, 47), Isc("TWIN", 8.0f, 47.00135f)});  // 150 m
    EXPECT_EQ(FindIntersectionNear(set, "TWIN", 8.0f, 47.0007f), 1);
}

TEST(ChartNavaids, IntersectionEastOfTheDateLineInDateLineMode) {
    const IntersectionSet set =
        BuildIntersectionSet({IntersectionRecord{}, Isc("WEST", -170.5f, 10)});
    EXPECT_EQ(FindIntersectionNear(set, "WEST", 189.5f, 10), 1);
    EXPECT_EQ(FindIntersectionNearByScan(set, "WEST", 189.5f, 10), 1);
}

TEST(ChartNavaids, GridSearchFindsWhatTheScanFinds) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const IntersectionSet& set = w.World.Intersections;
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
    list.push_back(n);
    EXPECT_EQ(FindChartNavaid(n, list), 1);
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
    AddReciprocalRunways(runways);
    ASSERT_EQ(runways.UpperBound(), 2);
    ChartNavaid a, b;
    NavaidFromRunway(a, runways[1], w.Env());
    NavaidFromRunway(b, runways[2], w.Env());
    EXPECT_EQ(a.Name, "09/27");
    EXPECT_EQ(b.Name, "27/09");
    EXPECT_EQ(a.Ident, "LSZH");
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
    NavaidFromIls(ils, w.Scenery.IlsTable[chartfix::kIlsIkl], env);
    navaids.push_back(vor);
    navaids.push_back(ils);
    ChartNavaid found;
    EXPECT_EQ(FindRunwayIls(navaids, r14, found, env), 2);
    EXPECT_EQ(found.Ident, "IKL");
    // Runway 32, the other end: not served by IKL.
    ChartNavaid none;
    none.Ident = "unchanged";
    EXPECT_EQ(FindRunwayIls(navaids, ReverseRunway(r14), none, env), 0);
    EXPECT_EQ(none.Ident, "unchanged");
}

TEST(ChartNavaids, DatabaseIlsOfARunwayInsideTheRectangle) {
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    const RunwayRecord& r14 = w.Scenery.RunwayTable[chartfix::kRunwayLszh14];
    Table1<IlsRecord> records;
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, r14, records, {8, 47, 9, 48}), 1);
    ASSERT_EQ(records.UpperBound(), 1);
    EXPECT_EQ(records[1].Ident, "IKL");
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, r14, records, {9, 47, 10, 48}), -1);
    EXPECT_EQ(records.UpperBound(), 0);
    EXPECT_EQ(FindIlsForRunway(w.Scenery.IlsTable, w.Scenery.RunwayTable[chartfix::kRunwayLszh16],
                               records, {8, 47, 9, 48}),
              -1);
}

TEST(ChartNavaids, MarkersOnTheCourseFarthestFirst) {
    Table1<MarkerRecord> table;
    const float course = 140;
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
    markers.resize(5);
    CollectMarkersOnCourse(8.5f, 47.5f, course, markers, table, {8, 47, 9, 48});
    ASSERT_EQ(markers.UpperBound(), 3);
    EXPECT_EQ(markers[1].Kind, 6);
    EXPECT_EQ(markers[2].Kind, 5);
    EXPECT_EQ(markers[3].Kind, 4);
    CollectMarkersOnCourse(8.5f, 47.5f, course, markers, table, {9, 47, 10, 48});
    EXPECT_EQ(markers.UpperBound(), 0);
}

}  // namespace
}  // namespace vp
