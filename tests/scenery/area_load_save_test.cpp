// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "core/store/record_stream.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/scan_tables.h"
#include "tests/core/area_fixtures.h"

namespace vp {
namespace {

// Checks the way of scenery tables into an area file and back, and how the list of loaded areas
// follows. WriteFile stores tables under an area's index; LoadAndMergeArea reads such a file,
// replaces or extends the fixture's tables and notes the index in LoadedAreas. SaveArea goes the
// other way, after asking a dialog if told to. An area's index gives its place in AreaList and its
// file name, while its id is what records carry, so the two must not be mixed up.
SceneryArea NamedArea(const std::string& name, int32_t id) {
    SceneryArea a;
    a.Name = name;
    a.AreaId = id;
    a.SimType = kAreaSimFs98;
    return a;
}

// Two areas defined; area files written from the given tables.
struct AreaFixture : ::testing::Test {
    test::TempHome home;
    AreaState state;
    SceneryTables tables;
    ScanState scan;
    ScopedScriptedMessages messages;

    void SetUp() override {
        // Slot 0 of the list is unused, so Alpha gets index 1 and Beta index 2. Their ids 11 and
        // 12 differ from the indexes on purpose of telling the two apart.
        state.AreaList.push_back(NamedArea("Alpha", 11));
        state.AreaList.push_back(NamedArea("Beta", 12));
        state.AreaIdCounter = 12;
    }
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves only
    // this helper, not the calling test.
    void WriteFile(int32_t index, const SceneryTables& t) {
        const auto bytes = WriteAreaFile(t, true, SilentProgress());
        ASSERT_TRUE(WriteFileAtomically(AreaFilePath(home.path(), index), bytes));
    }
};

TEST_F(AreaFixture, LoadWithoutAddingReplacesTablesAndListsExactlyThatArea) {
    WriteFile(1, test::FullTables(10, 40));
    WriteFile(2, test::FullTables(-70, -30));
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 1, tables, state, scan, false, true, SilentProgress()));
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 2, tables, state, scan, true, true, SilentProgress()));
    // Each file holds two airports and one NDB. The second load adds to the first, giving 2 + 2
    // airports and 1 + 1 NDB.
    EXPECT_EQ(tables.AirportTable.Count(), 4);
    EXPECT_EQ(tables.NdbTable.Count(), 2);
    ASSERT_EQ(state.LoadedAreas.Count(), 2);
    EXPECT_EQ(AreaCaption(state), " - [Alpha] [Beta]");

    // Area 2 is already loaded here. Loading it without adding still drops everything and reads it
    // afresh, so it is listed once and area 1 is gone.
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 2, tables, state, scan, false, true, SilentProgress()));
    ASSERT_EQ(state.LoadedAreas.Count(), 1);
    EXPECT_EQ(state.LoadedAreas[1], 2);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
    // File 1 was built from positive numbers and file 2 from negative ones, so a negative
    // longitude shows whose airports are left.
    EXPECT_LT(tables.AirportTable[1].Lon, 0);
    EXPECT_EQ(AreaCaption(state), " - [Beta]");
    // The work tables are empty again after the load.
    EXPECT_EQ(scan.SourceAirportTables[kSourceOfRunwayList].Count(), 0);
    EXPECT_EQ(scan.SourceRunwayTables[kSourceOfSceneryCode].Count(), 0);
}

TEST_F(AreaFixture, AddingTheSameAreaTwiceDoesNotDuplicateRadioAids) {
    WriteFile(1, test::FullTables(10, 40));
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 1, tables, state, scan, false, true, SilentProgress()));
    // Same file under a second index: its navaids repeat the loaded ones exactly. Its
    // exclusions are not in the way (the rectangle excludes airports only).
    WriteFile(2, test::FullTables(10, 40));
    // Empties the exclusions of the first load so that they take no part in the second one.
    tables.ExclusionTable.Reset();
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 2, tables, state, scan, true, true, SilentProgress()));
    // Each radio aid that equals a loaded one is dropped, so the counts stay at 1 instead of
    // rising to 2. The airports likewise stay at two, not four.
    EXPECT_EQ(tables.NdbTable.Count(), 1);
    EXPECT_EQ(tables.VorTable.Count(), 1);
    EXPECT_EQ(tables.IlsTable.Count(), 1);
    EXPECT_EQ(tables.MarkerTable.Count(), 1);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
}

TEST_F(AreaFixture, MissingAreaFileIsReportedAndChangesNothing) {
    WriteFile(1, test::FullTables(10, 40));
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 1, tables, state, scan, false, true, SilentProgress()));
    messages.Clear();
    // This load would replace the tables, so the file has to be found before anything is emptied.
    // Otherwise a missing file would cost the user the loaded scenery.
    EXPECT_FALSE(
        LoadAndMergeArea(home.path(), 2, tables, state, scan, false, true, SilentProgress()));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The file name is the area's index filled up with zeros to eight digits.
    EXPECT_NE(messages.shown()[0].text.find("00000002.dbf"), std::string::npos);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
    ASSERT_EQ(state.LoadedAreas.Count(), 1);
    EXPECT_EQ(state.LoadedAreas[1], 1);
    EXPECT_FALSE(IsAreaLoaded(state, 2));
}

TEST_F(AreaFixture, RefusedVersionIsNotLoadedAndKeepsTheLoadedScenery) {
    WriteFile(1, test::FullTables(10, 40));
    ASSERT_TRUE(
        LoadAndMergeArea(home.path(), 1, tables, state, scan, false, true, SilentProgress()));
    auto bytes = WriteAreaFile(test::FullTables(0, 0), true, SilentProgress());
    const float v12 = 1.2f;
    // The version is a float in the first four bytes of the file. The rest stays as written, so
    // the version is the only reason to refuse it.
    std::memcpy(bytes.data(), &v12, 4);
    ASSERT_TRUE(WriteFileAtomically(AreaFilePath(home.path(), 2), bytes));
    messages.Clear();
    EXPECT_FALSE(
        LoadAndMergeArea(home.path(), 2, tables, state, scan, false, true, SilentProgress()));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: Invalid Version ", 0), 0u);
    EXPECT_FALSE(IsAreaLoaded(state, 2));
    EXPECT_TRUE(IsAreaLoaded(state, 1));
    EXPECT_EQ(tables.AirportTable.Count(), 2);
}

TEST_F(AreaFixture, CaptionWithoutAreas) {
    EXPECT_EQ(AreaCaption(state), " - no Scenery Area active");
    EXPECT_FALSE(IsAreaLoaded(state, 1));
}

TEST_F(AreaFixture, AreaIndexFromIdSearchesLoadedAreasOnly) {
    // LoadedAreas holds indexes into AreaList, not ids: the 2 stands for Beta with id 12.
    state.LoadedAreas.push_back(2);
    AirportRecord r;
    r.AreaId = 12;
    EXPECT_EQ(AreaIndexFromId(state, r.AreaId), 2);
    EXPECT_TRUE(messages.shown().empty());
    // 0 means not found, which is unambiguous because slot 0 never holds an area. FindAreaById
    // below searches all defined areas and so does find id 11.
    EXPECT_EQ(AreaIndexFromId(state, 11), 0);  // defined but not loaded
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "GetIndexfromAreaId: Area not found");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(state.FindAreaById(11), 1);
    EXPECT_EQ(state.FindAreaById(99), 0);
}

TEST(AreaEstimate, SizesPerCategoryInKilobytes) {
    SceneryTables t = test::FullTables(0, 0);
    SaveScanChoice c;
    EstimateAreaSize(t, c);
    // NDB 1 × 50, VOR 1 × 54, ILS 1 × 62, markers 1 × 26, airports 2 × 256, runways 1 × 106,
    // taxiways 24 + 2 × 12, buildings 28, surfaces 48 + 3 × 8, roads 2 × 24 + 4 × 12,
    // rivers 24 + 2 × 12 (river points are 12 bytes like all line points).
    const float bytes[11] = {50, 54, 62, 26, 512, 106, 48, 28, 72, 96, 48};
    // Counts are whole objects, not their points. The taxiway entry is one line of 24 bytes with
    // two points of 12 bytes, so it counts 1 but takes 48 bytes.
    const int32_t counts[11] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(c.SaveScanCounts[static_cast<size_t>(i)], counts[i]) << i;
        // Sizes are in units of 1024 bytes: the two airports take 512 bytes, which gives 0.5.
        EXPECT_FLOAT_EQ(c.SaveScanSizes[static_cast<size_t>(i)], bytes[i] / 1024.0f) << i;
    }
}

TEST_F(AreaFixture, SaveWithRunwaysOffStoresNoRunwaysAndDropsThemFromTheTables) {
    tables = test::FullTables(5, 5);
    SaveScanFlags flags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // One more save would reach 2147483647, the largest value of the type. The count starts again
    // at 0 instead, as checked below.
    state.AreaList[1].SaveCount = 2147483646;
    bool asked = false;
    // The dialog gets its arguments by reference: the counts are already filled in, and SaveArea
    // goes by the flags and the acceptance it finds afterwards.
    auto dialog = [&](SaveScanChoice& c, SaveScanFlags& f) {
        asked = true;
        EXPECT_EQ(c.SaveScanCounts[kSaveAirports], 2);
        f[kSaveRunways] = 0;
        c.SaveScanAccepted = true;
    };
    ASSERT_EQ(SaveArea(home.path(), 1, tables, state, flags, true, true, dialog, SilentProgress()),
              SaveAreaResult::Saved);
    EXPECT_TRUE(asked);
    // A category switched off is also removed from the tables in memory, so they match what the
    // file holds.
    EXPECT_EQ(tables.RunwayTable.Count(), 0);
    EXPECT_EQ(state.AreaList[1].DbFileNumber, 1);
    EXPECT_EQ(state.AreaList[1].SaveCount, 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(home.path() / "db" / "Areas" / "00000001.dbf", bytes));
    ASSERT_GE(bytes.size(), 12u);
    // The counts are 16-bit values with the low byte first, airports at byte 4 after the version
    // and runways at byte 8.
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 0);  // runway count
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 2);  // airport count
}

TEST_F(AreaFixture, DontSaveWritesNothing) {
    tables = test::FullTables(5, 5);
    SaveScanFlags flags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    auto dialog = [](SaveScanChoice& c, SaveScanFlags&) { c.SaveScanAccepted = false; };
    EXPECT_EQ(SaveArea(home.path(), 1, tables, state, flags, true, true, dialog, SilentProgress()),
              SaveAreaResult::Declined);
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    // 0 means that the area has no area file. Declining leaves it so and keeps the loaded tables
    // complete.
    EXPECT_EQ(state.AreaList[1].DbFileNumber, 0);
    EXPECT_EQ(tables.AirportTable.Count(), 2);
}

TEST_F(AreaFixture, FailedSaveIsReportedAndKeepsTheAreaWithoutFile) {
    // A non-empty folder in the area file's place cannot be replaced by the written file.
    const auto blocked = AreaFilePath(home.path(), 1);
    std::filesystem::create_directories(blocked / "keep");
    tables = test::FullTables(0, 0);
    SaveScanFlags flags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The second flag is false, so the save goes ahead without a dialog and none has to be passed.
    EXPECT_EQ(
        SaveArea(home.path(), 1, tables, state, flags, true, false, nullptr, SilentProgress()),
        SaveAreaResult::Failed);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: ", 0), 0u);
    // The number may be set only once the file is written; otherwise the area would refer to a
    // file that does not exist.
    EXPECT_EQ(state.AreaList[1].DbFileNumber, 0);
    EXPECT_TRUE(std::filesystem::exists(blocked / "keep"));
    // Nothing is left behind in the folder but the blocked entry.
    int entries = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(home.path() / "db" / "Areas"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(AreaFixture, DeleteAreaFileRemovesOnlyThatNumber) {
    WriteFile(1, test::FullTables(10, 40));
    WriteFile(2, test::FullTables(10, 40));
    DeleteAreaFile(home.path(), 1);
    DeleteAreaFile(home.path(), 7);  // no such file: nothing happens
    EXPECT_FALSE(std::filesystem::exists(AreaFilePath(home.path(), 1)));
    EXPECT_TRUE(std::filesystem::exists(AreaFilePath(home.path(), 2)));
}

}  // namespace
}  // namespace vp
