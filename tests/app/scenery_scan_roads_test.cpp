// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area of the demo world as a pilot scans it, with the scan options ticked as
// each case says: with Rivers the lakes of the demo's water groups reach the map's river lines
// and the save dialog counts them; with Airport Scenery off the taxiways go while the ground
// surfaces stay.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <vector>

#include "core/areas/scenery_area.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/modal_window_script.h"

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
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& modal) {
            if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
                const auto found =
                    chooser->L_Area->findItems(FromCp1252(demo::kDemoAreaName), Qt::MatchExactly);
                if (found.size() != 1) return chooser->CB_Exit->click();
                chooser->L_Area->setCurrentItem(found[0]);
                chooser->CB_Load->click();
            } else if (auto* options = dynamic_cast<ScanOptionsDialog*>(&modal)) {
                ++scans;
                tick(*options);
                options->C_Start_Click();
            } else if (auto* save = dynamic_cast<SaveScanDialog*>(&modal)) {
                for (QCheckBox* box : save->CHK_Save) saveCaptions.push_back(box->text());
                save->C_Save_Click();
            }
        };
        script.Start();
        main->RunMenuItem("MnuSceneryLoadArea");
        script.Stop();
    }
    // The count a save-dialog caption starts with ("2 Rivers, (appr. 1 KB)").
    int CountSaved(int category) const {
        if (static_cast<size_t>(category) >= saveCaptions.size()) return -1;
        return saveCaptions[static_cast<size_t>(category)].section(QLatin1Char(' '), 0, 0).toInt();
    }
    const SceneryTables& Tables() const { return main->State().Scenery; }
    // The airport's position, or none.
    const AirportRecord* Airport(const std::string& icao) const {
        for (int32_t i = 1; i <= Tables().AirportTable.UpperBound(); ++i)
            if (Tables().AirportTable[static_cast<size_t>(i)].Icao == icao)
                return &Tables().AirportTable[static_cast<size_t>(i)];
        return nullptr;
    }

    int scans = 0;
    std::vector<QString> saveCaptions;
};

void Tick(QCheckBox* box, bool on) {
    if (box->isChecked() != on) box->click();
}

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
