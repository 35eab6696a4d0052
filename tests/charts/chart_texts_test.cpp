// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "chart_test_charts.h"
#include "charts/chart_fix_texts.h"
#include "charts/chart_navaid_texts.h"

namespace vp {
namespace {

using namespace testcharts;

// Checks the texts shown for the fixes and segments of a chart: names, altitudes, radials and
// distances from navaids, courses and the lock boxes beside them. Most tests run a table of cases,
// building a new record or chart for each one so that nothing carries over. NavaidFix places a fix
// at a known radial and distance from a navaid, which makes the expected text readable from the
// inputs. A default ChartEnv is passed throughout, and with it the radials and courses equal the
// true directions used to place the fixes.
TEST(ChartTexts, AutoNameFixByLegTypeAndPosition) {
    struct Case {
        int32_t legType;
        const char* ident;
        const char* name;
        int32_t position;
        const char* fixIdent;
        const char* fixName;
    };
    const Case cases[] = {
        {kLegSidMain, "SID", "Main", 1, "SID", "Main"},
        {kLegSidMain, "SID", "Main", 3, "SID/3", "Main 3"},
        {kLegSidTransition, "TR1", "Transition 1", 1, "TR1/1", "Transition 1 1"},
        {kLegEnRouteDeparture, "LSZH", "Zurich", 1, "LSZH", "Zurich"},
        {kLegEnRouteDeparture, "LSZH", "Zurich", 2, "WP/1", "Waypoint 1"},
        {kLegEnRouteRoute, "WP", "Waypoint", 1, "WP/1", "Waypoint 1"},
        {kLegEnRouteRoute, "WP", "Waypoint", 7, "WP/7", "Waypoint 7"},
        {kLegInitialApproach, "ZUE", "Zurich East", 1, "ZUE(IAF)", "Zurich East"},
        {kLegInitialApproach, "ZUE", "Zurich East", 2, "ZUE/2", "Zurich East 2"},
        {kLegFinalApproach, "ILS", "ILS 14", 1, "FAF", "ILS 14"},
        {kLegStarMain, "", "Arrival", 2, "/2", "Arrival 2"},
    };
    for (const auto& k : cases) {
        Chart c;
        SetChartLeg(c, 0, k.legType, k.ident, k.name, kTrue);
        ChartWaypoint w;
        w.NameSetByUser = kTrue;
        AutoNameFix(c, 1, k.position, w);
        EXPECT_EQ(w.Ident, k.fixIdent) << k.legType << "/" << k.position;
        EXPECT_EQ(w.Name, k.fixName) << k.legType << "/" << k.position;
        EXPECT_EQ(w.DisplayName, JoinIdAndName(k.fixIdent, k.fixName));
        EXPECT_EQ(w.NameSetByUser, 0);
    }
}

TEST(ChartTexts, FixAltitudeRoundedByLegTypeWithRestriction) {
    struct Case {
        float metres;
        int32_t altitudeType;
        int32_t legType;
        bool prefix;
        const char* text;
    };
    // 1524 m is 5000 ft and 1539 m is 5049.2 ft. The SID case rounds the latter to the nearest
    // hundred, 5000, while final approach and en-route destination keep the finer 5050. The last
    // case, 5098.4 ft, shows rounding to nearest instead of down. The restriction sign depends on
    // the prefix flag, and kAltitudeNone gives an empty text even with the flag set.
    const Case cases[] = {
        {1524, kAltitudeAt, kLegFinalApproach, false, "5000"},
        {1539, kAltitudeAt, kLegSidMain, false, "5000"},
        {1539, kAltitudeAt, kLegFinalApproach, false, "5050"},
        {1539, kAltitudeAt, kLegEnRouteDestination, false, "5050"},
        {1524, kAltitudeAtOrAbove, kLegSidMain, true, "+/5000"},
        {1524, kAltitudeAtOrAbove, kLegSidMain, false, "5000"},
        {1524, kAltitudeAtOrBelow, kLegStarMain, true, "-/5000"},
        {1524, kAltitudeApproach, kLegFinalApproach, true, "L/5000"},
        {1524, kAltitudeAt, kLegSidMain, true, "5000"},
        {1524, kAltitudeNone, kLegSidMain, true, ""},
        {1554, kAltitudeAt, kLegSidMain, false, "5100"},  // 5098.4 ft
    };
    for (const auto& k : cases) {
        ChartWaypoint w;
        w.Altitude = k.metres;
        w.AltitudeType = k.altitudeType;
        EXPECT_EQ(FormatFixAltitude(w, k.legType, k.prefix), k.text) << k.metres;
    }
}

// A chart of one segment whose to-fix lies at (radial, nm) true from a navaid in slot 0.
struct NavaidFix {
    Chart c;
    int32_t seg = 0;
    // The navaid is taken by value and moved to 8 E 47 N, whatever position it came with. It
    // becomes number 1 of the empty chart, which is the number SetSlot is given below.
    NavaidFix(float radial, double nm, ChartNavaid navaid) {
        navaid.Lon = 8;
        navaid.Lat = 47;
        c.Navaids.push_back(navaid);
        const int32_t fix = AddFix(c, At(8, 47, nm * kNm, radial));
        seg = AddSegment(c, kSegmentStandard, 0, fix);
        // Has to come last, since SetSlot writes into the segment that seg refers to.
        SetSlot(0, 1, true, true);
    }
    // Slots count from 0 but navaids from 1, so a navaid of 0 leaves the slot empty.
    void SetSlot(int slot, int32_t navaid, bool radial, bool dist) {
        c.Segments[seg].Navaid[slot] = navaid;
        c.Segments[seg].RadialLocked[slot] = radial ? kTrue : kFalse;
        c.Segments[seg].DistLocked[slot] = dist ? kTrue : kFalse;
    }
};

// Sets neither the bearing nor the DME flag, so a radial can come from the localizer course alone.
ChartNavaid Localizer(float course) {
    ChartNavaid n;
    n.Kind = kNavLoc;
    n.Ident = "ILOC";
    n.HasLocalizer = kTrue;
    n.Course = course;
    return n;
}

ChartNavaid VorDme(const char* ident) {
    ChartNavaid n;
    n.Kind = kNavVorDme;
    n.Ident = ident;
    n.HasBearing = kTrue;
    n.HasDme = kTrue;
    return n;
}

TEST(ChartTexts, LocalizerRadialOnlyNearTheCourseOrTheBackCourse) {
    const ChartEnv env;
    struct Case {
        float off;
        const char* radial;
    };
    // With the course at 090, 2 degrees off reads 092, and 178 degrees off reads 268, which is 2
    // degrees from the back course 270. Being 3.5 degrees off is already too far, so the limit
    // lies between 2 and 3.5.
    for (const Case k : {Case{2, "092"}, Case{90, "N/A"}, Case{178, "268"}, Case{-3.5f, "N/A"}}) {
        NavaidFix f(90 + k.off, 5, Localizer(90));
        std::string dist, radial;
        EXPECT_TRUE(FormatNavaidRadialDistance(dist, radial, f.c, f.seg, 0, env));
        EXPECT_EQ(radial, k.radial) << k.off;
        // The distance is still given when the radial is N/A. The trailing space belongs to the
        // text.
        EXPECT_EQ(dist, "5.0 ");
    }
}

TEST(ChartTexts, DistanceWithOneDecimalBelow99Point95Nm) {
    const ChartEnv env;
    struct Case {
        double nm;
        const char* text;
    };
    for (const Case k :
         {Case{99.9, "99.9 "}, Case{100, "100 "}, Case{0.5, "0.5 "}, Case{250.4, "250 "}}) {
        NavaidFix f(45, k.nm, VorDme("ABC"));
        std::string dist, radial;
        EXPECT_TRUE(FormatNavaidRadialDistance(dist, radial, f.c, f.seg, 0, env));
        EXPECT_EQ(dist, k.text) << k.nm;
        EXPECT_EQ(radial, "045");
    }
}

TEST(ChartTexts, FixOnTheNavaidHasAnyRadial) {
    const ChartEnv env;
    NavaidFix f(45, 0.005, VorDme("ABC"));  // 9 m
    std::string dist, radial;
    // The return value tells whether the radial is usable: false here, yet both texts are filled
    // in.
    EXPECT_FALSE(FormatNavaidRadialDistance(dist, radial, f.c, f.seg, 0, env));
    EXPECT_EQ(dist, "0.0 ");
    EXPECT_EQ(radial, "ANY");
    float d = 0, r = 0;
    EXPECT_FALSE(NavaidRadialDistance(d, r, f.c, f.seg, 0, env));
    // -1 stands for "any radial" in the numeric variant; r starts at 0 so that the value must have
    // come from the call.
    EXPECT_EQ(r, -1);
}

TEST(ChartTexts, NavaidCellOfLockedSlots) {
    const ChartEnv env;
    NavaidFix f(123, 12.3, VorDme("ABC"));
    FixEditState state;
    // One navaid with both locks gives radial, distance and a single ident. \xB0 is the degree
    // sign as one byte, not UTF-8.
    EXPECT_EQ(FormatFixNavaids(state, f.c, f.seg, env), "123\xB0/D12.3  ABC");

    f.c.Navaids.push_back(VorDme("XYZ"));
    f.c.Navaids.back().Lon = 8.5f;
    f.c.Navaids.back().Lat = 47;
    // Now the radial comes from navaid 1 and the distance from navaid 2, so each part carries its
    // own ident.
    f.SetSlot(0, 1, true, false);
    f.SetSlot(1, 2, false, true);
    const std::string cell = FormatFixNavaids(state, f.c, f.seg, env);
    // The first 10 bytes end just before the distance, which depends on the position of XYZ and is
    // left unchecked. The space after \xB0 also ends the hex escape; an A directly behind it would
    // be read as another hex digit.
    EXPECT_EQ(cell.substr(0, 10), "123\xB0 ABC/D");
    EXPECT_EQ(cell.substr(cell.size() - 5), "  XYZ");

    // Slot 0 keeps its navaid and loses just the locks: an unlocked navaid does not appear in the
    // cell.
    f.SetSlot(0, 1, false, false);
    f.SetSlot(1, 0, false, false);
    EXPECT_EQ(FormatFixNavaids(state, f.c, f.seg, env), "");
}

TEST(ChartTexts, SegmentCourseText) {
    const ChartEnv env;
    Chart c;
    const int32_t a = AddFix(c, {8, 47});
    const int32_t b = AddFix(c, {8, 47.5f});
    const int32_t straight = AddSegment(c, kSegmentStandard, a, b);
    EXPECT_EQ(FormatSegmentCourse(c, straight, env), "000");
    // Without a from-fix there is no direction to compute, hence the dashes.
    const int32_t first = AddSegment(c, kSegmentStandard, 0, a);
    EXPECT_EQ(FormatSegmentCourse(c, first, env), "- - -");
    const int32_t inside =
        AddSegment(c, kSegmentStandardFlyOver, a, AddFix(c, At(8, 47, 1500, 60)));
    // With no course set and fixes 1500 m apart, this fly-over segment has neither of its two
    // courses, and dashes stand in for both.
    c.Segments[inside].Course = 0;
    EXPECT_EQ(FormatSegmentCourse(c, inside, env), "- - - / - - -");
    const int32_t n = AddNavaid(c, {8, 47}, kNavVorDme);
    // The two AddFix calls may run in either order; each returns the index of its own fix, so the
    // result is the same.
    const int32_t arc = AddSegment(c, kSegmentDmeArc, AddFix(c, At(8, 47, 18520, 90)),
                                   AddFix(c, At(8, 47, 18520, 30)));
    c.Segments[arc].RefNavaid = n;
    // The arc runs anticlockwise from radial 090 to 030, so the course is the radial minus 90: 0
    // at the start, and 30 - 90 = -60, shown as 300, at the end.
    EXPECT_EQ(FormatSegmentCourse(c, arc, env), "000 / 300");
}

// The lock boxes for every branch: (navaids, locks, too close) -> enabled radial and distance
// boxes per slot.
TEST(ChartTexts, NavaidLockBoxesForEveryBranch) {
    struct Case {
        const char* what;
        std::array<bool, 2> radialLock, distLock, tooClose;
        std::array<std::string, 2> radialText;
        NavaidLockBoxes expected;
    };
    const std::string ok = "045", na = "N/A";
    // Two locks determine the fix, so just the locked boxes stay enabled, to allow releasing them.
    // The same holds for a distance lock on a navaid that is too close. Otherwise a radial box is
    // enabled if its text is not N/A and the navaid is not too close, and a distance box if the
    // navaid has DME or is too close. That is why the localizer in slot 1, which has no DME, gets
    // a distance box in the sixth case.
    const Case cases[] = {
        {"DME locked on the navaid: only releasing it",
         {false, false},
         {false, true},
         {false, true},
         {ok, ok},
         {{false, false}, {false, true}}},
        {"both radials",
         {true, true},
         {false, false},
         {false, false},
         {ok, ok},
         {{true, true}, {false, false}}},
        {"radial and distance",
         {true, false},
         {false, true},
         {false, false},
         {ok, ok},
         {{true, false}, {false, true}}},
        {"radial and distance of one navaid",
         {false, true},
         {false, true},
         {false, false},
         {ok, ok},
         {{false, true}, {false, true}}},
        {"no locks",
         {false, false},
         {false, false},
         {false, false},
         {ok, na},
         {{true, false}, {true, false}}},
        {"no locks, fix on the localizer",
         {false, false},
         {false, false},
         {false, true},
         {ok, ok},
         {{true, false}, {true, true}}},
        {"one radial",
         {false, true},
         {false, false},
         {false, false},
         {ok, ok},
         {{true, true}, {true, false}}},
        {"one distance lock only",
         {false, false},
         {true, false},
         {false, false},
         {ok, ok},
         {{true, true}, {true, false}}},
    };
    for (const auto& k : cases) {
        Chart c;
        const int32_t vor = AddNavaid(c, {8, 47}, kNavVorDme, "VOR");
        const int32_t loc = AddNavaid(c, {8.5f, 47}, kNavLoc, "LOC", kFalse, kFalse, kTrue, 90);
        // The position does not matter to the cases: closeness and radial texts are passed in from
        // the table, so they can be combined freely.
        const int32_t fix = AddFix(c, {8.2f, 47.1f});
        const int32_t s = AddSegment(c, kSegmentStandard, 0, fix);
        c.Segments[s].Navaid = {vor, loc};
        for (int slot = 0; slot < 2; ++slot) {
            c.Segments[s].RadialLocked[slot] = k.radialLock[slot] ? kTrue : kFalse;
            c.Segments[s].DistLocked[slot] = k.distLock[slot] ? kTrue : kFalse;
        }
        EXPECT_EQ(UpdateNavaidFixLabels(c, s, k.tooClose, k.radialText), k.expected) << k.what;
    }
}

TEST(ChartTexts, TooCloseFlagsPerSlot) {
    Chart c;
    const int32_t near = AddNavaid(c, {8, 47}, kNavVorDme);
    const int32_t far = AddNavaid(c, {8.1f, 47}, kNavVorDme);
    // The fix is 20 m from the first navaid and about 4 NM from the second, so the flags must
    // differ and follow the slot order.
    const int32_t s = AddSegment(c, kSegmentStandard, 0, AddFix(c, At(8, 47, 20, 10)));
    c.Segments[s].Navaid = {near, far};
    EXPECT_EQ(FixTooCloseToNavaids(c, s), (std::array<bool, 2>{true, false}));
}

TEST(ChartTexts, AutomaticNamesShowLightGreen) {
    const Colour window = MakeColour(255, 255, 255);
    // The flag tells whether the user set the name: kFalse gives the green, kTrue passes the
    // window colour through unchanged.
    EXPECT_EQ(FixTextBackColour(kFalse, window), MakeColour(0, 255, 0));
    EXPECT_EQ(FixTextBackColour(kTrue, window), window);
}

}  // namespace
}  // namespace vp
