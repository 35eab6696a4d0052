// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area of the demo world as a pilot scans it, with the scan options ticked as
// each case says: with Rivers the lakes of the demo's water groups reach the map's river lines
// and the save dialog counts them; with Airport Scenery off the taxiways go while the ground
// surfaces stay.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cmath>
#include <functional>
#include <vector>

#include "core/areas/scenery_area.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tests/app/area_scan_steps.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace {

class SceneryScanRoads : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
    }
    // Scenery > Load Area of the demo world, its scan options set by `tick`; the save dialog's
    // captions are kept and its Save clicked.
    void ScanTheDemoArea(const std::function<void(ScanOptionsDialog&)>& tick) {
        seen =
            testing::LoadAreaFromTheScenery(*main, "MnuSceneryLoadArea", demo::kDemoAreaName, tick);
        scans = seen.scans;
    }
    int CountSaved(int category) const { return seen.CountSaved(category); }
    const SceneryTables& Tables() const { return main->State().Scenery; }
    // The airport's position, or none.
    const AirportRecord* Airport(const std::string& icao) const {
        for (int32_t i = 1; i <= Tables().AirportTable.UpperBound(); ++i)
            if (Tables().AirportTable[static_cast<size_t>(i)].Icao == icao)
                return &Tables().AirportTable[static_cast<size_t>(i)];
        return nullptr;
    }

    int scans = 0;
    testing::AreaScanSeen seen;
};

using testing::Tick;

TEST_F(SceneryScanRoads, RiversTickedBringTheLakesOfTheWaterGroupsOntoTheMap) {
    ScanTheDemoArea([](ScanOptionsDialog& options) { Tick(options.CHK_ScanRivers, true); });
    ASSERT_EQ(scans, 1);
    const Table1<PolylineHeader>& lakes = Tables().RiverLines;
    // One lake 3 km south of each airport whose scenery code has water: Munich and San Francisco.
    ASSERT_EQ(lakes.Count(), 2);
    EXPECT_EQ(CountSaved(kSaveRivers), lakes.Count());
    for (const char* icao : {"EDDM", "KSFO"}) {
        SCOPED_TRACE(icao);
        const AirportRecord* airport = Airport(icao);
        ASSERT_NE(airport, nullptr);
        int near = 0;
        for (int32_t i = 1; i <= lakes.UpperBound(); ++i) {
            const PolylineHeader& lake = lakes[static_cast<size_t>(i)];
            const double lat = (lake.MinLat + lake.MaxLat) / 2;
            const double lon = (lake.MinLon + lake.MaxLon) / 2;
            if (std::fabs(lon - airport->Lon) < 0.05 && lat < airport->Lat &&
                airport->Lat - lat < 0.06)
                ++near;
        }
        EXPECT_EQ(near, 1);
    }
}

TEST_F(SceneryScanRoads, WithoutRiversNoLakeIsRead) {
    ScanTheDemoArea([](ScanOptionsDialog& options) { Tick(options.CHK_ScanRivers, false); });
    ASSERT_EQ(scans, 1);
    EXPECT_EQ(Tables().RiverLines.Count(), 0);
    EXPECT_EQ(CountSaved(kSaveRivers), 0);
    EXPECT_GT(Tables().TaxiwayLines.Count(), 0);
}

TEST_F(SceneryScanRoads, AirportSceneryOffDropsTheTaxiwaysAndKeepsTheGroundSurfaces) {
    ScanTheDemoArea([](ScanOptionsDialog& options) { Tick(options.CHK_ScanAPScen, false); });
    ASSERT_EQ(scans, 1);
    EXPECT_EQ(Tables().TaxiwayLines.Count(), 0);
    EXPECT_EQ(Tables().TaxiwayPoints.Count(), 0);
    EXPECT_EQ(Tables().BuildingTable.Count(), 0);
    EXPECT_EQ(CountSaved(kSaveTaxiways), 0);
    EXPECT_GT(Tables().SurfaceTable.Count(), 0);
    EXPECT_GT(Tables().SurfacePointTable.Count(), 0);
    EXPECT_EQ(CountSaved(kSaveSurfaces), Tables().SurfaceTable.Count());
}

}  // namespace
}  // namespace vp
