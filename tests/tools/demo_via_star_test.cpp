// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_via_star.h"

#include <gtest/gtest.h>

#include <cmath>

#include "charts/chart_files.h"
#include "charts/chart_pools.h"
#include "core/store/catalogue_files.h"
#include "platform/message_service.h"
#include "tools/demostore/demo_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Leg and position count from 1. The reference points into the chart's segment pool, so the chart
// must outlive it.
const ChartSegment& SegmentOf(const Chart& c, int32_t leg, int32_t position) {
    return PoolAt(c.Segments, PoolAt(c.Legs, leg).Segments[static_cast<size_t>(position)]);
}

// Both charts come from the same world, which is what allows the end of the via to be compared
// exactly with the start of the ILS approach.
TEST(DemoViaStar, ViasBranchOffTheMainLegAndOneEndsWhereTheIlsInitialApproachStarts) {
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    const Chart star = demo::BuildDemoViaStar(world);
    const Chart ils = demo::BuildDemoApproachChart(world);
    EXPECT_EQ(star.Header.Name, demo::kDemoViaStarName);
    ASSERT_EQ(star.Legs.UpperBound(), 3);
    EXPECT_EQ(star.Legs[1].LegType, kLegStarMain);
    EXPECT_EQ(star.DestAirport.Icao, "EDDM");
    struct Via {
        int32_t leg;
        const char* ident;
        int32_t branchPosition;  // of the main leg
        const char* lastFix;
    };
    // ROTAX is leg 2 and leaves the main leg after its third segment; DM522 is leg 3 and leaves
    // after the second.
    for (const Via& v : {Via{2, "ROTAX", 3, "ROTAX"}, Via{3, "DM522", 2, "DM522"}}) {
        SCOPED_TRACE(v.ident);
        const ChartLeg& leg = star.Legs[static_cast<size_t>(v.leg)];
        EXPECT_EQ(leg.LegType, kLegStarVia);
        EXPECT_EQ(leg.Ident, v.ident);
        EXPECT_EQ(leg.PrevLeg.Leg, 1);
        // These are indexes into one chart's waypoint pool, so equality means the via starts from
        // the very same waypoint record, not from a second one at the same place.
        EXPECT_EQ(SegmentOf(star, v.leg, 1).FromFix, SegmentOf(star, 1, v.branchPosition).ToFix);
        const int32_t n = leg.Segments.UpperBound();
        EXPECT_EQ(PoolAt(star.Waypoints, SegmentOf(star, v.leg, n).ToFix).Ident, v.lastFix);
    }
    // The via ROTAX ends on ROTAX of the approach's initial approach (leg 3) and enters it on
    // the course the approach leaves it on.
    const ChartWaypoint& end = PoolAt(star.Waypoints, SegmentOf(star, 2, 3).ToFix);
    const ChartWaypoint& rotax = PoolAt(ils.Waypoints, SegmentOf(ils, 3, 1).ToFix);
    // The two charts have separate waypoint pools, so an index from one means nothing in the other
    // and the positions are compared instead.
    EXPECT_EQ(end.Lat, rotax.Lat);
    EXPECT_EQ(end.Lon, rotax.Lon);
    const float turn = SegmentOf(ils, 3, 2).Course - SegmentOf(star, 2, 3).Course;
    // std::remainder folds the difference into -180 to 180 degrees, so courses on either side of
    // north compare properly: 0.3 - 359.5 = -359.2 becomes 0.8 and passes.
    EXPECT_LT(std::fabs(std::remainder(turn, 360.0f)), 1.0f) << turn;
}

TEST(DemoViaStar, AddedOnceToAHomesCatalogue) {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    // The second pass builds the chart afresh and must succeed without adding it again, which
    // leaves one catalogue entry.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(demo::AddChartsToHome(home.path(), {demo::BuildDemoViaStar(world)}, &error))
            << error;
    DataStore store;
    store.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    ASSERT_EQ(store.ChartCatalog.UpperBound(), 1);
    Chart stored;
    ASSERT_TRUE(LoadChart(store, 1, stored));
    EXPECT_EQ(stored.Header.Name, demo::kDemoViaStarName);
    EXPECT_EQ(stored.Legs.UpperBound(), 3);
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
