// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoroute/demo_route_charts.h"

#include <gtest/gtest.h>

#include "charts/chart_files.h"
#include "charts/chart_pools.h"
#include "core/store/catalogue_files.h"
#include "platform/message_service.h"
#include "tools/demostore/demo_store.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(DemoRouteCharts, EnRouteChartFliesOverTheThreeVorDmesEachItsFixsNavaidOne) {
    demo::DemoChartWorld world;
    demo::BuildDemoChartWorld(world);
    ASSERT_EQ(world.Scenery.AirportTable.UpperBound(), 2);
    EXPECT_EQ(world.Scenery.AirportTable[demo::kDemoEddm].Icao, "EDDM");
    EXPECT_EQ(world.Scenery.RunwayTable.UpperBound(), 5);  // three at LSZH, two at EDDM
    EXPECT_EQ(world.Scenery.IlsTable[demo::kDemoImnw].Course, 263.385f);
    EXPECT_EQ(world.Scenery.IlsTable[demo::kDemoImnw].GlideSlope, 3.0f);
    const Chart c = demo::BuildDemoEnRouteChart(world);
    int32_t route = 0;
    for (int32_t l = 1; l <= c.Legs.UpperBound(); ++l)
        if (c.Legs[static_cast<size_t>(l)].LegType == kLegEnRouteRoute) route = l;
    ASSERT_GT(route, 0);
    const ChartLeg& leg = c.Legs[static_cast<size_t>(route)];
    ASSERT_EQ(leg.Segments.UpperBound(), 4);
    const char* idents[] = {"ZUE", "KPT", "MAH"};
    for (int32_t p = 2; p <= 4; ++p) {
        const ChartSegment& s =
            c.Segments[static_cast<size_t>(leg.Segments[static_cast<size_t>(p)])];
        const ChartWaypoint& fix = c.Waypoints[static_cast<size_t>(s.ToFix)];
        const ChartNavaid& n = PoolAt(c.Navaids, s.Navaid[0]);
        EXPECT_EQ(fix.Ident, idents[p - 2]);
        EXPECT_EQ(n.Ident, idents[p - 2]);
        EXPECT_EQ(n.Kind, kNavVorDme);
        EXPECT_EQ(n.Lat, fix.Lat);
        EXPECT_EQ(n.Lon, fix.Lon);
    }
    const Chart a = demo::BuildDemoApproachChart(world);
    EXPECT_EQ(a.Legs[1].LegType, kLegMissedApproach);
    EXPECT_EQ(a.Legs[2].LegType, kLegFinalApproach);
    EXPECT_EQ(a.Legs[3].LegType, kLegInitialApproach);
    EXPECT_EQ(a.DestRunways[static_cast<size_t>(a.DestRunway)].Designator[0], "26R");
    EXPECT_EQ(PoolAt(a.Navaids, a.ApproachIls).Ident, "IMNW");
}

TEST(DemoRouteCharts, AddedOnceToTheDemoHomesCatalogue) {
    testing::TempFolder home;
    ScopedScriptedMessages messages;
    std::string error;
    ASSERT_TRUE(demo::WriteEmptyDataStore(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    DataStore store;
    store.HomeFolder = home.path();
    ASSERT_EQ(ReadChartCatalogue(store), StoreReadResult::Read);
    ASSERT_EQ(store.ChartCatalog.UpperBound(), 2);
    EXPECT_EQ(store.ChartCatalog[1].Kind, kChartEnRoute);
    EXPECT_EQ(store.ChartCatalog[2].Kind, kChartApproach);
    for (int32_t slot : {1, 2}) {
        Chart c;
        ASSERT_TRUE(LoadChart(store, slot, c)) << slot;
        EXPECT_EQ(c.Header.Number, slot);
    }
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace vp
