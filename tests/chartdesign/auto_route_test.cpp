// SPDX-License-Identifier: GPL-3.0-or-later
// The airway auto-route search, each result held against a plain Dijkstra.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "chartdesign/airway_search.h"
#include "core/geo/geodesy.h"
#include "tools/airwayfixtures/airway_graph.h"

namespace vp {
namespace {

// Status texts and questions recorded; the clock and the answers come from the test.
class FakeRouteHost : public AutoRouteHost {
  public:
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
    // Returns the time before advancing it, so a tick of 16 gives the readings 0, 16, 32; a tick
    // of 0 freezes the clock.
    double NowSeconds() override {
        const double t = clock;
        clock += tick;
        return t;
    }
    std::vector<std::string> status, questions;
    bool answerYes = true;
    double clock = 0, tick = 0;
};

// Turns a route of n segments into its n + 1 points: the start of the first segment, then the end
// of each one. It relies on each segment beginning where the one before it ended.
std::vector<int32_t> RoutePoints(const AirwayRoute& route, const WorldData& w) {
    std::vector<int32_t> pts;
    // Routes count from 1, and an empty one has no route[1] to take the start from.
    if (route.Count() == 0) return pts;
    pts.push_back(w.AirwaySegmentTable[route[1]].FromPoint);
    for (int32_t i = 1; i <= route.Count(); ++i)
        pts.push_back(w.AirwaySegmentTable[route[i]].ToPoint);
    return pts;
}

// Gives one name per segment without joining repeats, so a change of airway along the route stays
// visible.
std::vector<std::string> RouteAirways(const AirwayRoute& route, const WorldData& w) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= route.Count(); ++i)
        names.push_back(w.AirwayTable[w.AirwaySegmentTable[route[i]].Airway].Name);
    return names;
}

// A and B 4 degrees apart along the equator; north (via N) is longer than south (via S).
struct TwoPaths {
    AirwayGraphBuilder b;
    int32_t a, n, s, z;
    TwoPaths() {
        // North takes two legs of sqrt(4 + 2.25) = 2.5 degrees, 5 in all; south takes two of
        // sqrt(4 + 0.25) = 2.06, about 4.12 in all. South therefore wins wherever both are
        // allowed.
        a = b.Point("A", 0, 0);
        n = b.Point("N", 2, 1.5f);
        s = b.Point("S", 2, -0.5f);
        z = b.Point("Z", 4, 0);
        // The longer path is lower only and the shorter one upper only, so the route mode alone
        // decides which of them a search can return.
        const int32_t lo = b.Airway("V1", kAirwayLower);
        const int32_t up = b.Airway("J2", kAirwayUpper);
        b.Segment(a, n, lo);
        b.Segment(n, z, lo);
        b.Segment(a, s, up);
        b.Segment(s, z, up);
    }
};

TEST(AutoRoute, TakesTheShorterOfTwoPathsLikeDijkstra) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    FakeRouteHost host;
    AirwaySearch search(w);
    const AirwayRoute route = search.Run(host, g.a, g.z, kRouteBoth, true);
    EXPECT_EQ(RoutePoints(route, w), (std::vector<int32_t>{g.a, g.s, g.z}));
    // Lengths are in metres, so the two may differ by one metre at most.
    EXPECT_NEAR(AirwayRouteLength(route, true, w), PlainDijkstraLength(w, g.a, g.z, 3, true), 1.0);
    // Two texts are expected: the announcement and a single solution. A second solution reported
    // on the way would break the count.
    ASSERT_EQ(host.status.size(), 2u);
    EXPECT_EQ(host.status[0], "searching Flightpath .....");
    // 0.00054 turns metres into nautical miles, and adding 0.5 before the cut rounds to the
    // nearest whole: 247.4 gives 247. The 2 in the expected text equals the number of segments, as
    // the route has three points.
    const double nm = AirwayRouteLength(route, true, w) * 0.00054;
    EXPECT_EQ(host.status[1],
              "Flighpath 1 : 2 Waypoints, " + std::to_string(int(nm + 0.5)) + " NM.");
}

TEST(AutoRoute, LowerOnlyModeLeavesTheUpperAirwaysOut) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    FakeRouteHost host;
    AirwaySearch search(w);
    EXPECT_EQ(RoutePoints(search.Run(host, g.a, g.z, kRouteLower, true), w),
              (std::vector<int32_t>{g.a, g.n, g.z}));
    // The same search object runs again in another mode, so nothing the lower run left behind may
    // affect this one.
    EXPECT_EQ(RoutePoints(search.Run(host, g.a, g.z, kRouteUpper, true), w),
              (std::vector<int32_t>{g.a, g.s, g.z}));
    // Only upper airways leave S: with lower airways it is no entry point.
    EXPECT_EQ(NearestAirwayPoint(1.1f, -0.6f, true, kRouteLower, w), g.a);
    // S is about 0.91 degrees from the position and A about 1.25, so S is the nearest as soon as
    // upper airways count.
    EXPECT_EQ(NearestAirwayPoint(1.1f, -0.6f, true, kRouteBoth, w), g.s);
}

TEST(AutoRoute, APathBeyondTheBoundIsNotFollowed) {
    // Direct 1 degree (60 NM): bound = 75 NM + 300 NM. The only path swings 4 degrees north.
    AirwayGraphBuilder b;
    const int32_t a = b.Point("A", 0, 0), far = b.Point("F", 0.5f, 4), z = b.Point("Z", 1, 0);
    const int32_t v = b.Airway("V1", kAirwayLower);
    b.Segment(a, far, v);
    b.Segment(far, z, v);
    const WorldData w = b.Build();
    FakeRouteHost host;
    AirwaySearch search(w);
    // Each leg is about 4.03 degrees long, so the path measures some 484 NM against a bound of 375
    // NM.
    EXPECT_EQ(search.Run(host, a, z, kRouteBoth, true).Count(), 0);
    EXPECT_GT(PlainDijkstraLength(w, a, z, 3, true), 0);  // there is a path, but too long
}

TEST(AutoRoute, EntryEqualsExitGivesNoRoute) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    FakeRouteHost host;
    AirwaySearch search(w);
    // An empty route is the answer here, the same as for a path beyond the bound, so the count
    // alone does not tell the two cases apart.
    EXPECT_EQ(search.Run(host, g.a, g.a, kRouteBoth, true).Count(), 0);
}

TEST(AutoRoute, NoIntersectionWithin150NmIsNoEntry) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    // 150 NM = 277777.78 m south of A, and a little less.
    EXPECT_EQ(NearestAirwayPoint(0, -2.6f, true, kRouteLower, w), 0);
    // 2.4 degrees are 144 NM and lie inside the limit, while the 2.6 degrees before are 156 NM and
    // give 0, the value for no point found.
    EXPECT_EQ(NearestAirwayPoint(0, -2.4f, true, kRouteLower, w), g.a);
}

TEST(AutoRoute, ParallelAirwaysAreSwitchedByTheMerge) {
    // A-B on V1 (stored first) and on V2; B-C only on V2: the merge keeps one airway.
    AirwayGraphBuilder b;
    const int32_t a = b.Point("A", 0, 0), m = b.Point("B", 1, 0), c = b.Point("C", 2, 0);
    const int32_t v1 = b.Airway("V1", kAirwayLower), v2 = b.Airway("V2", kAirwayLower);
    b.Segment(a, m, v1);
    b.Segment(a, m, v2);
    b.Segment(m, c, v2);
    const WorldData w = b.Build();
    FakeRouteHost host;
    AirwaySearch search(w);
    AirwayRoute route = search.Run(host, a, c, kRouteBoth, true);
    // The parallel edges are equally long, so the search has no reason to prefer V2. This result
    // is the starting point that gives the merge something to change.
    EXPECT_EQ(RouteAirways(route, w), (std::vector<std::string>{"V1", "V2"}));
    // The merge changes the route in place: the A-B segment is exchanged for its parallel on V2,
    // the airway that also carries B-C.
    MergeAirwayRuns(route, kRouteBoth, w);
    EXPECT_EQ(RouteAirways(route, w), (std::vector<std::string>{"V2", "V2"}));
    // A merge may change the airway of a leg but must leave the points flown untouched.
    EXPECT_EQ(RoutePoints(route, w), (std::vector<int32_t>{a, m, c}));
}

TEST(AutoRoute, MergeMovesOnWhenNoParallelEdgeSuits) {
    // The route's first leg is upper only while the merge runs for lower airways.
    AirwayGraphBuilder b;
    const int32_t a = b.Point("A", 0, 0), m = b.Point("B", 1, 0), c = b.Point("C", 2, 0);
    const int32_t j = b.Airway("J1", kAirwayUpper), v = b.Airway("V1", kAirwayLower);
    b.Segment(a, m, j);
    b.Segment(m, c, v);
    const WorldData w = b.Build();
    AirwayRoute route;
    // The route is put together by hand because a search for lower airways alone would not return
    // the upper leg.
    route.push_back(FindAirwayEdge(w, 0, kRouteBoth, a, m));
    route.push_back(FindAirwayEdge(w, 0, kRouteBoth, m, c));
    MergeAirwayRuns(route, kRouteLower, w);
    // The leg on J1 has no lower parallel to change to, so it stays as it is and the merge still
    // has to reach the end of the route.
    EXPECT_EQ(RouteAirways(route, w), (std::vector<std::string>{"J1", "V1"}));
}

TEST(AutoRoute, TrimmingKeepsTheBestAlignedPointsBeyond10AndWithin80Nm) {
    // From (0,0) north to (0,10). P0 lies within 10 NM, P1 45 degrees off, P2 60 NM on course,
    // P3 120 NM on course but beyond 80 NM; the same mirrored at the end.
    AirwayGraphBuilder b;
    const std::vector<std::pair<float, float>> pos = {
        {0, 0.1f}, {0.5f, 0.5f}, {0, 1}, {0, 2}, {0, 5}, {0, 8}, {0, 9}, {0.5f, 9.5f}, {0, 9.9f}};
    std::vector<int32_t> p;
    for (size_t i = 0; i < pos.size(); ++i)
        p.push_back(b.Point("P" + std::to_string(i), pos[i].first, pos[i].second));
    const int32_t v = b.Airway("V1", kAirwayLower);
    for (size_t i = 0; i + 1 < p.size(); ++i) b.Segment(p[i], p[i + 1], v);
    const WorldData w = b.Build();
    AirwayRoute route;
    // Nine points give eight segments, hence the stop at i + 1.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        route.push_back(FindAirwayEdge(w, 0, kRouteBoth, p[i], p[i + 1]));
    // The route is trimmed in place from eight segments to four. P0 is 6 NM from the start and P1
    // about 42 NM but off course, so P2 at 60 NM becomes the new first point; P6 is its
    // counterpart at the end.
    TrimRouteEnds(route, true, 0, 0, 0, 10, w);
    EXPECT_EQ(RoutePoints(route, w), (std::vector<int32_t>{p[2], p[3], p[4], p[5], p[6]}));
}

TEST(AutoRoute, NoAtTheFirstQuestionGivesNoRoute) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    FakeRouteHost host;
    host.tick = 16;  // every look at the clock is 16 s later
    host.answerYes = false;
    AirwaySearch search(w);
    // A path exists, but a No before the first solution leaves nothing to return.
    EXPECT_EQ(search.Run(host, g.a, g.z, kRouteBoth, true).Count(), 0);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "This autorouting seems to take a long time.\r\nBy now no solution has been "
              "evaluated.\r\n\r\nDo you want to continue the search for better results?");
}

TEST(AutoRoute, YesGoesOnAndTheQuestionCountsSolutions) {
    TwoPaths g;
    const WorldData w = g.b.Build();
    FakeRouteHost host;
    host.tick = 16;
    AirwaySearch search(w);
    // With the same clock as in the test before, a Yes lets the search finish with both segments
    // of the southern path.
    EXPECT_EQ(search.Run(host, g.a, g.z, kRouteBoth, true).Count(), 2);
    EXPECT_EQ(host.questions.size(), 1u);
    // 1,000,000 m times 0.00054 gives the 540 NM in the text. Zero, one and several solutions each
    // have their own wording.
    EXPECT_EQ(LongSearchQuestion(3, 1000000.0f),
              "This autorouting seems to take a long time.\r\nBy now 3 solutions have been "
              "evaluated.\r\nThe best solution is 540 NM long.\r\n\r\nDo you want to continue "
              "the search for better results?");
    EXPECT_NE(LongSearchQuestion(1, 1).find("one solution has"), std::string::npos);
}

// A random mesh of lower and upper airways with gaps; every pair against Dijkstra, both
// metrics.
TEST(AutoRoute, RandomMeshMatchesDijkstraInBothMetrics) {
    // The fixed seed repeats the same mesh from run to run, so a failure can be reproduced with
    // the same build.
    std::mt19937 rng(11);
    // Columns lie 1 degree apart and rows 0.7, so shifts of up to 0.3 either way cannot make
    // neighbours change places.
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::uniform_int_distribution<int> kind(1, 3), drop(0, 9);
    AirwayGraphBuilder b;
    constexpr int kSide = 14;
    // Point indexes row by row: x = 3, y = 2 is found at 2 * 14 + 3 = 31.
    std::vector<int32_t> id(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            id[y * kSide + x] = b.Point("M" + std::to_string(y * kSide + x), x + jitter(rng),
                                        45 + y * 0.7f + jitter(rng));
    const int32_t lo = b.Airway("V1", kAirwayLower), up = b.Airway("J1", kAirwayUpper),
                  both = b.Airway("T1", kAirwayLower | kAirwayUpper);
    const int32_t airways[] = {lo, up, both};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (const auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
                const int nx = x + dx, ny = y + dy;
                // The four directions reach each pair of neighbours once, and dy is never
                // negative, so ny needs no lower check. About two links in ten are left out to
                // make the gaps.
                if (nx < 0 || nx >= kSide || ny >= kSide || drop(rng) < 2) continue;
                b.Segment(id[y * kSide + x], id[ny * kSide + nx], airways[kind(rng) - 1], 0,
                          drop(rng) != 0);
            }
    const WorldData w = b.Build();
    // One search object serves all the runs, so state left over from an earlier run would show up
    // as a wrong route.
    AirwaySearch search(w);
    FakeRouteHost host;
    std::uniform_int_distribution<int> pick(0, kSide * kSide - 1);
    int compared = 0;
    for (int i = 0; i < 200; ++i) {
        const int32_t s = id[pick(rng)], t = id[pick(rng)];
        if (s == t) continue;
        for (const bool rhumb : {true, false})
            for (const int mode : {1, 2, 3}) {
                const double want = PlainDijkstraLength(w, s, t, mode, rhumb);
                const AirwayRoute r = search.Run(host, s, t, mode, rhumb);
                const auto& ps = w.Intersections.Records[s];
                const auto& pt = w.Intersections.Records[t];
                // The search's own limit in metres: a quarter more than the direct distance plus
                // 300 NM. For 100 km direct that is 125 + 555.6 = 680.6 km.
                const double bound =
                    RouteDistance(rhumb, ps.Lon, ps.Lat, pt.Lon, pt.Lat) * 1.25 + 555555.5556;
                // A negative length means there is no path. Lengths within 0.1 percent of the
                // bound are skipped too, since rounding could put them on either side.
                if (want < 0 || want >= bound * 0.999) continue;
                ASSERT_GT(r.Count(), 0) << s << " " << t << " " << mode;
                EXPECT_NEAR(AirwayRouteLength(r, rhumb, w) / want, 1.0, 1e-4);
                EXPECT_EQ(RoutePoints(r, w).front(), s);
                EXPECT_EQ(RoutePoints(r, w).back(), t);
                ++compared;
            }
    }
    // Up to 200 * 2 * 3 = 1200 comparisons are possible; this floor keeps the skips above from
    // emptying the test unnoticed.
    EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace vp
