// SPDX-License-Identifier: GPL-3.0-or-later
// A design window's Load on its Area tab brings back every scenery area of its chart, one after
// the other, and the map is drawn once, after the last; the area chooser's Load draws it once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "chartdesign/ui/design_windows.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "mainwindow/map/map_renderer.h"
#include "scenery/areas/area_operations.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tests/app/demo_places.h"
#include "tests/app/demo_program_test.h"
#include "tools/demoarea/demo_area.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/scanfixtures/beacon_area.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp {
namespace {

class ChartAreasDrawTheMap : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_NO_FATAL_FAILURE(WriteTheDemoInstallation());
        const auto folder = sim.path() / "Scenery" / "Beacons";
        beacons = scanfixtures::AddBeaconArea(
            home.path(), "Beacons", folder, scanfixtures::WriteBeaconFolder(folder, 1, 4), &error);
        ASSERT_GT(beacons, 0) << error;
        main = std::make_unique<Main>(home.str());
        wiring = std::make_unique<ProgramWiring>(*main);
        ASSERT_TRUE(LoadTheProgram());
        // Every full drawing of the map starts the gauge with its caption.
        MapDrawHooks& hooks = main->Renderer().Hooks();
        hooks.StartProgress = [this, was = hooks.StartProgress](int percent,
                                                                const std::string& caption) {
            if (caption == kDrawingCaption) ++drawings;
            if (was) was(percent, caption);
        };
    }
    // A Scenery menu item on the area of this name: the chooser's Load or Add in the mode it
    // offers (the area file once there is one), a scan's options as they are, its area file
    // saved.
    void Choose(const char* item, const char* name) {
        testing::ModalWindowScript script;
        script.onWindow = [name](QWidget& w) {
            if (auto* chooser = dynamic_cast<SelArea*>(&w)) {
                const auto found = chooser->L_Area->findItems(name, Qt::MatchExactly);
                if (found.size() != 1) return chooser->CB_Exit->click();
                chooser->L_Area->setCurrentItem(found[0]);
                (chooser->CB_Load->isVisible() ? chooser->CB_Load : chooser->CB_Add)->click();
            } else if (auto* options = dynamic_cast<ScanOptionsDialog*>(&w)) {
                options->C_Start_Click();
            } else if (auto* save = dynamic_cast<SaveScanDialog*>(&w)) {
                save->C_Save_Click();
            }
        };
        script.Start();
        main->RunMenuItem(item);
        script.Stop();
    }

    int32_t beacons = 0;
    int drawings = 0;
};

TEST_F(ChartAreasDrawTheMap, OnceAfterTheLastAreaOfTheChart) {
    // The beacons and the demo world, each scanned and stored; then the demo world from its
    // area file, with the beacons added from theirs.
    AreaState& areas = main->State().Areas;
    Choose("MnuSceneryLoadArea", "Beacons");
    Choose("MnuSceneryLoadArea", demo::kDemoAreaName);
    ASSERT_NE(areas.AreaList[static_cast<size_t>(beacons)].DbFileNumber, 0);
    drawings = 0;
    Choose("MnuSceneryLoadArea", demo::kDemoAreaName);
    EXPECT_EQ(drawings, 1) << "the chooser's Load";
    Choose("MnuSceneryAddArea", "Beacons");
    ASSERT_EQ(areas.LoadedAreas.Count(), 2);
    EXPECT_EQ(drawings, 2) << "the chooser's Add";

    // A new SID at Zurich takes both areas into its chart.
    ASSERT_GT(demo::CentreMapOnAirport(*main, "LSZH"), 0);
    main->RunMenuItem("MnuFileNewSID");
    auto* sid = dynamic_cast<TerminalDesignWindow*>(wiring->Designs->Window(kChartSid));
    ASSERT_NE(sid, nullptr);
    auto* airports = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(airports, nullptr);
    const int zurich = airports->findText("LSZH", Qt::MatchContains);
    ASSERT_GE(zurich, 0);
    airports->setCurrentIndex(zurich);
    emit airports->activated(zurich);
    ASSERT_EQ(main->State().Design.ChartDesigns[kChartSid].Areas.size(), 3u);

    // The window's Load brings both back, from their area files, and draws the map once.
    main->RunMenuItem("MnuSceneryUnloadAll");
    ASSERT_EQ(areas.LoadedAreas.Count(), 0);
    drawings = 0;
    auto* load = sid->findChild<QPushButton*>("C_LoadArea");
    ASSERT_NE(load, nullptr);
    load->click();
    EXPECT_EQ(areas.LoadedAreas.Count(), 2);
    EXPECT_TRUE(IsAreaLoaded(areas, beacons));
    EXPECT_EQ(drawings, 1);

    messages.QueueAnswer(MsgAnswer::No);
    sid->CB_Exit_Click();
}

}  // namespace
}  // namespace vp
