// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a scenery area by scan and from its area file, and the main window state afterwards.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/load_scenery_area.h"
#include "tests/core/area_fixtures.h"
#include "tools/bglbuilder/bgl_builder.h"

namespace vp {
namespace {

using namespace bglbuild;

// Loads areas through LoadSceneryArea from small BGL files and checks the tables, the stored files
// and the state of the main window afterwards. A load either scans the BGL files, after which it
// may offer to save, or reads the area file of an earlier save. This window takes the place of the
// real one: it notes each call, answers the save dialog from saveAnswer and can cancel a scan at a
// chosen yield. The fixture's context ties window, tables and areas together, so tests read
// results straight from the fixture. The scan pointer must be set before a yield can cancel.
class RecordingLoadWindow : public SceneryLoadWindow {
  public:
    ScanState* scan = nullptr;
    // 0 never cancels, because yields is raised before the comparison and so starts at 1.
    int cancelAtYield = 0;
    int yields = 0;
    std::map<std::string, bool> items;
    // Reading a kind that was never set adds it as false, so it counts as disabled. The same holds
    // for items, which is why a test for no calls at all must check that the map is empty.
    std::map<int, bool> newChart;
    std::set<int> openDesignWindows;
    std::string status, caption;
    int saveDialogs = 0, redraws = 0;
    bool saveAnswer = true;

    void YieldEvents() override {
        if (++yields == cancelAtYield) scan->ScanCancelled = true;
    }
    void SetEditSurfacesEnabled(bool on) override { items["EditSurfaces"] = on; }
    void SetEditExclusionsEnabled(bool on) override { items["EditExclusions"] = on; }
    void SetAddAreaEnabled(bool on) override { items["AddArea"] = on; }
    void SetUnloadAllEnabled(bool on) override { items["UnloadAll"] = on; }
    void SetStatusText(const std::string& t) override { status = t; }
    void SetMainCaption(const std::string& c) override { caption = c; }
    void SetNewChartEnabled(int kind, bool on) override { newChart[kind] = on; }
    bool DesignWindowOpen(int kind) const override { return openDesignWindows.count(kind) > 0; }
    // The flags are left as they came, so accepting saves the categories that were already chosen.
    void ShowSaveScanDialog(SaveScanChoice& c, SaveScanFlags&) override {
        ++saveDialogs;
        c.SaveScanAccepted = saveAnswer;
    }
    void RedrawMap() override { ++redraws; }
};

struct LoadFixture : ::testing::Test {
    test::TempHome home;
    ScopedScriptedMessages messages;
    AreaState areas;
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    RecordingLoadWindow window;

    void SetUp() override {
        window.scan = &scan;
        const auto dir = home.path() / "Scenery";
        std::filesystem::create_directories(dir);
        // ONE.BGL holds two NDBs and one marker, TWO.BGL a single NDB. The counts in the tests
        // below follow from these.
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{50, 8, 100, 25, 350, "AAN", "ALPHA"},
                                                NdbSpec{-20, 30, 100, 25, 360, "ABN", "BETA"}}}))
            .SetSection(kMarkers, BuildMarkerSection({{{4, 10, 50.3, 8.3, 100}}}))
            .WriteTo(dir / "ONE.BGL");
        BglFileBuilder()
            .SetSection(kNdb, BuildNdbSection({{NdbSpec{10, 10, 100, 25, 370, "CCN", "GAMMA"}}}))
            .WriteTo(dir / "TWO.BGL");
        for (int k = 1; k <= 2; ++k) {
            SceneryArea a;
            a.Name = k == 1 ? "One" : "Two";
            // Ids 101 and 102 belong to the indexes 1 and 2. LoadSceneryArea takes the id, while
            // the area files are named by index.
            a.AreaId = 100 + k;
            a.SimType = kAreaSimFs98;
            // The name goes behind the blank slot 0, so the only file has index 1 and matches the
            // FileCount of 1.
            a.FileNames.push_back(k == 1 ? "ONE.BGL" : "TWO.BGL");
            a.Directories.push_back(dir.string());
            a.FileCount = 1;
            areas.AreaList.push_back(a);
        }
        areas.AreaIdCounter = 102;
    }
    // The context works on the fixture's members, so one context can serve several loads in a row
    // and each load sees what the one before left.
    SceneryLoadContext Context() {
        return SceneryLoadContext{home.path(), areas, tables, scan, options, window, {}};
    }
};

TEST_F(LoadFixture, StatusTextCountsWithALeadingBlankEach) {
    SceneryTables t = test::FullTables(0, 0);
    // The words do not change with the number, so a single runway still reads 1 Runways.
    EXPECT_EQ(LoadedCountsText(t),
              " 2 Airports, 1 Runways, 1 ILS, 1 Markers, 1 NDB and 1 VOR available");
}

TEST_F(LoadFixture, ScanThenSaveThenLoadFromTheAreaFile) {
    auto c = Context();
    // The third argument chooses the scan, and the fourth tells whether to add to the loaded
    // scenery. This scan replaces, asks once and saves.
    ASSERT_TRUE(LoadSceneryArea(c, 101, true, false, true));
    EXPECT_EQ(window.saveDialogs, 1);
    EXPECT_EQ(areas.AreaList[1].DbFileNumber, 1);
    EXPECT_EQ(areas.AreaList[1].SaveCount, 1);
    EXPECT_TRUE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    EXPECT_TRUE(window.items["EditSurfaces"]);  // a saved area can be edited
    EXPECT_EQ(window.status, " 0 Airports, 0 Runways, 0 ILS, 1 Markers, 2 NDB and 0 VOR available");
    EXPECT_EQ(window.caption, "Vantorplanner - [One]");
    for (int kind : {2, 3, 4, 5}) EXPECT_TRUE(window.newChart[kind]) << kind;
    EXPECT_TRUE(window.items["EditExclusions"]);
    EXPECT_TRUE(window.items["AddArea"]);
    EXPECT_TRUE(window.items["UnloadAll"]);
    // areas.cfg holds the new file number.
    AreaState stored;
    // The file number must also reach the disk, or the next start of the program would not know
    // that the area has an area file.
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaList[1].DbFileNumber, 1);

    // The second load comes from the area file.
    tables.ResetSceneryArrays();
    // Cleared so that the text checked below can only come from the second load.
    window.status.clear();
    ASSERT_TRUE(LoadSceneryArea(c, 101, false, false, true));
    // Still one dialog: scenery read from the area file is already saved, so there is nothing to
    // ask.
    EXPECT_EQ(window.saveDialogs, 1);
    EXPECT_EQ(tables.NdbTable.Count(), 2);
    EXPECT_EQ(tables.MarkerTable.Count(), 1);
    EXPECT_TRUE(window.items["EditSurfaces"]);
    EXPECT_EQ(window.status, " 0 Airports, 0 Runways, 0 ILS, 1 Markers, 2 NDB and 0 VOR available");
}

TEST_F(LoadFixture, DontSaveKeepsTablesWritesNoFileButRewritesAreasCfg) {
    window.saveAnswer = false;
    auto c = Context();
    // Declining the save does not make the load fail, since the scanned scenery is in the tables.
    ASSERT_TRUE(LoadSceneryArea(c, 101, true, false, false));
    EXPECT_EQ(tables.NdbTable.Count(), 2);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    EXPECT_TRUE(std::filesystem::exists(AreaCataloguePath(home.path())));
    // Surfaces can be edited only for an area with an area file, and declining has left none.
    EXPECT_FALSE(window.items["EditSurfaces"]);
    EXPECT_EQ(window.redraws, 1);  // the scan's own drawing only
}

TEST_F(LoadFixture, AddingByScanShowsTheExclusionNoteAndStoresNothing) {
    auto c = Context();
    window.saveAnswer = false;
    ASSERT_TRUE(LoadSceneryArea(c, 101, true, false, false));
    messages.Clear();
    // The fourth argument is now true, so area 2 joins area 1. The tables then hold 2 + 1 = 3
    // NDBs.
    ASSERT_TRUE(LoadSceneryArea(c, 102, true, true, false));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Exclusion Areas in scenery already loaded will be ignored !Please load from "
              "Database to see the effects of inclusions");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    // The one dialog belongs to the first load. Adding by scan does not offer to save, because the
    // tables then hold both areas mixed.
    EXPECT_EQ(window.saveDialogs, 1);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 2)));
    EXPECT_EQ(tables.NdbTable.Count(), 3);
    EXPECT_EQ(window.caption, "Vantorplanner - [One] [Two]");
}

TEST_F(LoadFixture, OpenDesignWindowKeepsItsNewItemDisabled) {
    window.openDesignWindows.insert(kNewChartSid);
    auto c = Context();
    ASSERT_TRUE(LoadSceneryArea(c, 101, true, false, false));
    // An open design window keeps its own menu item off, while the other three kinds are enabled
    // by the load as usual.
    EXPECT_FALSE(window.newChart[kNewChartSid]);
    EXPECT_TRUE(window.newChart[kNewChartStar]);
    EXPECT_TRUE(window.newChart[kNewChartApproach]);
    EXPECT_TRUE(window.newChart[kNewChartEnRoute]);
}

TEST_F(LoadFixture, UnknownAreaIdChangesNothing) {
    auto c = Context();
    EXPECT_FALSE(LoadSceneryArea(c, 999, true, false, true));
    // An unknown id has to be refused before any item is set. The empty map proves that no setter
    // was called, not just that the items are off.
    EXPECT_TRUE(window.items.empty());
    EXPECT_TRUE(window.status.empty());
}

TEST_F(LoadFixture, CancelledScanStillUpdatesStatusCaptionAndNewItems) {
    window.cancelAtYield = 1;  // during the library pass: nothing is read
    // Old scenery to start with: the zeros in the status text show that the tables were emptied
    // before the scan was cancelled.
    tables = test::FullTables(0, 0);
    auto c = Context();
    EXPECT_FALSE(LoadSceneryArea(c, 101, true, false, true));
    EXPECT_EQ(window.saveDialogs, 0);
    EXPECT_EQ(window.status, " 0 Airports, 0 Runways, 0 ILS, 0 Markers, 0 NDB and 0 VOR available");
    // The area counts as loaded although the load returned false, so the caption names it and
    // Unload All is available.
    EXPECT_EQ(window.caption, "Vantorplanner - [One]");
    EXPECT_TRUE(window.items["UnloadAll"]);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
}

TEST_F(LoadFixture, MissingAreaFileIsReportedAndTheAreaIsNotLoaded) {
    areas.AreaList[2].DbFileNumber = 2;  // listed, but the file is gone
    auto c = Context();
    EXPECT_FALSE(LoadSceneryArea(c, 102, false, false, true));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(areas.LoadedAreas.Count(), 0);
    EXPECT_EQ(window.caption, "Vantorplanner - no Scenery Area active");
    // With no area loaded there is nothing to design charts from, so the items for new charts stay
    // off.
    for (int kind : {2, 3, 4, 5}) EXPECT_FALSE(window.newChart[kind]) << kind;
}

}  // namespace
}  // namespace vp
