// SPDX-License-Identifier: GPL-3.0-or-later
// A fix put onto a picked navaid: named after it, the navaid in the slot that holds it or is
// free, its distance locked at the navaid and the other slot left as it was.
#include "chartdesign/fix_on_navaid.h"

#include <gtest/gtest.h>

#include <array>

namespace vp {
namespace {

// One segment ending at an automatically named fix; navaids 1 (a VOR), 2 (an ILS), 3 (an NDB).
Chart OneSegmentChart() {
    Chart c;
    c.Waypoints.push_back({});
    c.Waypoints[1].Ident = "SID/2";
    c.Waypoints[1].NameSetByUser = kFalse;
    c.Segments.push_back({});
    c.Segments[1].ToFix = 1;
    for (const auto& [ident, name] :
         {std::pair{"TAU", "TAUNUS"}, {"IKL", "LSZH 14"}, {"FW", "FRANKFURT WEST"}}) {
        c.Navaids.push_back({});
        c.Navaids.back().Ident = ident;
        c.Navaids.back().Name = name;
    }
    return c;
}

TEST(FixOnNavaid, TheFixIsNamedAfterTheNavaidWhichDefinesItInAFreeSlot) {
    struct Slots {
        std::array<int32_t, 2> navaid;
        std::array<int16_t, 2> radial, dist;
    };
    struct Case {
        const char* what;
        Slots before;
        int32_t picked;
        Slots after;
    };
    const Case cases[] = {
        {"both slots free",
         {{0, 0}, {kFalse, kFalse}, {kFalse, kFalse}},
         1,
         {{1, 0}, {kFalse, kFalse}, {kTrue, kFalse}}},
        {"slot 1 holds the ILS on its course: kept",
         {{2, 0}, {kTrue, kFalse}, {kFalse, kFalse}},
         3,
         {{2, 3}, {kTrue, kFalse}, {kFalse, kTrue}}},
        {"the navaid already in slot 2 on a radial",
         {{2, 1}, {kFalse, kTrue}, {kFalse, kFalse}},
         1,
         {{2, 1}, {kFalse, kFalse}, {kFalse, kTrue}}},
        {"both slots hold others: slot 1 taken",
         {{2, 3}, {kTrue, kTrue}, {kFalse, kTrue}},
         1,
         {{1, 3}, {kFalse, kTrue}, {kTrue, kTrue}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chart c = OneSegmentChart();
        ChartSegment& s = c.Segments[1];
        s.Navaid = k.before.navaid;
        s.RadialLocked = k.before.radial;
        s.DistLocked = k.before.dist;
        PutFixOnNavaid(c, 1, k.picked);
        EXPECT_EQ(s.Navaid, k.after.navaid);
        EXPECT_EQ(s.RadialLocked, k.after.radial);
        EXPECT_EQ(s.DistLocked, k.after.dist);
        const ChartWaypoint& f = c.Waypoints[1];
        EXPECT_EQ(f.Ident, c.Navaids[k.picked].Ident);
        EXPECT_EQ(f.Name, c.Navaids[k.picked].Name);
        EXPECT_EQ(f.DisplayName, c.Navaids[k.picked].Ident + " " + c.Navaids[k.picked].Name);
        EXPECT_EQ(f.NameSetByUser, kTrue);
    }
}

TEST(FixOnNavaid, NoNavaidOrNoSegmentChangesNothing) {
    for (const auto& [segment, navaid] : {std::pair{1, 0}, {1, 4}, {0, 1}, {2, 1}}) {
        Chart c = OneSegmentChart();
        const Chart before = c;
        PutFixOnNavaid(c, segment, navaid);
        EXPECT_EQ(c.Segments, before.Segments);
        EXPECT_EQ(c.Waypoints, before.Waypoints);
    }
}

}  // namespace
}  // namespace vp
