// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of a scenery area end to end over builder-made scenery files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "tests/core/area_fixtures.h"
#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_facility.h"
#include "tools/bglbuilder/bgl_runway_list.h"

namespace vp {
namespace {

using namespace bglbuild;

// Records what the scan shows and cancels at a chosen yield.
class ScriptedScanWindow : public ScanWindow {
  public:
    ScanState* scan = nullptr;
    int cancelAtYield = 0;  // 0: never
    bool optionsAnswer = true;
    int yields = 0;
    std::vector<std::string> fileTexts;
    std::string caption, progressCaption;
    int redraws = 0;
    // The windows in the order they went or came: "chooser gone", "options", "progress".
    std::vector<std::string> windows;
    std::vector<std::string> labels;   // texts of both label panels
    int block = -1;                    // what the block panel's bar shows
    std::vector<int> blockAtFileText;  // the bar as each file text came
    int blockAtBlocksLabel = -1;       // the bar as the blocks pass was named

    void UnloadAreaChooser() override { windows.push_back("chooser gone"); }
    bool ShowScanOptions(ScanDefaults&) override {
        windows.push_back("options");
        return optionsAnswer;
    }
    void OpenProgress(const std::string& c) override {
        windows.push_back("progress");
        progressCaption = c;
    }
    void SetLabel1(const std::string& t) override { labels.push_back(t); }
    void SetLabel2(const std::string& t) override {
        labels.push_back(t);
        if (t == "Blocks") blockAtBlocksLabel = block;
    }
    void YieldEvents() override {
        if (++yields == cancelAtYield) scan->ScanCancelled = true;
    }
    void SetFileText(const std::string& t) override {
        fileTexts.push_back(t);
        blockAtFileText.push_back(block);
    }
    void SetBlockPercent(int percent) override { block = percent; }
    void SetMainCaption(const std::string& c) override { caption = c; }
    void RedrawMap() override { ++redraws; }
};

NdbSpec Ndb(const std::string& ident, double lat, double lon, double khz) {
    return NdbSpec{lat, lon, 100, 25, khz, ident, ident + " BEACON"};
}

RadioSpec Radio(int type, const std::string& ident, double lat, double lon) {
    RadioSpec r;
    r.Type = type;
    r.Ident = ident;
    r.Name = "STATION " + ident;
    r.Lat = r.Lat2 = lat;
    r.Lon = r.Lon2 = lon;
    r.Course = 90;
    return r;
}

struct ScanFixture : ::testing::Test {
    test::TempHome home;
    ScopedScriptedMessages messages;
    AreaState areas;
    SceneryTables tables;
    ScanState scan;
    ScanDefaults options;
    ScriptedScanWindow window;

    void SetUp() override {
        window.scan = &scan;
        const auto dir = home.path() / "Scenery";
        std::filesystem::create_directories(dir);
        // File A: two NDB, a VOR and an ILS on one channel, two markers, one exclusion.
        BglFileBuilder()
            .Channels(10, 10)
            .SetSection(kNdb,
                        BuildNdbSection({{Ndb("AAN", 50, 8, 350), Ndb("ABN", 50.5, 8.5, 360)}}))
            .SetSection(
                kVorIls,
                BuildVorIlsSection({{{{Radio(4, "AAV", 50.1, 8.1), Radio(5, "IAAI", 50.2, 8.2)}}}}))
            .SetSection(kMarkers,
                        BuildMarkerSection({{{4, 10, 50.3, 8.3, 100}, {6, 10, 50.35, 8.35, 100}}}))
            .SetSection(kExclusions, BuildExclusionSection({{3, 1, 51, 50.9, 9.1, 9}, {0}}))
            .WriteTo(dir / "A.BGL");
        // File B: facility data of two airports far apart, one with two runways.
        FacilityRecordSpec north{1, 5, "NORTH FIELD", {}, false};
        north.Chain = {FacilityPosition(-33, 151),
                       FacilityRunway({-33, 151, 10, 90, 8000, 150, 0, 9, 2}),
                       FacilityRunway({-33.005, 151, 10, 0, 5000, 100, 0, 36, 2}),
                       FacilityIcao("YNTH"), FacilityFrequency(118.1, 6)};
        FacilityRecordSpec south{1, 5, "SOUTH FIELD", {}, false};
        south.Chain = {FacilityPosition(-45, 170),
                       FacilityRunway({-45, 170, 5, 45, 3000, 75, 1, 4, 1}), FacilityIcao("NZST")};
        const Bytes b = BuildFacilityFile({{0x04099999u, {north, south}, true}});
        std::ofstream(dir / "B.BGL", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        SceneryArea a;
        a.Name = "Two files";
        a.AreaId = 42;
        a.SimType = kAreaSimFs98;
        for (const char* f : {"A.BGL", "B.BGL"}) {
            a.FileNames.push_back(f);
            a.Directories.push_back(dir.string());
            a.FileCount += 1;
        }
        areas.AreaList.push_back(a);
        SceneryArea empty;
        empty.Name = "Nothing";
        empty.AreaId = 43;
        areas.AreaList.push_back(empty);
    }
    ScanContext Context() {
        ScanContext c{areas, tables, scan, options, window, {}, nullptr};
        c.decompress.home = home.path();
        return c;
    }
};

TEST_F(ScanFixture, TwoFilesScannedEndToEnd) {
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
    EXPECT_EQ(tables.NdbTable.Count(), 2);
    EXPECT_EQ(tables.VorTable.Count(), 1);
    EXPECT_EQ(tables.IlsTable.Count(), 1);
    EXPECT_EQ(tables.MarkerTable.Count(), 2);
    EXPECT_EQ(tables.ExclusionTable.Count(), 1);
    ASSERT_EQ(tables.AirportTable.Count(), 2);
    EXPECT_EQ(tables.RunwayTable.Count(), 3);
    EXPECT_EQ(tables.NdbTable[2].Ident, "ABN");
    EXPECT_EQ(tables.NdbTable[2].AreaId, 42);
    EXPECT_EQ(tables.NdbTable[2].FileIndex, 1);
    // Sorted by north edge: the southern field first; both from file 2.
    EXPECT_EQ(tables.AirportTable[1].Icao, "NZST");
    EXPECT_EQ(tables.AirportTable[2].Icao, "YNTH");
    EXPECT_EQ(tables.AirportTable[2].FileIndex, 2);
    EXPECT_EQ(tables.AirportTable[2].AreaId, 42);
    EXPECT_EQ(tables.AirportTable[2].Source, kSourceFacility);
    EXPECT_EQ(tables.AirportTable[1].Name, "SOUTH FIELD");
    ASSERT_EQ(areas.LoadedAreas.Count(), 1);
    EXPECT_EQ(areas.LoadedAreas[1], 1);
    EXPECT_EQ(window.caption, "Vantorplanner - [Two files]");
    EXPECT_EQ(window.progressCaption, "Scanning Scenery Area 'Two files'");
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(window.yields, 4);  // once per file in each pass
    const auto& t = window.fileTexts;
    EXPECT_NE(std::find(t.begin(), t.end(), "A.BGL (1 of 2)  "), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "B.BGL (2 of 2)  "), t.end());
    EXPECT_EQ(t.back(), "Clean Up");
    EXPECT_TRUE(messages.shown().empty());
    // The work tables are empty after the scan.
    EXPECT_EQ(scan.SourceAirportTables[kSourceOfSceneryCode].Count(), 0);
}

TEST_F(ScanFixture, TheChooserGoesFirstAndTheLabelsAreThoseTheWindowMakesRoomFor) {
    options.INIMinRwyLenFt = 100;  // every step of the merge
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
    EXPECT_EQ(window.windows, (std::vector<std::string>{"chooser gone", "options", "progress"}));
    ASSERT_FALSE(window.labels.empty());
    for (const std::string& label : window.labels) {
        EXPECT_NE(std::find(kScanLabelTexts.begin(), kScanLabelTexts.end(), label),
                  kScanLabelTexts.end())
            << label;
    }
    // An empty area leaves the chooser where it is.
    window.windows.clear();
    EXPECT_EQ(ScanSceneryArea(c, 2, false), ScanOutcome::NotStarted);
    EXPECT_TRUE(window.windows.empty());
}

// The library pass counts its files on the block bar; the blocks pass starts it at 0, whether
// the files are read in turn or side by side.
TEST_F(ScanFixture, TheBlocksPassStartsTheBlockBarAtZero) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " reading threads");
        window.fileTexts.clear();
        window.blockAtFileText.clear();
        auto c = Context();
        c.readingThreads = threads;
        ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
        // The library pass left its count of files on the bar.
        EXPECT_EQ(window.blockAtBlocksLabel, 2);
        const auto& t = window.fileTexts;
        const auto first = std::find(t.begin(), t.end(), "A.BGL (1 of 2)  ");
        ASSERT_NE(first, t.end());
        EXPECT_EQ(window.blockAtFileText[static_cast<size_t>(first - t.begin())], 0);
    }
}

TEST_F(ScanFixture, CancelAfterTheFirstFileKeepsWhatWasRead) {
    window.cancelAtYield = 3;  // two library yields, then the first block file
    auto c = Context();
    EXPECT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Cancelled);
    EXPECT_EQ(tables.NdbTable.Count(), 2);
    EXPECT_EQ(tables.VorTable.Count(), 1);
    EXPECT_EQ(tables.IlsTable.Count(), 1);
    EXPECT_EQ(tables.MarkerTable.Count(), 2);
    EXPECT_EQ(tables.AirportTable.Count(), 0);  // file 2 was not read
    EXPECT_EQ(window.yields, 3);
    // The area counts as loaded with what was read.
    ASSERT_EQ(areas.LoadedAreas.Count(), 1);
    EXPECT_EQ(window.caption, "Vantorplanner - [Two files]");
}

TEST_F(ScanFixture, AbortOnAMissingFileStopsTheReading) {
    std::filesystem::remove(home.path() / "Scenery" / "A.BGL");
    messages.QueueAnswer(MsgAnswer::Abort);
    auto c = Context();
    EXPECT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Cancelled);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(tables.NdbTable.Count(), 0);  // nothing was read after the abort
}

TEST_F(ScanFixture, EmptyAreaIsReportedAndChangesNothing) {
    tables = test::FullTables(0, 0);
    areas.LoadedAreas.push_back(1);
    auto c = Context();
    EXPECT_EQ(ScanSceneryArea(c, 2, false), ScanOutcome::NotStarted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "The scenery area 'Nothing' is empty !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
    EXPECT_EQ(areas.LoadedAreas.Count(), 1);
}

TEST_F(ScanFixture, CancelledOptionsLeaveTheLoadedSceneryInPlace) {
    tables = test::FullTables(0, 0);
    areas.LoadedAreas.push_back(2);
    window.optionsAnswer = false;
    auto c = Context();
    EXPECT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::NotStarted);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
    EXPECT_EQ(tables.NdbTable.Count(), 1);
    ASSERT_EQ(areas.LoadedAreas.Count(), 1);
    EXPECT_EQ(areas.LoadedAreas[1], 2);
    EXPECT_EQ(window.redraws, 0);
}

TEST_F(ScanFixture, NavaidsOffReadsNoRadioSectionsButExclusionsAndFacilities) {
    options.INIScanNavaids = 0;
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
    EXPECT_EQ(tables.NdbTable.Count() + tables.VorTable.Count() + tables.MarkerTable.Count(), 0);
    EXPECT_EQ(tables.ExclusionTable.Count(), 1);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
}

TEST_F(ScanFixture, MinimumRunwayLengthDropsTheShortField) {
    options.INIMinRwyLenFt = 4000;
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, 1, false), ScanOutcome::Completed);
    ASSERT_EQ(tables.AirportTable.Count(), 1);
    EXPECT_EQ(tables.AirportTable[1].Icao, "YNTH");
    EXPECT_EQ(tables.RunwayTable.Count(), 2);  // its 5000 ft runway stays with it
}

TEST_F(ScanFixture, AddingKeepsTheLoadedAreaFirst) {
    tables = test::FullTables(0, 0);
    areas.LoadedAreas.push_back(2);
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, 1, true), ScanOutcome::Completed);
    EXPECT_EQ(tables.NdbTable.Count(), 1 + 2);
    EXPECT_EQ(tables.AirportTable.Count(), 2 + 2);
    ASSERT_EQ(areas.LoadedAreas.Count(), 2);
    EXPECT_EQ(areas.LoadedAreas[1], 2);
    EXPECT_EQ(areas.LoadedAreas[2], 1);
    EXPECT_EQ(window.caption, "Vantorplanner - [Nothing] [Two files]");
}

// Scenery-code airports of a new area with the source merge off.
TEST_F(ScanFixture, AddingWithAirportsAndRunwaysOffStillMergesTheNewAirports) {
    tables = test::FullTables(0, 0);  // two airports loaded
    options.INIScanAPTRWY = 0;
    scan.SourceAirportTables[kSourceOfSceneryCode].push_back(test::Airport("NEW1", 100, 10));
    scan.SourceAirportTables[kSourceOfSceneryCode].push_back(test::Airport("EDDF", 0, 0));
    scan.SourceRunwayTables[kSourceOfSceneryCode].push_back(test::Runway(100, 10, 5000));
    auto c = Context();
    MergeScannedTables(c, true);
    // NEW1 joins; the repeated EDDF is merged into the loaded one.
    ASSERT_EQ(tables.AirportTable.Count(), 3);
    EXPECT_EQ(tables.AirportTable[3].Icao, "NEW1");
    EXPECT_EQ(tables.RunwayTable.Count(), 2);
}

TEST_F(ScanFixture, AirportsAndRunwaysOffCopiesTheSceneryCodeTablesIntoEmptyTables) {
    options.INIScanAPTRWY = 0;
    scan.SourceAirportTables[kSourceOfSceneryCode].push_back(test::Airport("NTH", 0, 20));
    scan.SourceAirportTables[kSourceOfSceneryCode].push_back(test::Airport("STH", 0, -20));
    scan.SourceAirportTables[kSourceOfRunwayList].push_back(test::Airport("LST", 50, 5));
    auto c = Context();
    MergeScannedTables(c, false);
    // Sorted by north; the runway-list airport is not merged and is lost.
    ASSERT_EQ(tables.AirportTable.Count(), 2);
    EXPECT_EQ(tables.AirportTable[1].Icao, "STH");
    EXPECT_EQ(tables.AirportTable[2].Icao, "NTH");
}

// A third area: one file with a runway-list record of magnetic heading 270, listed under
// the name given (the file itself is "C.BGL").
int32_t AddRunwayListArea(ScanFixture& f, const std::string& listedName) {
    RunwayListRecordSpec r;
    r.Lat = 49;
    r.Lon = 2.5;
    r.Heading = 270;
    r.Text = "CHARLES DE GAULLE LFPG - RWY 27R";
    r.Elevation = 100;
    r.AtisMhz = 118.75;
    const auto dir = f.home.path() / "Scenery";
    BglFileBuilder()
        .SetSection(kRunwayList, BuildRunwayListSection({{"PARIS", {r}, {}}}))
        .WriteTo(dir / "C.BGL");
    SceneryArea a;
    a.Name = "List";
    a.AreaId = 44;
    a.SimType = kAreaSimFs98;
    a.FileNames.push_back(listedName);
    a.Directories.push_back(dir.string());
    a.FileCount = 1;
    f.areas.AreaList.push_back(a);
    return f.areas.AreaCount();
}

TEST_F(ScanFixture, TheProgramsVariationGridTurnsRunwayListHeadingsTrue) {
    const int32_t index = AddRunwayListArea(*this, "C.BGL");
    MagVarGrid grid;  // 10 degrees East everywhere
    grid.Values.fill(static_cast<int16_t>(std::lround(10 * 182.04444)));
    auto c = Context();
    c.magVar = &grid;
    ASSERT_EQ(ScanSceneryArea(c, index, false), ScanOutcome::Completed);
    ASSERT_EQ(tables.RunwayTable.Count(), 1);
    EXPECT_NEAR(tables.RunwayTable[1].Heading, 280, 0.01);
}

TEST_F(ScanFixture, FileListedInAnotherCaseIsFoundAndRead) {
    const int32_t index = AddRunwayListArea(*this, "c.bgl");
    auto c = Context();
    ASSERT_EQ(ScanSceneryArea(c, index, false), ScanOutcome::Completed);
    ASSERT_EQ(tables.RunwayTable.Count(), 1);
    EXPECT_NEAR(tables.RunwayTable[1].Heading, 270, 0.01);  // no grid: magnetic kept
    EXPECT_EQ(tables.AirportTable[1].Icao, "LFPG");
}

}  // namespace
}  // namespace vp
