// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusion list's engine: columns, sort, the band, new file names, the receiving area and
// Delete.
#include "scenery/areas/exclusion_editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/exclusion_file.h"
#include "core/text/text_formats.h"
#include "tests/scenery/area_window_fixtures.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Takes exclusion records through the functions behind the list: filling rows from the loaded
// areas, sorting them, turning a drawn band into a rectangle, choosing area and file name for a
// new exclusion, and deleting an existing one. These functions share the area list and the record
// tables held by the fixture; a record names its area by AreaId and its file by FileIndex. Most
// tests push records by hand, and only the deletion test loads them from files. Questions are
// answered from a queue, so an answer has to be queued before the call that asks.
ExclusionRecord Exclusion(float west, float south, float east, float north, int16_t kinds,
                          int32_t areaId, int32_t fileIndex) {
    ExclusionRecord e;
    e.Rect = {west, south, east, north};
    e.Kinds = kinds;
    e.AreaId = areaId;
    e.FileIndex = fileIndex;
    return e;
}

struct ExclusionEditor : ::testing::Test, test::AreaHomeFixture {
    ScopedScriptedMessages messages;
    fs::path dir;

    void SetUp() override { dir = Folder("Scenery"); }

    // Three loaded areas, each with one exclusion of its own.
    void ThreeAreas() {
        // Nothing is read from disk: the areas are only marked as loaded and their records pushed
        // by hand. The ids 1 to 3 below must therefore match the areas in the order added here.
        for (const char* name : {"First", "Second", "Third"}) {
            const int32_t k = AddArea(name, dir, {std::string(name) + "_X.BGL"});
            areas.LoadedAreas.push_back(k);
        }
        tables.ExclusionTable.push_back(Exclusion(8, 50, 10, 51, 10, 1, 1));  // 2 + 8
        tables.ExclusionTable.push_back(Exclusion(-1, -1, 1, 1, 15, 2, 1));   // 120 x 120 NM
        // 0.1 degree near 60 north: about 6 NM high but only about 3 NM wide, as the cosine of 60
        // degrees halves the width.
        tables.ExclusionTable.push_back(Exclusion(0, 60, 0.1f, 60.1f, 1, 3, 1));
    }
};

TEST_F(ExclusionEditor, TypeLetters) {
    const struct {
        // A set of bits: 1 gives O, 2 gives N, 4 gives A and 8 gives C, written in that order, so
        // 2 + 8 becomes "NC".
        int32_t kinds;
        const char* text;
    } cases[] = {{0, ""}, {1, "O"}, {2 | 8, "NC"}, {4, "A"}, {15, "ONAC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        EXPECT_EQ(GetExclTypeString(c.kinds), c.text);
    }
}

TEST_F(ExclusionEditor, TheColumnsOfThreeLoadedAreas) {
    ThreeAreas();
    const auto rows = FillExclusionList(areas, tables, true);
    ASSERT_EQ(rows.size(), 3u);
    // The file was listed as "First_X.BGL"; the column shows it in lower case.
    EXPECT_EQ(rows[0].Texts[kExclColumnBgl], "first_x.bgl");
    EXPECT_EQ(rows[0].Texts[kExclColumnType], "NC");
    EXPECT_EQ(rows[0].Texts[kExclColumnArea], "First");
    // The priority counts the areas loaded after this one: 2 for the first of three, 0 for the
    // last.
    EXPECT_EQ(rows[0].Texts[kExclColumnPrio], "2");  // loaded first
    EXPECT_EQ(rows[2].Texts[kExclColumnPrio], "0");  // loaded last
    // Position columns show the centre of the rectangle: (8 + 10) / 2 = 9 and (50 + 51) / 2 =
    // 50.5.
    EXPECT_EQ(rows[0].Texts[kExclColumnLon], FormatLon(9, 1, true));
    EXPECT_EQ(rows[0].Texts[kExclColumnLat], FormatLat(50.5, 1, true));
    // 2 degrees x cos(50.5) x 60.0105 = 76.35 NM; 1 degree = 60 NM.
    EXPECT_EQ(rows[0].Texts[kExclColumnWidth], "76 NM");
    EXPECT_EQ(rows[0].Texts[kExclColumnHeight], "60 NM");
    // From -1 to 1 is 2 degrees, and at the equator the cosine is 1: 2 x 60 = 120 NM.
    EXPECT_EQ(rows[1].Texts[kExclColumnWidth], "120 NM");
    EXPECT_EQ(rows[2].Index, 3);
}

TEST_F(ExclusionEditor, SortOrder) {
    ThreeAreas();
    // Widths are about 3, 76 and 120 NM for records 3, 1 and 2; compared as text, "120 NM" would
    // come first. In the last case the types are NC, ONAC and O for records 1 to 3, so descending
    // order gives 2, 3, 1.
    const struct {
        const char* name;
        std::vector<int> clicks;
        std::vector<int32_t> order;
    } cases[] = {
        {"Lat once", {kExclColumnLat}, {2, 1, 3}},
        {"Lat twice", {kExclColumnLat, kExclColumnLat}, {3, 1, 2}},
        // "6 NM" sorts before "76 NM" and "120 NM" by value, not as text.
        {"Width by value", {kExclColumnWidth}, {3, 1, 2}},
        {"Prio by value", {kExclColumnPrio}, {3, 2, 1}},
        {"Area twice, then Type: descending by type",
         {kExclColumnArea, kExclColumnArea, kExclColumnType},
         {2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sort starts ascending. Clicking the same column again reverses the direction,
        // while clicking another column keeps it, which is why the last case ends up descending.
        ExclusionSort sort;
        for (int column : c.clicks) sort.Click(column);
        // Filled anew for each case, so the order left by the previous one cannot influence the
        // result.
        auto rows = FillExclusionList(areas, tables, true);
        SortExclusionRows(rows, sort);
        std::vector<int32_t> order;
        for (const auto& r : rows) order.push_back(r.Index);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(ExclusionEditor, ABandDrawnEitherWayIsTheSameExclusion) {
    const ExclusionRecord a = ExclusionFromBand({8, 50, 9, 51});
    const ExclusionRecord b = ExclusionFromBand({9, 51, 8, 50});  // south-east to north-west
    const ExclusionRecord c = ExclusionFromBand({9, 50, 8, 51});
    for (const ExclusionRecord& e : {a, b, c}) {
        // Whichever corner the band started from, X1 and Y1 end up as the smaller values and X2
        // and Y2 as the larger.
        EXPECT_FLOAT_EQ(e.Rect.X1, 8);
        EXPECT_FLOAT_EQ(e.Rect.Y1, 50);
        EXPECT_FLOAT_EQ(e.Rect.X2, 9);
        EXPECT_FLOAT_EQ(e.Rect.Y2, 51);
    }
    EXPECT_TRUE(IsSameExclusion(a, b));
    const ViewRect sized = ExclusionSizeRect(a);
    // The rectangle is widened by 0.05 degrees: 8 becomes 7.95 and 51 becomes 51.05.
    EXPECT_FLOAT_EQ(sized.X1, 7.95f);
    EXPECT_FLOAT_EQ(sized.Y2, 51.05f);
}

TEST_F(ExclusionEditor, NewFileNames) {
    std::ofstream(dir / "VPEXC001.BGL") << "x";
    std::ofstream(dir / "VPEXC003.BGL") << "x";
    // The lowest free number is taken, so the gap at 002 is filled before 004 is used.
    EXPECT_EQ(MakeNewExclName(dir.string()), "VPEXC002.BGL");
    std::ofstream(dir / "VPEXC002.BGL") << "x";
    EXPECT_EQ(MakeNewExclName(dir.string()), "VPEXC004.BGL");
    EXPECT_TRUE(messages.shown().empty());
    // A missing folder gives an empty name and one message, so callers have to check for the empty
    // string.
    EXPECT_EQ(MakeNewExclName((home.path() / "gone").string()), "");
    ASSERT_EQ(messages.shown().size(), 1u);
    // rfind with position 0 tests whether the text begins with these words; the path behind them
    // varies.
    EXPECT_EQ(messages.shown()[0].text.rfind("The directory ", 0), 0u);
}

TEST_F(ExclusionEditor, TheReceivingArea) {
    const int32_t normal = AddArea("Normal", dir, {"A.BGL"});
    const int32_t empty = AddArea("Empty", dir, {});
    const int32_t full = AddArea("Full", dir, {});
    // Names and folders are filled together because they are parallel lists, and FileCount is set
    // separately to match. Repeating one name does no harm, as the limit concerns the count.
    for (int i = 0; i < kMaxExclusionFiles; ++i) {
        areas.AreaList[full].FileNames.push_back("F.BGL");
        areas.AreaList[full].Directories.push_back(dir.string());
    }
    areas.AreaList[full].FileCount = kMaxExclusionFiles;

    const ExclusionTarget ok = ChooseExclusionArea(areas, normal);
    EXPECT_EQ(ok.AreaId, areas.AreaList[normal].AreaId);
    EXPECT_EQ(ok.Description, "Normal description");
    EXPECT_EQ(ok.FileName, "VPEXC001.BGL");
    // Joined with a backslash whatever the platform, so the expectation is built as a string and
    // not with the path operator.
    EXPECT_EQ(ok.PathName, dir.string() + "\\VPEXC001.BGL");
    EXPECT_TRUE(ok.OkEnabled());
    // An area without files is refused silently; only the full one brings up a message.
    EXPECT_FALSE(ChooseExclusionArea(areas, empty).OkEnabled());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(ChooseExclusionArea(areas, full).OkEnabled());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "The seleted area is already full !\r\nThe maximum is 2000 *.BGL files per area");
    // Index 0 is no area, so OK stays disabled.
    EXPECT_FALSE(ChooseExclusionArea(areas, 0).OkEnabled());
}

TEST_F(ExclusionEditor, DeleteAsksFirst) {
    test::WriteNdbFile(dir / "A.BGL", 50, 8, "AAA");
    ExclusionRecord rect = Exclusion(1, 1, 2, 2, 5, 0, 0);
    ASSERT_TRUE(WriteExclusionBgl(rect, (dir / "VPEXC001.BGL").string()));
    const int32_t k = AddArea("Area", dir, {"A.BGL", "VPEXC001.BGL"});
    auto c = Context();
    // Two steps: the first call scans the scenery files and stores the area file, the second loads
    // the area from it.
    ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[k].AreaId, true, false, false));
    ASSERT_TRUE(LoadSceneryArea(c, areas.AreaList[k].AreaId, false, false, false));
    ASSERT_EQ(tables.ExclusionTable.Count(), 1);
    messages.Clear();
    // No has to come first: it must leave the record in place for the second round, where Yes
    // deletes the same record 1.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        messages.QueueAnswer(answer);
        EXPECT_EQ(DeleteExclusion(c, 1), answer == MsgAnswer::Yes);
        EXPECT_EQ(messages.shown().back().buttons, MsgButtons::YesNo);
    }
    EXPECT_FALSE(fs::exists(dir / "VPEXC001.BGL"));
    EXPECT_EQ(areas.AreaList[k].FileCount, 1);
    EXPECT_EQ(tables.ExclusionTable.Count(), 0);
    // The beacon from A.BGL is still loaded: only the exclusion's file, list entry and record are
    // gone.
    EXPECT_EQ(tables.NdbTable.Count(), 1);
}

}  // namespace
}  // namespace vp
