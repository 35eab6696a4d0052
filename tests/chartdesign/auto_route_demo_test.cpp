// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-route on the demo world's airway network: routes between the waypoints of default
// en-route charts have Dijkstra's length.
#include <gtest/gtest.h>

#include "chartdesign/airway_search.h"
#include "chartdesign/enroute_default.h"
#include "tools/airwayfixtures/airway_graph.h"
#include "tools/demotables/demo_tables.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Checks the airway search on real-sized data by comparing its route length with a plain Dijkstra
// on the same graph. Each airport pair gives two default waypoints, which are snapped to their
// nearest airway points, and both algorithms then run between those two points in the same mode
// and metric.
const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

class NoQuestionHost : public AutoRouteHost {
  public:
    void SetStatusText(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
    // The clock stands still, so the search sees no time pass however slow the machine is.
    double NowSeconds() override { return 0; }
};

const AirportRecord* FindAirport(const SceneryTables& t, const std::string& icao) {
    // The table counts from 1, and the returned pointer is only good while the table lives
    // unchanged.
    for (int32_t i = 1; i <= t.AirportTable.UpperBound(); ++i)
        if (t.AirportTable[i].Icao == icao) return &t.AirportTable[i];
    return nullptr;
}

TEST(AutoRoute, DemoWorldRoutesHaveDijkstrasLength) {
    testing::TempFolder folder;
    demo::DemoTables d;
    std::string error;
    ASSERT_TRUE(demo::LoadDemoTables(kRepo, folder.path(), d, &error)) << error;
    AirwaySearch search(d.World);
    NoQuestionHost host;
    for (const auto& [dep, dest] :
         {std::pair{"EDDF", "LEMD"}, {"KJFK", "KLAX"}, {"LSZH", "EGLL"}}) {
        SCOPED_TRACE(std::string(dep) + "-" + dest);
        const AirportRecord* a = FindAirport(d.Scenery, dep);
        const AirportRecord* b = FindAirport(d.Scenery, dest);
        ASSERT_TRUE(a && b);
        const auto wp =
            DefaultEnRouteWaypoints(float(a->Lon), float(a->Lat), float(b->Lon), float(b->Lat));
        const int32_t entry = NearestAirwayPoint(wp.Wp1.Lon, wp.Wp1.Lat, true, kRouteBoth, d.World);
        const int32_t exit = NearestAirwayPoint(wp.Wp2.Lon, wp.Wp2.Lat, true, kRouteBoth, d.World);
        // NearestAirwayPoint answers 0 when no point is in range, so both indexes must be positive
        // before the search uses them.
        ASSERT_GT(entry, 0);
        ASSERT_GT(exit, 0);
        const AirwayRoute route = search.Run(host, entry, exit, kRouteBoth, true);
        ASSERT_GT(route.Count(), 1);
        const double optimum = PlainDijkstraLength(d.World, entry, exit, kRouteBoth, true);
        // The tolerance is relative: a 2,000 km route may be off by 200 m.
        EXPECT_NEAR(AirwayRouteLength(route, true, d.World) / optimum, 1.0, 1e-4);
    }
}

}  // namespace
}  // namespace vp
