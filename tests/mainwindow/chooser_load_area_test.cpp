// SPDX-License-Identifier: GPL-3.0-or-later
// Scenery > Load Area from the main window on a temporary installation: the chooser picks a
// small builder-made area, the first load scans its scenery files and stores the area file,
// the second load reads that file; status panel 4 shows the counts both times.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <fstream>
#include <functional>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "mainwindow/ui/main_menu_bar.h"
#include "mainwindow/ui/main_window.h"
#include "platform/message_service.h"
#include "platform/program_end.h"
#include "platform/registry_store.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/save_scan_dialog.h"
#include "scenery/ui/scan_options_dialog.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_facility.h"
#include "tools/mainwindowfixtures/test_home.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using namespace bglbuild;

// Answers the modal windows that come up while a menu item runs: the chooser through onChooser,
// the scan options with Start, the save dialog with Save.
class ModalScript {
  public:
    // Runs inside the menu command while the chooser is modal, so it has to answer the chooser
    // itself for the command to go on. Act checks it for empty first and then just counts the
    // opening.
    std::function<void(SelArea&)> onChooser;
    // Totals over the whole test: Start and Stop do not reset them. After a second load that reads
    // the area file, scanOptions therefore still reads 1, not 0.
    int chooserOpenings = 0, scanOptions = 0, saveDialogs = 0;

    // The handler keeps this object's address, so a ModalScript must stay where it was built. As a
    // plain member of the fixture it does.
    ModalScript() {
        windows_.onWindow = [this](QWidget& modal) { Act(modal); };
    }
    void Start() { windows_.Start(); }
    void Stop() { windows_.Stop(); }

  private:
    // Sorts the window by its type. A window of another type matches no branch and is neither
    // counted nor answered.
    void Act(QWidget& modal) {
        if (auto* chooser = dynamic_cast<SelArea*>(&modal)) {
            ++chooserOpenings;
            if (onChooser) onChooser(*chooser);
        } else if (auto* options = qobject_cast<ScanOptionsDialog*>(&modal)) {
            ++scanOptions;
            options->C_Start_Click();
        } else if (auto* save = qobject_cast<SaveScanDialog*>(&modal)) {
            ++saveDialogs;
            save->C_Save_Click();
        }
    }
    testing::ModalWindowScript windows_;
};

// Each test starts with a catalogue that knows one area, "Tiny", whose two scenery files exist but
// whose area file does not. The test bodies build Main themselves after SetUp, so the window finds
// this state at its start.
class ChooserLoadArea : public ::testing::Test {
  protected:
    // A failed ASSERT in here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // on half an installation.
    void SetUp() override {
        testing::EnsureQtApplication();
        ClearProgramEndRequest();
        std::string error;
        ASSERT_TRUE(testing::WriteTestInstallation(home.path(), sim.path(), registry, &error))
            << error;
        // Two airports with three runways, two NDB and a marker in two scenery files.
        const auto dir = scenery.path();
        // The two runway entries of this chain and the one of the south field make up the 3
        // runways the status panel is expected to show.
        FacilityRecordSpec north{1, 5, "NORTH FIELD", {}, false};
        north.Chain = {FacilityPosition(-33, 151),
                       FacilityRunway({-33, 151, 10, 90, 8000, 150, 0, 9, 2}),
                       FacilityRunway({-33.005, 151, 10, 0, 5000, 100, 0, 36, 2}),
                       FacilityIcao("YNTH"), FacilityFrequency(118.1, 6)};
        FacilityRecordSpec south{1, 5, "SOUTH FIELD", {}, false};
        south.Chain = {FacilityPosition(-45, 170),
                       FacilityRunway({-45, 170, 5, 45, 6000, 75, 1, 4, 1}), FacilityIcao("NZST")};
        const Bytes airports = BuildFacilityFile({{0x04099999u, {north, south}, true}});
        // Binary mode keeps a byte of value 10 from becoming two bytes on Windows. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before
        // anything scans it.
        std::ofstream(dir / "FIELDS.BGL", std::ios::binary)
            .write(reinterpret_cast<const char*>(airports.data()),
                   static_cast<std::streamsize>(airports.size()));
        // These sections give the expected 2 NDB and 1 marker. No VOR or ILS is written, hence the
        // zeros in the panel text.
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{50, 8, 100, 25, 350, "AAN", "ALPHA"},
                                                NdbSpec{-20, 30, 100, 25, 360, "ABN", "BETA"}}}))
            .SetSection(kMarkers, BuildMarkerSection({{{4, 10, 50.3, 8.3, 100}}}))
            .WriteTo(dir / "RADIO.BGL");

        AreaState areas;
        SceneryArea a;
        a.Name = "Tiny";
        a.Description = "Two fields and two beacons";
        a.SimType = kAreaSimFs98;
        a.AreaId = 1;
        // FileNames and Directories run in parallel: entry i of one belongs to entry i of the
        // other, and FileCount has to keep step with both. After the loop each list has grown by
        // two.
        for (const char* f : {"FIELDS.BGL", "RADIO.BGL"}) {
            a.FileNames.push_back(f);
            a.Directories.push_back(dir.string());
            a.FileCount += 1;
        }
        areas.AreaList.push_back(a);
        // Kept level with the id given to Tiny above. The tests find its area file under the
        // number 1.
        areas.AreaIdCounter = 1;
        // Written without an area file number having been set, which is why the first load is
        // expected to offer the scenery files.
        ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
    }
    void TearDown() override { ClearProgramEndRequest(); }

    // Runs Scenery > Load Area; the chooser takes "Tiny" in the mode it offers.
    void LoadTinyFromTheMenu(Main& main) {
        // The callback stays in the script after this method returns. A test that wants another
        // answer has to replace it before its next Start.
        script.onChooser = [this](SelArea& chooser) {
            const auto found = chooser.L_Area->findItems(QStringLiteral("Tiny"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            chooser.L_Area->setCurrentItem(found[0]);
            // Read, not set, so the test learns which source the chooser ticks by itself. It has
            // to come before the click, which takes the choice.
            offeredFromBgl.push_back(chooser.O_LoadFrom[SelArea::kFromBgl]->isChecked());
            chooser.CB_Load->click();
        };
        // Must come before the menu item: RunMenuItem returns after its modal windows are
        // answered, so a later Start would come too late.
        script.Start();
        main.RunMenuItem("MnuSceneryLoadArea");
        script.Stop();
    }

    // Members are destroyed from the bottom up, so the folder guard goes before the temporary
    // folders. Windows, for one, refuses to remove a folder that is still the current one.
    testing::TempFolder home;
    testing::TempFolder sim;
    testing::TempFolder scenery;
    ScopedMemoryRegistry registry;
    ScopedScriptedMessages messages;
    testing::CurrentFolderGuard folderGuard;
    ModalScript script;
    // One entry for each time LoadTinyFromTheMenu found Tiny in the chooser: true where loading
    // from the scenery files was ticked.
    std::vector<bool> offeredFromBgl;
};

TEST_F(ChooserLoadArea, FirstLoadScansAndStoresTheSecondReadsTheAreaFile) {
    const QString counts =
        QStringLiteral(" 2 Airports, 3 Runways, 0 ILS, 1 Markers, 2 NDB and 0 VOR available");
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());

    LoadTinyFromTheMenu(main);
    EXPECT_EQ(script.chooserOpenings, 1);
    // The size is asserted before the entry is read, since a callback that did not find Tiny
    // returns without adding one.
    ASSERT_EQ(offeredFromBgl.size(), 1u);
    EXPECT_TRUE(offeredFromBgl[0]);  // no area file yet: scan the scenery files
    EXPECT_EQ(script.scanOptions, 1);
    EXPECT_EQ(script.saveDialogs, 1);
    EXPECT_EQ(main.StatusPanel(4)->text(), counts);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - [Tiny]"));
    EXPECT_TRUE(main.Menus().Action("MnuSceneryAddArea")->isEnabled());
    // The scan's save gave the area file number 1, the same number the path below is built from.
    EXPECT_EQ(main.State().Areas.AreaList[1].DbFileNumber, 1);
    EXPECT_TRUE(std::filesystem::exists(AreaFilePath(home.path(), 1)));

    main.RunMenuItem("MnuSceneryUnloadAll");
    // With the table proved empty here, the 2 airports counted at the end can come from the second
    // load alone.
    ASSERT_EQ(main.State().Scenery.AirportTable.Count(), 0);
    main.SetStatusText("");

    LoadTinyFromTheMenu(main);
    EXPECT_EQ(script.chooserOpenings, 2);
    ASSERT_EQ(offeredFromBgl.size(), 2u);
    EXPECT_FALSE(offeredFromBgl[1]);   // the area file is offered now
    EXPECT_EQ(script.scanOptions, 1);  // no second scan
    EXPECT_EQ(script.saveDialogs, 1);
    EXPECT_EQ(main.StatusPanel(4)->text(), counts);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - [Tiny]"));
    EXPECT_EQ(main.State().Scenery.AirportTable.Count(), 2);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ChooserLoadArea, ExitFromTheChooserLoadsNothing) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    script.onChooser = [](SelArea& chooser) { chooser.CB_Exit->click(); };
    script.Start();
    main.RunMenuItem("MnuSceneryLoadArea");
    script.Stop();
    EXPECT_EQ(script.chooserOpenings, 1);
    EXPECT_EQ(script.scanOptions, 0);
    EXPECT_EQ(main.State().Areas.LoadedAreas.Count(), 0);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Vantorplanner - no Scenery Area active"));
    EXPECT_FALSE(main.Menus().Action("MnuSceneryAddArea")->isEnabled());
}

}  // namespace
}  // namespace vp

namespace vp {
namespace {

// Runs through refusal, deletion and the empty catalogue in one go, because each stage needs the
// state the one before it left.
TEST_F(ChooserLoadArea, AddAndDeleteOpenTheChooserWithTheirOwnButton) {
    Main main(home.str());
    ASSERT_TRUE(main.FormLoad());
    LoadTinyFromTheMenu(main);
    ASSERT_EQ(main.State().Areas.LoadedAreas.Count(), 1);

    // Add and Delete: the loaded area is refused with a warning; Exit then closes.
    std::vector<std::string> shownButtons;
    script.onChooser = [&](SelArea& chooser) {
        std::string shown;
        // Joins the captions of the visible buttons. One button gives "&Add"; a second one showing
        // would give "&Add&Edit" and fail the comparison. isVisibleTo asks whether a button is
        // hidden within the chooser, whatever the state of the windows around it.
        for (QPushButton* b : {chooser.CB_Load, chooser.CB_Add, chooser.CB_Edit, chooser.CB_Del})
            if (b->isVisibleTo(&chooser)) shown += b->text().toStdString();
        shownButtons.push_back(shown + (chooser.F_LoadMode->isVisibleTo(&chooser) ? "+mode" : ""));
        QPushButton* command =
            chooser.CB_Add->isVisibleTo(&chooser) ? chooser.CB_Add : chooser.CB_Del;
        command->click();
        // The refused command leaves the chooser open, so Exit has to end it.
        chooser.CB_Exit->click();
    };
    for (const char* item : {"MnuSceneryAddArea", "MnuSceneryDelArea"}) {
        script.Start();
        main.RunMenuItem(item);
        script.Stop();
    }
    EXPECT_EQ(shownButtons, (std::vector<std::string>{"&Add+mode", "&Delete"}));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              "This scenery is already loaded. It cannot not be added again.");
    EXPECT_EQ(messages.shown()[1].text, "This scenery is currently loaded. It cannot be deleted!");
    EXPECT_EQ(main.State().Areas.AreaCount(), 1);
    EXPECT_TRUE(main.Menus().Action("MnuSceneryAddArea")->isEnabled());

    // Unloaded, the area can be deleted: its area file goes and areas.cfg is written at once.
    main.RunMenuItem("MnuSceneryUnloadAll");
    script.onChooser = [](SelArea& chooser) {
        chooser.CB_Del->click();
        chooser.CB_Exit->click();
    };
    script.Start();
    main.RunMenuItem("MnuSceneryDelArea");
    script.Stop();
    EXPECT_EQ(main.State().Areas.AreaCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    AreaState stored;
    // Read from disk into a fresh state while Main is still open. Closing writes the catalogue
    // too, so a check after that would not show that the deletion wrote it.
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaCount(), 0);
    // With no area left, Load Area warns instead of opening the chooser.
    script.Start();
    main.RunMenuItem("MnuSceneryLoadArea");
    script.Stop();
    EXPECT_EQ(messages.shown().back().text, "Please create or import a Scenery Area first !");
    // One load, one refused Add, one refused Delete and one Delete that went through make 4. The
    // last Load Area added none.
    EXPECT_EQ(script.chooserOpenings, 4);
}

}  // namespace
}  // namespace vp
