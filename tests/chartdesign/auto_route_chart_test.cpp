// SPDX-License-Identifier: GPL-3.0-or-later
// "Build Route" on an en-route chart: airway fixes with names and minimum altitudes, the
// messages when nothing can be built, and the IFR navaids of the new fixes.
#include <gtest/gtest.h>

#include "chartdesign/airway_route.h"
#include "charts/chart_segments.h"
#include "core/charts/chart_codes.h"
#include "core/geo/geodesy.h"
#include "core/records/navaid_kinds.h"
#include "tools/airwayfixtures/airway_graph.h"

namespace vp {
namespace {

// Runs the airway route search on small worlds built in memory and checks the chart it leaves.
// RouteChart makes a leg of two fixes, LineWorld supplies the airways, and this host records
// status texts, questions, warnings and added navaids while answering from preset values.
// BuildAirwayRoute is tested for the route alone, FindRouteNavaids for the navaids of a fix, and
// RunBuildRoute for the whole command with its closing status. Airway altitudes go in as feet and
// are expected in the chart as metres: 5000 ft becomes 1524 m.
class FakeAirwayRouteHost : public AirwayRouteHost {
  public:
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
    // Each reading moves the clock on by tick before returning it. With the default 0 time stands
    // still, so no search seems long; with 16 the readings are 16, 32, 48 seconds and so on.
    double NowSeconds() override { return clock += tick; }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    int32_t AddNavaid(const ChartNavaid& navaid) override {
        added.push_back(navaid.Ident);
        // Returns the count after the push, so numbers start at 1. The navaid is only recorded
        // here and is not put into the chart.
        return static_cast<int32_t>(added.size());
    }
    std::vector<std::string> status, questions, warnings, added;
    bool answerYes = true;
    double clock = 0, tick = 0;
};

// A route leg: the first segment ends at the start fix, the second runs to the end fix.
struct RouteChart {
    Chart chart;
    int32_t leg = 0;
    RouteChart(const std::string& fromId, GeoPoint from, const std::string& toId, GeoPoint to,
               const ChartEnv& env) {
        leg = SetChartLeg(chart, 0, kLegEnRouteRoute, "WP", "Waypoint", kTrue);
        for (const auto& [id, at] : {std::pair<std::string, GeoPoint>{fromId, from}, {toId, to}}) {
            NewSegment n;
            n.Ident = id;
            n.Lon = at.Lon;
            n.Lat = at.Lat;
            // Count() is read anew each round, so the fixes are appended at positions 1 and 2.
            InsertSegment(chart, chart.Legs[leg].Segments.Count() + 1, leg, n, env);
        }
    }
    // Positions count from 1 within the leg. They lead to an index into the chart's segments,
    // which need not be in leg order after an insertion.
    const ChartSegment& At(int32_t position) const {
        return chart.Segments[chart.Legs[leg].Segments[position]];
    }
    std::vector<std::string> Idents() const {
        std::vector<std::string> ids;
        for (int32_t p = 1; p <= chart.Legs[leg].Segments.Count(); ++p)
            ids.push_back(chart.Waypoints[At(p).ToFix].Ident);
        return ids;
    }
};

// GIBSO (1,1) - ALFA - BRAVO - CHARL - ZULUU (1,5) on V10, 60 NM apart, MEA 5000 ft; a
// separate pair far east that no airway joins to them.
struct LineWorld {
    WorldData world;
    ChartEnv env;
    // env keeps a pointer to this object's own world, so a copy of a LineWorld would still point
    // into the first one. The tests create it in place and pass env by reference.
    LineWorld() {
        AirwayGraphBuilder b;
        std::vector<int32_t> p;
        for (const auto& [name, lat] : {std::pair{"GIBSO", 1.0f},
                                        {"ALFA", 2.0f},
                                        {"BRAVO", 3.0f},
                                        {"CHARL", 4.0f},
                                        {"ZULUU", 5.0f}})
            p.push_back(b.Point(name, 1, lat));
        const int32_t east1 = b.Point("EASTA", 7, 1), east2 = b.Point("EASTB", 7, 2);
        const int32_t v10 = b.Airway("V10", kAirwayLower), v20 = b.Airway("V20", kAirwayLower);
        // Five points give four airway segments.
        for (size_t i = 0; i + 1 < p.size(); ++i) b.Segment(p[i], p[i + 1], v10, 5000);
        b.Segment(east1, east2, v20, 3000);
        world = b.Build();
        env.World = &world;
    }
};

TEST(AutoRoute, BuildRouteInsertsAirwayFixesWithNamesAndMinimumAltitudes) {
    LineWorld w;
    RouteChart rc("GIBSO", {1, 1}, "ZULUU", {1, 5}, w.env);
    FakeAirwayRouteHost host;
    // The segment at position 2 runs from GIBSO to ZULUU and is the one the route replaces.
    const int32_t segment = rc.chart.Legs[rc.leg].Segments[2];
    const AirwayRouteResult r =
        BuildAirwayRoute(rc.chart, segment, rc.leg, 2, kRouteBoth, host, w.env);
    // GIBSO and ZULUU lie within 10 NM of the fixes: the route is trimmed to ALFA-CHARL.
    EXPECT_EQ(r.Edges, 2);
    // Two edges, ALFA-BRAVO and BRAVO-CHARL, bring three new fixes because both ends of the route
    // are inserted.
    EXPECT_EQ(r.Inserted, 3);
    EXPECT_TRUE(host.warnings.empty());
    EXPECT_EQ(rc.Idents(), (std::vector<std::string>{"GIBSO", "ALFA", "BRAVO", "CHARL", "ZULUU"}));
    // Starts at 2 because the first segment only ends at the start fix. Position 5 is the leg's
    // old segment to ZULUU: it must take the airway too, since both CHARL and ZULUU stand on V10.
    for (int32_t p = 2; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(rc.At(p).Airway, "V10");
        EXPECT_NEAR(rc.At(p).MinAltitude, 1524, 0.01);
    }
    const ChartWaypoint& alfa = rc.chart.Waypoints[rc.At(2).ToFix];
    EXPECT_NEAR(alfa.Altitude, 1524, 0.01);
    EXPECT_NEAR(alfa.MinAltitude, 1524, 0.01);
    EXPECT_EQ(alfa.AltitudeType, kAltitudeAtOrAbove);
    EXPECT_EQ(alfa.Name, "AutoRoute");
    EXPECT_EQ(alfa.NameSetByUser, kTrue);
}

// Metres from each fix of the leg to the next.
std::vector<float> LegLengths(const RouteChart& rc) {
    // Starts with the second fix, so a leg with fewer than two fixes gives an empty list.
    std::vector<float> out;
    for (int32_t p = 2; p <= rc.chart.Legs[rc.leg].Segments.Count(); ++p) {
        const ChartWaypoint& a = rc.chart.Waypoints[rc.At(p - 1).ToFix];
        const ChartWaypoint& b = rc.chart.Waypoints[rc.At(p).ToFix];
        out.push_back(RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat));
    }
    return out;
}

TEST(AutoRoute, FixesStandingOnTheAirwayJoinTheRouteAlongItWithoutCopies) {
    LineWorld w;
    // Take "only the start on it": FROM stands on ALFA, so ALFA is not inserted again and the
    // route starts with BRAVO. TO lies 0.4 degrees, about 24 NM, north of ZULUU, beyond the 10 NM
    // limit, so ZULUU stays. The last leg leaves the airway, and V10 is expected on positions 2 to
    // 4 only. With FROM and TO on the two ends of one airway leg nothing is inserted, and the
    // existing segment just takes the airway.
    struct Case {
        const char* what;
        GeoPoint from, to;
        std::vector<std::string> idents;
        int32_t edges, inserted;
        int32_t firstOnV10, lastOnV10;  // leg positions that follow the airway
    };
    // Fixes named otherwise than the points they stand on; the route's ends within 10 NM of
    // a fix are trimmed as usual.
    const Case cases[] = {
        {"both fixes on the airway",
         {1, 1},
         {1, 5},
         {"FROM", "ALFA", "BRAVO", "CHARL", "TO"},
         2,
         3,
         2,
         5},
        {"only the start on it",
         {1, 2},
         {1.05f, 5.4f},
         {"FROM", "BRAVO", "CHARL", "ZULUU", "TO"},
         2,
         3,
         2,
         4},
        {"only the end on it",
         {1.05f, 0.6f},
         {1, 4},
         {"FROM", "GIBSO", "ALFA", "BRAVO", "TO"},
         2,
         3,
         3,
         5},
        {"the two ends of one airway leg", {1, 2}, {1, 3}, {"FROM", "TO"}, 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteChart rc("FROM", c.from, "TO", c.to, w.env);
        FakeAirwayRouteHost host;
        const AirwayRouteResult r = BuildAirwayRoute(rc.chart, rc.chart.Legs[rc.leg].Segments[2],
                                                     rc.leg, 2, kRouteBoth, host, w.env);
        EXPECT_EQ(r.Edges, c.edges);
        EXPECT_EQ(r.Inserted, c.inserted);
        EXPECT_EQ(rc.Idents(), c.idents);
        // A fix inserted on top of another would give a length near 0. The real neighbours here
        // are at least about 24 NM apart, so 1000 m separates the two clearly.
        for (const float d : LegLengths(rc)) EXPECT_GT(d, 1000);
        for (int32_t p = c.firstOnV10; p <= c.lastOnV10; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(rc.At(p).Airway, "V10");
            EXPECT_NEAR(rc.At(p).MinAltitude, 1524, 0.01);
        }
    }
}

TEST(AutoRoute, BuildingAgainFromAFixOfTheRouteAddsNoDuplicate) {
    LineWorld w;
    RouteChart rc("GIBSO", {1, 1}, "ZULUU", {1, 5}, w.env);
    FakeAirwayRouteHost host;
    BuildAirwayRoute(rc.chart, rc.chart.Legs[rc.leg].Segments[2], rc.leg, 2, kRouteBoth, host,
                     w.env);
    const std::vector<std::string> route = rc.Idents();
    ASSERT_EQ(route, (std::vector<std::string>{"GIBSO", "ALFA", "BRAVO", "CHARL", "ZULUU"}));
    // The leg ALFA - BRAVO made direct, then built again from ALFA.
    const int32_t segment = rc.chart.Legs[rc.leg].Segments[3];
    rc.chart.Segments[segment].Airway.clear();
    rc.chart.Segments[segment].MinAltitude = 0;
    const AirwayRouteResult r =
        BuildAirwayRoute(rc.chart, segment, rc.leg, 3, kRouteBoth, host, w.env);
    // ALFA and BRAVO are already the ends of the one edge found, so nothing is inserted and the
    // cleared airway and altitude are written back to the same segment.
    EXPECT_EQ(r.Edges, 1);
    EXPECT_EQ(r.Inserted, 0);
    EXPECT_EQ(rc.Idents(), route);
    EXPECT_EQ(rc.At(3).Airway, "V10");
    EXPECT_NEAR(rc.At(3).MinAltitude, 1524, 0.01);
    EXPECT_TRUE(host.warnings.empty());
}

TEST(AutoRoute, NoEntryOrNoRouteLeavesTheChartAsItWas) {
    LineWorld w;
    struct Case {
        GeoPoint to;
        int32_t edges;
        std::string warning;
    };
    // The two failures differ in Edges. (1,12) is 7 degrees north of the last airway point, so
    // there is no exit at all and the result is -1. (7,2) is EASTB, a valid exit, but no airway
    // joins V20 to V10, so the search runs and finds 0 edges.
    for (const Case& c :
         {Case{{1, 12}, -1, "AutoRoute: Cannot find a proper Airway Entry or Exit !"},
          Case{{7, 2}, 0, "Could not find a proper Route !\r\nNo new Segments added."}}) {
        RouteChart rc("GIBSO", {1, 1}, "END", c.to, w.env);
        const Chart before = rc.chart;
        FakeAirwayRouteHost host;
        const AirwayRouteResult r = BuildAirwayRoute(rc.chart, rc.chart.Legs[rc.leg].Segments[2],
                                                     rc.leg, 2, kRouteBoth, host, w.env);
        EXPECT_EQ(r.Edges, c.edges);
        EXPECT_EQ(r.Inserted, 0);
        EXPECT_EQ(host.warnings, std::vector<std::string>{c.warning});
        // Whole tables are compared, so a fix or segment added and left unused by a failed search
        // would show up too.
        EXPECT_EQ(rc.chart.Waypoints, before.Waypoints);
        EXPECT_EQ(rc.chart.Segments, before.Segments);
    }
}

// Every search ends with "Autoroute finished !": one that inserted a route, one that found
// none (after its warning) and one on a leg that already is one airway segment, which inserts
// nothing and must not leave the search's progress text behind.
TEST(AutoRoute, BuildRouteReportsFinishedAfterEverySearch) {
    LineWorld w;
    struct Case {
        const char* from;
        GeoPoint at;
        GeoPoint to;
        size_t fixesAfter;
        size_t warnings;
    };
    // The expected counts: 2 fixes plus 3 inserted make 5; the pair in the east cannot be reached,
    // so 2 fixes and one warning; ALFA to (1,3) is one airway segment already, so 2 fixes and no
    // warning.
    for (const Case& c : {Case{"GIBSO", {1, 1}, {1, 5}, 5, 0}, Case{"GIBSO", {1, 1}, {7, 2}, 2, 1},
                          Case{"ALFA", {1, 2}, {1, 3}, 2, 0}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + std::to_string(c.to.Lon) + " " +
                     std::to_string(c.to.Lat));
        RouteChart rc(c.from, c.at, "END", c.to, w.env);
        // A VOR beside the end fix: after a search that inserted nothing the user's end fix
        // must stay put.
        rc.chart.Navaids.push_back({});
        rc.chart.Navaids[1].Kind = kNavVor;
        rc.chart.Navaids[1].Ident = "VOR";
        // 0.001 degrees is about 0.06 NM, near enough for a navaid search to move a fix onto the
        // station, as the first case of the navaid test below shows.
        rc.chart.Navaids[1].Lon = c.to.Lon + 0.001f;
        rc.chart.Navaids[1].Lat = c.to.Lat;
        rc.chart.Navaids[1].Range = 185200;
        FakeAirwayRouteHost host;
        RunBuildRoute(rc.chart, rc.leg, 2, kRouteBoth, {}, host, w.env);
        EXPECT_EQ(rc.Idents().size(), c.fixesAfter);
        EXPECT_EQ(host.warnings.size(), c.warnings);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(host.status.empty());
        EXPECT_EQ(host.status.back(), "Autoroute finished !");
        const ChartWaypoint& end =
            rc.chart.Waypoints[rc.At(rc.chart.Legs[rc.leg].Segments.Count()).ToFix];
        EXPECT_FLOAT_EQ(end.Lon, c.to.Lon);
        // Slot 0 still being empty shows that the VOR was not assigned to the end fix either,
        // besides not moving it.
        EXPECT_EQ(rc.At(rc.chart.Legs[rc.leg].Segments.Count()).Navaid[0], 0);
    }
}

ChartNavaid Station(const std::string& id, int32_t kind, float lon, float lat, float rangeNm) {
    ChartNavaid n;
    n.Ident = id;
    n.Kind = kind;
    n.Lon = lon;
    n.Lat = lat;
    // Ranges are given in nautical miles and stored in metres: 100 becomes 185200.
    n.Range = rangeNm * 1852;
    // The comparisons joined by || form the whole condition of the ?:. A VOR or NDB gives a
    // bearing only, a DME or TACAN a distance only, and a VOR/DME both.
    n.HasBearing = kind == kNavVor || kind == kNavVorDme || kind == kNavNdb ? kTrue : kFalse;
    n.HasDme = kind == kNavVorDme || kind == kNavDmeTacan ? kTrue : kFalse;
    return n;
}

// One fix at (3,3) reached from (3,2), course north, given its navaids from the stations.
struct NavaidCase {
    const char* name;
    std::vector<ChartNavaid> stations;
    // The idents in the order the host must receive them, which need not be the order of the
    // stations.
    std::vector<std::string> added;
    // Index 0 belongs to the segment's first navaid slot and index 1 to the second.
    std::array<int16_t, 2> radialLocked, distLocked;
    bool movedOntoFirst;
};

TEST(AutoRoute, RouteFixesGetTheirIfrNavaids) {
    // In the first case the VOR is listed second but taken first, the fix moves onto it and both
    // distances are locked. A VOR/DME on the course line gives bearing and distance by itself, so
    // the cross VOR is left out. With a plain VOR the distance comes from a DME on the line or,
    // failing that, a second bearing from XVR due east, which crosses the northerly course at a
    // right angle.
    const std::vector<NavaidCase> cases = {
        {"VOR and NDB within 300 m",
         {Station("NDB", kNavNdb, 3, 3.001f, 25), Station("VOR", kNavVor, 3.001f, 3, 100)},
         {"VOR", "NDB"},
         {kFalse, kFalse},
         {kTrue, kTrue},
         true},
        {"VOR/DME on the line",
         {Station("VDM", kNavVorDme, 3, 3.5f, 100), Station("XVR", kNavVor, 3.5f, 3, 100)},
         {"VDM"},
         {kTrue, kFalse},
         {kTrue, kFalse},
         false},
        {"VOR with a DME on the line",
         {Station("VOR", kNavVor, 3, 3.5f, 100), Station("DME", kNavDmeTacan, 3, 2.5f, 100),
          Station("XVR", kNavVor, 3.5f, 3, 100)},
         {"VOR", "DME"},
         {kTrue, kFalse},
         {kFalse, kTrue},
         false},
        {"VOR with a cross bearing",
         {Station("VOR", kNavVor, 3, 3.5f, 100), Station("XVR", kNavVor, 3.5f, 3, 100)},
         {"VOR", "XVR"},
         {kTrue, kTrue},
         {kFalse, kFalse},
         false},
    };
    WorldData world;
    ChartEnv env;
    env.World = &world;
    for (const NavaidCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The leg runs due north along longitude 3, so the stations at (3,3.5) and (3,2.5) lie on
        // its line, ahead of and behind the fix.
        RouteChart rc("FROM", {3, 2}, "FIX", {3, 3}, env);
        Table1<ChartNavaid> candidates;
        for (const auto& s : c.stations) candidates.push_back(s);
        FakeAirwayRouteHost host;
        FindRouteNavaids(rc.chart, rc.leg, 2, 1, candidates, host, world);
        EXPECT_EQ(host.added, c.added);
        const ChartSegment& seg = rc.At(2);
        EXPECT_EQ(seg.RadialLocked, c.radialLocked);
        EXPECT_EQ(seg.DistLocked, c.distLocked);
        const ChartWaypoint& fix = rc.chart.Waypoints[seg.ToFix];
        if (c.movedOntoFirst) {
            // The VOR of the first case stands at longitude 3.001. The other cases must leave the
            // fix exactly at (3,3).
            EXPECT_FLOAT_EQ(fix.Lon, 3.001f);
        } else {
            EXPECT_FLOAT_EQ(fix.Lon, 3);
            EXPECT_FLOAT_EQ(fix.Lat, 3);
        }
        EXPECT_EQ(host.status.back(), "Waypoint 2 : FIX");
    }
}

TEST(AutoRoute, NavaidSearchStopsAtNoAndNamesTheCountry) {
    AirwayGraphBuilder b;
    // ALFA is 0.1 degrees, about 6 NM, from the fix and carries country number 1, which leads to
    // the Switzerland row added below. That is how the question gets its place name.
    const int32_t a = b.Point("ALFA", 3, 2.9f, 1), z = b.Point("ZULU", 3, 4);
    b.Segment(a, z, b.Airway("V1", kAirwayLower));
    WorldData world = b.Build();
    world.CountryTable.push_back({"LS", "Switzerland"});
    ChartEnv env;
    env.World = &world;
    RouteChart rc("FROM", {3, 2}, "FIX", {3, 3}, env);
    Table1<ChartNavaid> candidates;
    candidates.push_back(Station("VOR", kNavVor, 3.001f, 3, 100));
    FakeAirwayRouteHost host;
    // Each clock reading is now 16 seconds later, enough for the search to count as long before
    // its first fix is done.
    host.tick = 16;
    host.answerYes = false;
    FindRouteNavaids(rc.chart, rc.leg, 2, 1, candidates, host, world);
    // The VOR is within reach and would otherwise be added, so an empty list shows that No ends
    // the search before the first fix is handled.
    EXPECT_TRUE(host.added.empty());
    // Exactly one question: after No it is not asked again. Fatal because the next line reads
    // entry 0.
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "Finding Navaids seems to take a long time.\r\nBy now no waypoint has been "
              "handled.\r\n\r\nWe are somewhere over Switzerland.\r\n\r\nDo you want to continue "
              "with the search for IFR-Navaids ?");
}

}  // namespace
}  // namespace vp
