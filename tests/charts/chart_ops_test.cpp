// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_charts.h"
#include "charts/chart_geometry.h"
#include "charts/chart_leg_links.h"
#include "charts/chart_lookups.h"
#include "charts/chart_navaid_slots.h"
#include "charts/chart_segments.h"
#include "platform/message_service.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace vp {
namespace {

using namespace testcharts;

// FixIndex is left at its default, which makes InsertSegment create a new waypoint from this
// position and ident instead of sharing an existing one.
NewSegment NewFixAt(float lon, float lat, const char* ident) {
    NewSegment n;
    n.Lon = lon;
    n.Lat = lat;
    n.Ident = ident;
    return n;
}

// Returns the FromFix indices and appends the ToFix idents to the caller's list, which is not
// cleared first and must not be null. Both run in leg order but count from 0, so entry 0 belongs
// to leg position 1.
std::vector<int32_t> ToFixIdents(const Chart& c, int32_t leg, std::vector<std::string>* idents) {
    std::vector<int32_t> from;
    for (int32_t p = 1; p <= c.Legs[leg].Segments.UpperBound(); ++p) {
        const ChartSegment& s = c.Segments[c.Legs[leg].Segments[p]];
        idents->push_back(c.Waypoints[s.ToFix].Ident);
        from.push_back(s.FromFix);
    }
    return from;
}

TEST(ChartOps, InsertSegmentPositionsAndChainOfFixes) {
    struct Case {
        int32_t position;
        std::vector<std::string> order;
    };
    // Positions below 1 are treated as 1 and those past the end as an append, so -3 and 0 behave
    // like 1, and 99 like 3.
    const Case cases[] = {{-3, {"X", "A", "B"}}, {0, {"X", "A", "B"}}, {1, {"X", "A", "B"}},
                          {2, {"A", "X", "B"}},  {3, {"A", "B", "X"}}, {99, {"A", "B", "X"}}};
    const ChartEnv env;
    for (const auto& k : cases) {
        Chart c;
        const int32_t leg = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
        InsertSegment(c, 1, leg, NewFixAt(8, 47, "A"), env);
        InsertSegment(c, 2, leg, NewFixAt(8, 47.2f, "B"), env);
        const int32_t s = InsertSegment(c, k.position, leg, NewFixAt(8.1f, 47.1f, "X"), env);
        // The segment always gets the next free index in the chart's table; its place within the
        // leg exists only in the leg's own list.
        EXPECT_EQ(s, 3);
        EXPECT_EQ(c.Waypoints.UpperBound(), 3);
        std::vector<std::string> idents;
        const std::vector<int32_t> from = ToFixIdents(c, leg, &idents);
        EXPECT_EQ(idents, k.order) << k.position;
        // Each segment starts where the one before ends; the first one at no fix.
        EXPECT_EQ(from[0], 0) << k.position;
        for (size_t i = 1; i < from.size(); ++i)
            EXPECT_EQ(c.Waypoints[from[i]].Ident, k.order[i - 1]) << k.position;
    }
}

TEST(ChartOps, InsertAtAnExistingFixSharesIt) {
    const ChartEnv env;
    Chart c;
    const int32_t leg = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
    const int32_t a = InsertSegment(c, 1, leg, NewFixAt(8, 47, "A"), env);
    NewSegment again;
    // Naming an existing fix means that no waypoint is added: the count stays at 1, and the stored
    // longitude stays 8.
    again.FixIndex = c.Segments[a].ToFix;
    again.Lon = 99;  // not used for an existing fix
    const int32_t b = InsertSegment(c, 2, leg, again, env);
    EXPECT_EQ(c.Waypoints.UpperBound(), 1);
    EXPECT_EQ(c.Segments[b].ToFix, c.Segments[a].ToFix);
    EXPECT_EQ(c.Waypoints[1].Lon, 8);
}

TEST(ChartOps, InsertAtTheStartOfABranchingLegKeepsTheBranchFix) {
    const ChartEnv env;
    chartfix::ChartWorld w;
    chartfix::BuildChartWorld(w);
    Chart c = chartfix::BuildSidChart(w);
    constexpr int32_t kMain = 1, kTrans = 3;
    const int32_t branchFix = c.Segments[c.Legs[kTrans].Segments[1]].FromFix;
    // The rest relies on the transition leaving the main leg at its second fix, so the test stops
    // here if the sample chart changes.
    ASSERT_EQ(branchFix, c.Segments[c.Legs[kMain].Segments[2]].ToFix);
    // This must be read before the insertion, which pushes the segment to position 2.
    const int32_t oldFirst = c.Legs[kTrans].Segments[1];
    const int32_t s = InsertSegment(c, 1, kTrans, NewFixAt(8.3f, 47.5f, "NEW"), env);
    // The new segment takes over the branch fix, and the old first one now starts where the new
    // one ends; otherwise the transition would lose its connection to the main leg.
    EXPECT_EQ(c.Segments[s].FromFix, branchFix);
    EXPECT_EQ(c.Segments[oldFirst].FromFix, c.Segments[s].ToFix);

    // A main leg has no branch fix: the new first segment starts nowhere.
    const int32_t mainFirst = c.Legs[kMain].Segments[1];
    const int32_t m = InsertSegment(c, 1, kMain, NewFixAt(8.5f, 47.4f, "M0"), env);
    EXPECT_EQ(c.Segments[m].FromFix, 0);
    EXPECT_EQ(c.Segments[mainFirst].FromFix, c.Segments[m].ToFix);
}

TEST(ChartOps, FindNavaidSlot) {
    struct Case {
        std::array<int32_t, 2> navSlots;
        int32_t navaid;
        bool overwrite;
        int expected;
    };
    // Slots are tried in order, and the first that is empty (0) or already holds the navaid wins.
    // That is why {0, 5} gives slot 0 although 5 sits in slot 1. With both taken by others the
    // answer is -1, or slot 0 if overwriting is allowed.
    const Case cases[] = {
        {{0, 0}, 5, false, 0}, {{0, 5}, 5, false, 0},  {{5, 0}, 5, false, 0}, {{3, 5}, 5, false, 1},
        {{3, 0}, 5, false, 1}, {{3, 4}, 5, false, -1}, {{3, 4}, 5, true, 0},
    };
    for (const auto& k : cases) {
        ChartSegment s;
        s.Navaid = k.navSlots;
        EXPECT_EQ(FindNavaidSlot(s, k.navaid, k.overwrite), k.expected)
            << k.navSlots[0] << "," << k.navSlots[1];
    }
    ChartSegment s;
    SetNavaidSlot(s, 1, 7, kTrue, kFalse);
    SetNavaidSlot(s, 1, -1, kFalse, kTrue);  // below 0: unchanged
    EXPECT_EQ(s.Navaid[1], 7);
    // The ignored call also carried the opposite locks, so these checks show that the whole slot
    // was left alone, not just its navaid.
    EXPECT_EQ(s.RadialLocked[1], kTrue);
    EXPECT_EQ(s.DistLocked[1], kFalse);
}

TEST(ChartOps, RadialAndDmeNavaidOfASegment) {
    Chart c;
    const int32_t ndb = AddNavaid(c, {8, 47}, kNavNdb, "NDB", kTrue, kFalse);
    const int32_t dme = AddNavaid(c, {8.1f, 47}, kNavDmeTacan, "DME", kFalse, kTrue);
    const int32_t isc = AddNavaid(c, {8.2f, 47}, kNavIntersection, "ISC", kFalse, kFalse);
    const int32_t s = AddSegment(c, kSegmentStandard, 0, AddFix(c, {8.3f, 47.1f}));
    struct Case {
        std::array<int32_t, 2> navaids;
        std::array<int16_t, 2> radialLocks, distLocks;
        int32_t radial, distance;
    };
    // Without locks, the station that can give a bearing supplies the radial, whichever slot it is
    // in, and the other slot supplies the distance. That holds even for the intersection, which
    // has no DME. Locks override capability: in the fourth case the DME station supplies the
    // radial and the NDB the distance.
    const Case cases[] = {
        {{ndb, dme}, {0, 0}, {0, 0}, ndb, dme},
        {{dme, ndb}, {0, 0}, {0, 0}, ndb, dme},
        {{isc, ndb}, {0, 0}, {0, 0}, ndb, isc},
        {{ndb, dme}, {0, -1}, {-1, 0}, dme, ndb},  // locks come first
        {{ndb, 0}, {0, 0}, {0, 0}, ndb, 0},
        {{0, 0}, {0, 0}, {0, 0}, 0, 0},
    };
    for (const auto& k : cases) {
        c.Segments[s].Navaid = k.navaids;
        c.Segments[s].RadialLocked = k.radialLocks;
        c.Segments[s].DistLocked = k.distLocks;
        EXPECT_EQ(FindRadialNavaid(c, s), k.radial) << k.navaids[0] << "," << k.navaids[1];
        EXPECT_EQ(FindDmeNavaid(c, s), k.distance) << k.navaids[0] << "," << k.navaids[1];
    }
}

// A fix 10 NM east of VOR A, with a second station B 10 NM north of A.
struct LockRig {
    Chart c;
    int32_t a = 0, b = 0, seg = 0;
    LockRig() {
        a = AddNavaid(c, {8, 47}, kNavVorDme, "A");
        b = AddNavaid(c, At(8, 47, 10 * kNm, 0), kNavVorDme, "B");
        // This is the rig's only waypoint, so it has index 1, which Fix() relies on.
        seg = AddSegment(c, kSegmentStandard, 0, AddFix(c, At(8, 47, 10 * kNm, 90)));
    }
    void Lock(int slot, int32_t navaid, bool radial, bool dist) {
        SetNavaidSlot(c.Segments[seg], slot, navaid, radial ? kTrue : kFalse,
                      dist ? kTrue : kFalse);
    }
    // The lock geometry is worked out first, from where the fix stands now, and then the wished
    // position is replaced by the nearest one the locks permit. The point is taken by value
    // because FixFromNavaids writes its answer into the coordinates it is given.
    GeoPoint Snap(GeoPoint wanted) {
        const FixLockGeometry g = FixNavaidGeometry(c, seg);
        FixFromNavaids(c, seg, g, wanted.Lon, wanted.Lat);
        return wanted;
    }
    const ChartWaypoint& Fix() const { return c.Waypoints[1]; }
};

// One radial and one distance from the same station meet in a single point, so even a wish far
// away must return the fix itself.
TEST(ChartOps, RadialAndDistanceOfOneStationPinTheFix) {
    LockRig r;
    r.Lock(0, r.a, true, true);
    EXPECT_FALSE(FixNavaidGeometry(r.c, r.seg).Movable);
    const GeoPoint p = r.Snap({9, 48});
    EXPECT_EQ(p.Lon, r.Fix().Lon);
    EXPECT_EQ(p.Lat, r.Fix().Lat);
}

TEST(ChartOps, TwoLockedRadialsPinTheFix) {
    LockRig r;
    r.Lock(0, r.a, true, false);
    r.Lock(1, r.b, true, false);
    EXPECT_FALSE(FixNavaidGeometry(r.c, r.seg).Movable);
}

TEST(ChartOps, RadialOfOneStationAndDmeOfAnotherTakeTheNearerCrossing) {
    LockRig r;
    r.Lock(0, r.a, true, false);  // radial 090 of A
    r.Lock(1, r.b, false, true);  // DME of B: sqrt(2) * 10 NM
    const FixLockGeometry g = FixNavaidGeometry(r.c, r.seg);
    EXPECT_TRUE(g.Movable);
    EXPECT_EQ(g.RadialNavaid, r.a);
    EXPECT_EQ(g.DmeNavaid, r.b);
    EXPECT_NEAR(g.Radial, 90, 0.01);
    // The radial 090 of A meets B's circle on both sides of A; a wish west of A takes the
    // western crossing.
    const GeoPoint west = r.Snap(At(8, 47, 9 * kNm, 270));
    EXPECT_NEAR(RhumbDistance(8, 47, west.Lon, west.Lat), 10 * kNm, 60);
    EXPECT_LT(west.Lon, 8);
    const GeoPoint east = r.Snap(At(8, 47, 12 * kNm, 90));
    EXPECT_GT(east.Lon, 8);
    EXPECT_NEAR(east.Lat, 47, 0.01);
}

TEST(ChartOps, DmeLockCloserThan30MetresPinsTheFix) {
    LockRig r;
    r.c.Waypoints[1].Lon = 8;
    r.c.Waypoints[1].Lat = 47.0001f;  // 11 m from A
    // A distance lock alone normally leaves the fix free to move along the circle; here the circle
    // is too small for that.
    r.Lock(0, r.a, false, true);
    EXPECT_FALSE(FixNavaidGeometry(r.c, r.seg).Movable);
}

TEST(ChartOps, RadialOnlyProjectsAndDistanceOnlyFollowsTheCircle) {
    LockRig r;
    r.Lock(0, r.a, true, false);
    const GeoPoint onRadial = r.Snap(At(8, 47, 5 * kNm, 80));
    EXPECT_NEAR(onRadial.Lat, 47, 0.001);
    // The wish is 10° (0.1745 rad) off the locked radial, so its projection lies at 5 NM times cos
    // 10°, about 4.92 NM from A.
    EXPECT_NEAR(RhumbDistance(8, 47, onRadial.Lon, onRadial.Lat), 5 * kNm * std::cos(0.1745), 30);

    LockRig d;
    d.Lock(0, d.a, false, true);
    const GeoPoint onCircle = d.Snap(At(8, 47, 3 * kNm, 45));
    // The wish is only 3 NM out; it is moved to the locked 10 NM while keeping its bearing of 45
    // from the station.
    EXPECT_NEAR(RhumbDistance(8, 47, onCircle.Lon, onCircle.Lat), 10 * kNm, 2);
    EXPECT_NEAR(RhumbCourse(8, 47, onCircle.Lon, onCircle.Lat), 45, 0.05);

    LockRig free;
    const GeoPoint wanted{8.3f, 47.3f};
    EXPECT_EQ(free.Snap(wanted).Lon, wanted.Lon);
}

// Takes the segment at position p out of a leg as the design windows do, and keeps the links.
void DeleteSegmentAt(Chart& c, int32_t leg, int32_t p) {
    auto& list = c.Legs[leg].Segments;
    // A copy is taken because the link update below still needs the fixes of the segment once it
    // has left the list.
    const ChartSegment deleted = c.Segments[list[p]];
    list.erase(list.begin() + p);
    // After the erase, position p holds the following segment, which has to start where the
    // deleted one started or the chain of fixes would break. When the last segment was deleted
    // there is none to mend.
    if (p <= list.UpperBound()) c.Segments[list[p]].FromFix = deleted.FromFix;
    // This runs last because it expects the leg in its shortened state.
    ShiftLegLinksAfterDelete(c, leg, p, deleted);
}

class ChartOpsSid : public ::testing::Test {
  protected:
    // Runs before each test, so each one may change its own chart freely. The world comes first
    // because the chart is built from it.
    void SetUp() override {
        chartfix::BuildChartWorld(w);
        c = chartfix::BuildSidChart(w);
    }
    int32_t FixAt(int32_t leg, int32_t p) const {
        return c.Segments[c.Legs[leg].Segments[p]].ToFix;
    }
    int32_t FromAt(int32_t leg, int32_t p) const {
        return c.Segments[c.Legs[leg].Segments[p]].FromFix;
    }
    int32_t LastTo(int32_t leg) const { return FixAt(leg, c.Legs[leg].Segments.UpperBound()); }

    static constexpr int32_t kMain = 1, kRunway = 2, kTrans = 3;
    chartfix::ChartWorld w;
    Chart c;
    ChartEnv env;
};

TEST_F(ChartOpsSid, FixtureLinks) {
    // NextLeg names the segment of the main leg that starts at the join fix: the runway leg ends
    // at the main leg's first fix, which is where segment 2 begins.
    EXPECT_EQ(c.Legs[kRunway].NextLeg, (LegPosition{kMain, 2}));
    EXPECT_EQ(LastTo(kRunway), FromAt(kMain, 2));
    EXPECT_EQ(c.Legs[kTrans].PrevLeg, (LegPosition{kMain, 1}));
    EXPECT_EQ(FromAt(kTrans, 1), FixAt(kMain, 2));
    // The answer is the position of the main segment that ends at the branch fix. Leg 0 gives 0,
    // and a leg that does not contain the fix gives -1.
    EXPECT_EQ(FindJoinPosition(c, kMain, kTrans, 1), 2);
    EXPECT_EQ(FindJoinPosition(c, 0, kTrans, 1), 0);
    EXPECT_EQ(FindJoinPosition(c, kRunway, kTrans, 1), -1);
    EXPECT_EQ(CountLegsOfType(c, kLegSidTransition), 1);
    EXPECT_EQ(LastFixOfLeg(c, kRunway), FixAt(kMain, 1));
}

TEST_F(ChartOpsSid, LinksFollowInsertAndDelete) {
    const int32_t joinFix = FixAt(kMain, 1);
    // Before the join: the join moves up.
    InsertSegment(c, 1, kMain, NewFixAt(8.6f, 47.5f, "X"), env);
    // The caller must pair each insertion with this call. The join moves from 2 to 3, so it still
    // names the segment that starts at the same fix.
    ShiftLegLinksAfterInsert(c, kMain, 1);
    EXPECT_EQ(c.Legs[kRunway].NextLeg.Position, 3);
    EXPECT_EQ(FromAt(kMain, 3), joinFix);
    // Right at the join position: it stays.
    InsertSegment(c, 3, kMain, NewFixAt(8.6f, 47.4f, "Y"), env);
    ShiftLegLinksAfterInsert(c, kMain, 3);
    // The new segment itself starts at the join fix now, so position 3 is still right.
    EXPECT_EQ(c.Legs[kRunway].NextLeg.Position, 3);
    EXPECT_EQ(FromAt(kMain, 3), joinFix);

    // Deleting the branch fix of the transition: it now branches at the fix before.
    const int32_t branch = FromAt(kTrans, 1);
    const int32_t branchPos = FindFixInLeg(c, kMain, branch);
    // Both the position and the fix before it have to be read while the segment is still in the
    // leg.
    const int32_t before = FromAt(kMain, branchPos);
    DeleteSegmentAt(c, kMain, branchPos);
    EXPECT_EQ(FromAt(kTrans, 1), before);

    // Deleting the joining fix of the runway leg: it ends at the fix before and joins there.
    DeleteSegmentAt(c, kMain, 2);  // the segment ending at the join fix
    // With the join fix gone, the runway leg ends at X, the main leg's new first fix, and joins at
    // the segment starting there.
    EXPECT_EQ(c.Legs[kRunway].NextLeg.Position, 2);
    EXPECT_EQ(LastTo(kRunway), FromAt(kMain, 2));
    EXPECT_EQ(LastTo(kRunway), FixAt(kMain, 1));
}

TEST_F(ChartOpsSid, EnRouteChartsKeepTheirLinks) {
    c.Header.Kind = kChartEnRoute;
    // For this chart kind the call has no effect, and the join stays at 2.
    ShiftLegLinksAfterInsert(c, kMain, 1);
    EXPECT_EQ(c.Legs[kRunway].NextLeg.Position, 2);
}

TEST_F(ChartOpsSid, DeletedLegIsLinkedAround) {
    // A second transition branching from the first, and a leg running into it.
    const int32_t t2 = SetChartLeg(c, 0, kLegSidTransition, "TRA2", "Second", kFalse);
    const int32_t first = InsertSegment(c, 1, t2, NewFixAt(8.2f, 47.8f, "T2"), env);
    // The leg had no link yet when the segment was inserted, so its starting fix is set by hand,
    // together with PrevLeg.
    c.Segments[first].FromFix = FixAt(kTrans, 1);
    c.Legs[t2].PrevLeg = {kTrans, 1};
    const int32_t into = SetChartLeg(c, 0, kLegRunwayDeparture, "RW34", "Runway 34", kTrue);
    InsertSegment(c, 1, into, NewFixAt(8.5f, 47.3f, "R1"), env);
    NewSegment join;
    join.FixIndex = FixAt(kTrans, 1);
    InsertSegment(c, 2, into, join, env);
    // The joined fix is the end of the transition's first segment, so the position is 2, where the
    // next one would start.
    c.Legs[into].NextLeg = {kTrans, 2};

    // This is needed after the transition's links are gone, so it is saved beforehand.
    const int32_t branchOfTrans = FromAt(kTrans, 1);
    UnlinkDeletedLeg(c, kTrans);
    // The second transition inherits the deleted leg's own link and starts at its branch fix. The
    // incoming leg is rerouted to end at that fix and joins the main leg at the segment after it.
    EXPECT_EQ(c.Legs[t2].PrevLeg, (LegPosition{kMain, 1}));
    EXPECT_EQ(FromAt(t2, 1), branchOfTrans);
    EXPECT_EQ(c.Legs[into].NextLeg.Leg, kMain);
    EXPECT_EQ(LastTo(into), branchOfTrans);
    EXPECT_EQ(c.Legs[into].NextLeg.Position, FindFixInLeg(c, kMain, branchOfTrans) + 1);
}

TEST_F(ChartOpsSid, BranchFixesNeverCloseACycle) {
    ComboList combo;
    Table1<LegPosition> pairs;
    // Editing the main leg: the transition branching from it is not offered.
    FillBranchFixCombo(combo, pairs, c, kLegSidMain, kLegSidTransition, 0, kMain);
    // Branching the main leg from a transition that itself depends on it would close a loop.
    EXPECT_EQ(combo.Count(), 0);
    // Editing the transition: the main leg's fixes but its last.
    FillBranchFixCombo(combo, pairs, c, kLegSidMain, kLegSidTransition, 0, kTrans);
    ASSERT_EQ(combo.Count(), 3);
    EXPECT_EQ(pairs.UpperBound(), 3);
    EXPECT_EQ(pairs[2], (LegPosition{kMain, 2}));
    // The two lists count differently: combo rows start at 0 and pairs at 1, and ItemData
    // translates one into the other.
    EXPECT_EQ(combo.ItemData[1], 2);
    EXPECT_EQ(combo.Texts[0], c.Waypoints[FixAt(kMain, 1)].DisplayName);
    // A new leg: every leg of the types.
    FillBranchFixCombo(combo, pairs, c, kLegSidMain, kLegSidTransition, 0, 0);
    // The main leg gives three fixes again, and the transition adds one.
    EXPECT_EQ(combo.Count(), 4);

    SelectBranchFix(combo, pairs, kTrans, 1);
    EXPECT_EQ(pairs[combo.ItemData[combo.Selected]], (LegPosition{kTrans, 1}));
    SelectBranchFix(combo, pairs, kTrans, 9);
    // A position that is not in the list falls back to the first row instead of leaving the
    // earlier selection.
    EXPECT_EQ(combo.Selected, 0);
}

// A transition stays one only if its PrevLeg links lead to a main leg, directly as for T1 or
// through another transition as for T4. T2 ends at a runway leg and T3 has no links, so both
// become main legs.
TEST(ChartOps, PromotionOfTransitionsThatLeadNowhere) {
    ScopedScriptedMessages messages;
    const ChartEnv env;
    Chart c;
    const int32_t runway = SetChartLeg(c, 0, kLegRunwayDeparture, "RW", "Runway", kTrue);
    const int32_t main = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
    const int32_t onMain = SetChartLeg(c, 0, kLegSidTransition, "T1", "On main", kFalse);
    const int32_t onRunway = SetChartLeg(c, 0, kLegSidTransition, "T2", "On runway", kFalse);
    const int32_t empty = SetChartLeg(c, 0, kLegSidTransition, "T3", "Empty", kFalse);
    const int32_t chained = SetChartLeg(c, 0, kLegSidTransition, "T4", "Via T1", kFalse);
    // The leg in empty is deliberately left out, so it has no segments.
    for (int32_t leg : {runway, main, onMain, onRunway, chained})
        InsertSegment(c, 1, leg, NewFixAt(8, 47, "F"), env);
    c.Legs[onMain].PrevLeg = {main, 1};
    c.Legs[onRunway].PrevLeg = {runway, 1};
    c.Legs[chained].PrevLeg = {onMain, 1};

    EXPECT_EQ(PromoteOrphanTransitions(c), 2);
    EXPECT_EQ(c.Legs[onMain].LegType, kLegSidTransition);
    EXPECT_EQ(c.Legs[chained].LegType, kLegSidTransition);
    EXPECT_EQ(c.Legs[onRunway].LegType, kLegSidMain);
    EXPECT_EQ(c.Legs[empty].LegType, kLegSidMain);
    // Both promoted legs are counted, but the message names only T2; the one without segments is
    // changed silently.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "The following Transitions have been reconfigured \r\nas SID Main routes:\r\n"
              "\r\n\tT2 On runway");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
}

// Each leg points at the other in both directions, so a walk that did not notice the repetition
// would never end. Leg 7 is not part of the loop and must be reported as not reached, while the
// neighbour is still found.
TEST(ChartOps, LinkWalksEndOnACycle) {
    Chart c;
    const int32_t a = SetChartLeg(c, 0, kLegSidTransition, "A", "", kFalse);
    const int32_t b = SetChartLeg(c, 0, kLegSidTransition, "B", "", kFalse);
    c.Legs[a].PrevLeg = {b, 1};
    c.Legs[b].PrevLeg = {a, 1};
    c.Legs[a].NextLeg = {b, 1};
    c.Legs[b].NextLeg = {a, 1};
    EXPECT_FALSE(TransitionJoinsSidMain(c, a));
    EXPECT_FALSE(ChainReaches(c, a, 7, false));
    EXPECT_TRUE(ChainReaches(c, a, b, true));
}

TEST(ChartOps, CoursesAfterAFlyOverWithoutOutboundFallBackToTheOwnCourse) {
    const ChartEnv env;
    Chart c;
    const int32_t leg = SetChartLeg(c, 0, kLegSidMain, "SID", "Main", kTrue);
    InsertSegment(c, 1, leg, NewFixAt(8, 47, "A"), env);
    NewSegment inside = NewFixAt(0, 0, "B");
    const GeoPoint b = At(8, 47, 1500, 60);  // inside the turn circle
    inside.Lon = b.Lon;
    inside.Lat = b.Lat;
    inside.SegmentType = kSegmentStandardFlyOver;
    const int32_t s2 = InsertSegment(c, 2, leg, inside, env);
    // The stored course is wiped, so the 60 expected at the end has to come from the
    // recalculation.
    c.Segments[s2].Course = 0;
    const GeoPoint d = At(b.Lon, b.Lat, 10000, 200);
    const int32_t s3 = InsertSegment(c, 3, leg, NewFixAt(d.Lon, d.Lat, "C"), env);
    RecomputeLegCourses(c, leg, 2, true, env);
    // The second fix is so close that the fly-over leaves no outbound course, marked by -1. The
    // check below means nothing without this, hence the assertion.
    ASSERT_EQ(GetSegmentCourses(c, s2, env).Outbound, -1);
    // The fallback is the direction from B to C, 200; taking the -1 over as a course would be
    // wrong.
    EXPECT_NEAR(c.Segments[s3].Course, 200, 0.05);

    // With an outbound course the next segment takes it (true).
    c.Segments[s2].SegmentType = kSegmentStandard;
    // Changing the segment type does not update the stored courses, so they are computed again.
    // The next segment now takes over 60, the course from A to B, even though C still lies in
    // direction 200.
    RecomputeLegCourses(c, leg, 2, true, env);
    EXPECT_NEAR(c.Segments[s3].Course, 60, 0.05);
}

}  // namespace
}  // namespace vp
