// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a scenery area from the chooser: the last entry and its area file fill the hole,
// loaded areas are renumbered, areas.cfg is rewritten and the selection stays in place.
#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_chooser.h"
#include "scenery/areas/delete_scenery_area.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Works on a catalogue in memory and on real files in a temporary folder, so a test can compare
// the two after a delete. AreaList, LoadedAreas and the per-area file arrays count from 1, while
// the chooser's list positions count from 0.
class ChooserDelete : public ::testing::Test {
  protected:
    // Areas "A".."E" (ids 101..105) in slots 1..5; slots in withFiles get their area file
    // holding the area's name.
    void MakeFive(std::initializer_list<int> withFiles) {
        for (int k = 1; k <= 5; ++k) {
            SceneryArea a;
            a.Name = std::string(1, static_cast<char>('A' + k - 1));
            a.Description = "area " + a.Name;
            a.AreaId = 100 + k;
            a.SimType = kAreaSimFs98;
            // Slot k gets k files, so every entry has a file count of its own and a moved entry
            // can be told from the one it replaced.
            a.FileCount = k;
            for (int f = 1; f <= k; ++f) {
                a.FileNames.push_back(a.Name + std::to_string(f) + ".BGL");
                a.Directories.push_back("C:\\Scenery\\" + a.Name);
            }
            areas.AreaList.push_back(a);
        }
        // The highest id given out so far. A delete must leave it alone, even though fewer areas
        // remain.
        areas.AreaIdCounter = 105;
        // Only these areas get a file number. The area's name as file content shows later which
        // area's file ended up under a number.
        for (int k : withFiles) {
            areas.AreaList[static_cast<size_t>(k)].DbFileNumber = static_cast<int16_t>(k);
            WriteFile(k, areas.AreaList[static_cast<size_t>(k)].Name);
        }
    }
    void WriteFile(int number, const std::string& content) {
        const auto p = AreaFilePath(home.path(), number);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    bool FileExists(int number) {
        return std::filesystem::exists(AreaFilePath(home.path(), number));
    }
    std::string FileText(int number) {
        return testing::ReadText(AreaFilePath(home.path(), number));
    }
    // Reads areas.cfg back into a fresh state, so it shows what was written to disk and not what
    // is in memory. It needs a catalogue written before, by a delete or by the test itself.
    AreaState Stored() {
        AreaState stored;
        EXPECT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
        return stored;
    }

    testing::TempFolder home;
    ScopedScriptedMessages messages;
    AreaState areas;
};

TEST_F(ChooserDelete, SecondOfFiveTakesTheLastEntryWithItsFile) {
    MakeFive({2, 5});
    areas.LoadedAreas.push_back(5);
    areas.LoadedAreas.push_back(1);
    // A copy, not a reference: the delete takes slot 5 away, and its old contents are needed for
    // comparison afterwards.
    const SceneryArea last = areas.AreaList[5];

    ASSERT_EQ(DeleteSceneryArea(home.path(), areas, 2), AreaDeleteResult::Deleted);
    ASSERT_EQ(areas.AreaCount(), 4);
    const SceneryArea& moved = areas.AreaList[2];
    EXPECT_EQ(moved.Name, "E");
    EXPECT_EQ(moved.AreaId, 105);  // the id does not change
    EXPECT_EQ(moved.FileCount, 5);
    EXPECT_EQ(moved.FileNames, last.FileNames);
    EXPECT_EQ(moved.Directories, last.Directories);
    EXPECT_EQ(moved.DbFileNumber, 2);
    // File 2 now holds what file 5 held; file 5 is gone.
    EXPECT_EQ(FileText(2), "E");
    EXPECT_FALSE(FileExists(5));
    // The loaded area 5 is loaded under its new index.
    EXPECT_EQ(areas.LoadedAreas.Count(), 2);
    // The order of loading is kept: the first loaded area changes from 5 to 2 in its place, and
    // the second, area 1, is not touched.
    EXPECT_EQ(areas.LoadedAreas[1], 2);
    EXPECT_EQ(areas.LoadedAreas[2], 1);
    // Untouched entries stay where they were.
    EXPECT_EQ(areas.AreaList[1].Name, "A");
    EXPECT_EQ(areas.AreaList[3].Name, "C");
    EXPECT_EQ(areas.AreaList[4].Name, "D");
    // areas.cfg matches at once.
    const AreaState stored = Stored();
    ASSERT_EQ(stored.AreaCount(), 4);
    EXPECT_EQ(stored.AreaList[2].Name, "E");
    EXPECT_EQ(stored.AreaList[2].DbFileNumber, 2);
    EXPECT_EQ(stored.AreaList[2].FileNames, last.FileNames);
    // Id 102 is gone, but the counter stays at 105.
    EXPECT_EQ(stored.AreaIdCounter, 105);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ChooserDelete, MovedEntryWithoutAreaFileIsOfferedFromBglOnly) {
    MakeFive({2});
    areas.AreaList[5].DbFileNumber = 5;  // numbered, but its file is missing
    ASSERT_EQ(DeleteSceneryArea(home.path(), areas, 2), AreaDeleteResult::Deleted);
    EXPECT_EQ(areas.AreaList[2].Name, "E");
    // The number is not simply changed from 5 to 2: with no file to move it becomes 0, which marks
    // an area without a database. Otherwise the chooser would offer a file 2 that does not exist.
    EXPECT_EQ(areas.AreaList[2].DbFileNumber, 0);
    EXPECT_FALSE(FileExists(2));  // the deleted area's file went with it
    AreaChooser c(home.path(), areas);
    c.Open();
    c.Select(3);  // sorted A C D E
    // List position and catalogue index differ here: E is last in the sorted list at position 3
    // but now sits in slot 2.
    ASSERT_EQ(c.SelectedIndex(), 2);
    EXPECT_TRUE(c.FromBgl());
    EXPECT_FALSE(c.DatabaseEnabled());
}

TEST_F(ChooserDelete, LastEntryMovesNothing) {
    // The neighbour in slot 4 has a file too, to show that deleting the last entry removes only
    // file 5 and renumbers nothing.
    MakeFive({4, 5});
    ASSERT_EQ(DeleteSceneryArea(home.path(), areas, 5), AreaDeleteResult::Deleted);
    ASSERT_EQ(areas.AreaCount(), 4);
    EXPECT_FALSE(FileExists(5));
    EXPECT_EQ(FileText(4), "D");
    EXPECT_EQ(areas.AreaList[4].Name, "D");
    EXPECT_EQ(areas.AreaList[4].DbFileNumber, 4);
    EXPECT_EQ(Stored().AreaCount(), 4);
}

TEST_F(ChooserDelete, MovedEntryGetsFileArraysOfItsFileCount) {
    MakeFive({});
    // Arrays longer than the file count (left over from an edit) are cut to it.
    areas.AreaList[5].FileNames.push_back("STALE.BGL");
    areas.AreaList[5].Directories.push_back("C:\\Stale");
    ASSERT_EQ(DeleteSceneryArea(home.path(), areas, 1), AreaDeleteResult::Deleted);
    EXPECT_EQ(areas.AreaList[1].Name, "E");
    // Five files plus the unused element 0 make 6. The stale name was element 6 and is cut off,
    // while E5.BGL stays at 5.
    EXPECT_EQ(areas.AreaList[1].FileNames.size(), 6u);
    EXPECT_EQ(areas.AreaList[1].Directories.size(), 6u);
    EXPECT_EQ(areas.AreaList[1].FileNames[5], "E5.BGL");
}

TEST_F(ChooserDelete, LoadedAreaIsRefusedAndNothingChanges) {
    MakeFive({3, 5});
    areas.LoadedAreas.push_back(3);
    // Nothing has written areas.cfg yet, and a refused delete is not expected to, so Stored()
    // below needs this copy to read.
    ASSERT_TRUE(WriteAreaCatalogue(home.path(), areas));
    AreaChooser c(home.path(), areas);
    c.Open();
    c.Select(2);  // "C"
    ASSERT_EQ(c.SelectedIndex(), 3);
    EXPECT_FALSE(c.Delete());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "This scenery is currently loaded. It cannot be deleted!");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(areas.AreaCount(), 5);
    EXPECT_EQ(c.Items().size(), 5u);
    // After the refusal the list still has its five entries and C stays selected at position 2.
    EXPECT_EQ(c.SelectedPosition(), 2);
    EXPECT_EQ(FileText(3), "C");
    EXPECT_EQ(FileText(5), "E");
    EXPECT_EQ(Stored().AreaCount(), 5);
}

struct SelectionCase {
    const char* name;
    int before;  // list position selected
    int after;   // list position selected after the delete
    const char* selectedName;
};
// A failure names its case.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooserDeleteSelection : public ChooserDelete,
                               public ::testing::WithParamInterface<SelectionCase> {};

// The list is sorted by name, so the next area moves up to the deleted one's position. Deleting C
// at 2 leaves A B D E and selects D, although in the catalogue it is E that fills slot 3. After
// the last position there is no next one, so the selection falls back from 4 to 3.
TEST_P(ChooserDeleteSelection, SelectionStaysAtItsPosition) {
    const SelectionCase& p = GetParam();
    MakeFive({});
    AreaChooser c(home.path(), areas);
    c.Open();
    c.Select(p.before);
    ASSERT_TRUE(c.Delete());
    ASSERT_EQ(c.Items().size(), 4u);
    EXPECT_EQ(c.SelectedPosition(), p.after);
    EXPECT_EQ(c.Items()[static_cast<size_t>(p.after)].Name, p.selectedName);
    // The description must follow to the newly selected area, even where the position number has
    // not changed.
    EXPECT_EQ(c.Description(), std::string("area ") + p.selectedName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooserDeleteSelection,
                         ::testing::Values(SelectionCase{"Third", 2, 2, "D"},
                                           SelectionCase{"First", 0, 0, "B"},
                                           SelectionCase{"Last", 4, 3, "D"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserDelete, OnlyEntryLeavesAnEmptyListWithoutCommands) {
    SceneryArea a;
    a.Name = "Single";
    a.AreaId = 9;
    a.DbFileNumber = 1;
    areas.AreaList.push_back(a);
    WriteFile(1, "Single");
    AreaChooser c(home.path(), areas);
    c.Open();
    ASSERT_TRUE(c.Delete());
    EXPECT_TRUE(c.Items().empty());
    // With no entry left the position is -1, and the commands that need a selected area are
    // switched off.
    EXPECT_EQ(c.SelectedPosition(), -1);
    EXPECT_FALSE(c.DeleteEnabled());
    EXPECT_FALSE(c.EditEnabled());
    EXPECT_EQ(areas.AreaCount(), 0);
    EXPECT_FALSE(FileExists(1));
    // The catalogue is rewritten even when it becomes empty; otherwise the deleted area would come
    // back at the next read.
    EXPECT_EQ(Stored().AreaCount(), 0);
}

TEST_F(ChooserDelete, OfTwoEqualNamesOnlyTheChosenOneGoes) {
    // The twins take slots 1 and 3 with ids 51 and 53, and "Other" takes slot 2 with id 52.
    for (int k = 1; k <= 3; ++k) {
        SceneryArea a;
        a.Name = k == 2 ? "Other" : "Twin";
        a.AreaId = 50 + k;
        areas.AreaList.push_back(a);
    }
    AreaChooser c(home.path(), areas);
    c.Open();
    ASSERT_EQ(c.Items()[2].Name, "Twin");
    // Sorted, the list is Other, Twin, Twin, with the equal names in catalogue order, so position
    // 2 is the twin from slot 3.
    ASSERT_EQ(c.Items()[2].Index, 3);
    c.Select(2);
    ASSERT_TRUE(c.Delete());
    ASSERT_EQ(areas.AreaCount(), 2);
    // A delete that looked the area up by name would hit slot 1 first and move id 53 into it.
    // Finding 51 here shows that the index of the chosen entry was used.
    EXPECT_EQ(areas.AreaList[1].AreaId, 51);
    EXPECT_EQ(areas.AreaList[2].AreaId, 52);
}

}  // namespace
}  // namespace vp
