// SPDX-License-Identifier: GPL-3.0-or-later
// The area chooser's list, selection, load mode and the refusals of its commands.
#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_chooser.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Drives an AreaChooser directly, with no window, over a hand-built AreaState and a temporary home
// folder. A test fills the list through AddArea, builds the chooser on the same AreaState and
// calls Open before it looks at items, selection or commands. The chooser reports positions in its
// sorted list and indices into AreaList, and the tests choose data in which the two differ.
// Messages are recorded, which separates a silent refusal from a reported one. The parameterised
// suite reuses the fixture to cross the stored file number with the file found on disk.
class ChooserList : public ::testing::Test {
  protected:
    // Adds an area; with a file number its area file is written as well.
    int32_t AddArea(const std::string& name, int32_t areaId, int16_t fileNumber = 0,
                    bool writeFile = false) {
        SceneryArea a;
        a.Name = name;
        a.Description = name + " description";
        a.AreaId = areaId;
        a.DbFileNumber = fileNumber;
        areas.AreaList.push_back(a);
        // The content is just the name, not a real area file: for the chooser the presence of the
        // file is enough to offer the database mode.
        if (writeFile) WriteAreaFileBytes(fileNumber, name);
        // The count after the push is also the new entry's index, because slot 0 of AreaList is
        // not an area: the first call returns 1.
        return areas.AreaCount();
    }
    void WriteAreaFileBytes(int32_t number, const std::string& content) {
        const auto p = AreaFilePath(home.path(), number);
        // An ofstream does not create folders; without this the write would fail silently and the
        // area would look as if it had no file.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::vector<std::string> Names(const AreaChooser& c) {
        std::vector<std::string> names;
        for (const auto& item : c.Items()) names.push_back(item.Name);
        return names;
    }

    testing::TempFolder home;
    ScopedScriptedMessages messages;
    AreaState areas;
};

TEST_F(ChooserList, SortedByNameIgnoringCaseEachItemCarriesItsIndex) {
    AddArea("zulu", 11);
    AddArea("Alpha", 12);
    AddArea("bravo", 13);
    AddArea("Alpha", 14);  // the same name twice: two items
    AreaChooser c(home.path(), areas);
    c.Open();
    EXPECT_EQ(Names(c), (std::vector<std::string>{"Alpha", "Alpha", "bravo", "zulu"}));
    ASSERT_EQ(c.Items().size(), 4u);
    // Index counts from 1 in the order of adding: zulu 1, Alpha 2, bravo 3, Alpha 4. Sorted, that
    // reads 2, 4, 3, 1, with the equal names in the order they were added.
    EXPECT_EQ(c.Items()[0].Index, 2);
    EXPECT_EQ(c.Items()[1].Index, 4);
    EXPECT_EQ(c.Items()[2].Index, 3);
    EXPECT_EQ(c.Items()[3].Index, 1);
    // The alphabetically first item is selected and shown.
    EXPECT_EQ(c.SelectedPosition(), 0);
    EXPECT_EQ(c.SelectedIndex(), 2);
    EXPECT_EQ(c.Description(), "Alpha description");
    EXPECT_TRUE(c.DeleteEnabled());
    EXPECT_TRUE(c.EditEnabled());
    // Each of the two "Alpha" items acts on its own area.
    c.Select(1);
    // Position 1 leads to index 4 and so to id 14. A lookup by name would find id 12 for both
    // items.
    EXPECT_EQ(c.Load()->AreaId, 14);
    c.Select(0);
    EXPECT_EQ(c.Load()->AreaId, 12);
}

TEST_F(ChooserList, EmptyListHasNoSelectionAndNoCommands) {
    AreaChooser c(home.path(), areas);
    c.Open();
    EXPECT_TRUE(c.Items().empty());
    EXPECT_EQ(c.SelectedPosition(), -1);
    EXPECT_FALSE(c.DeleteEnabled());
    EXPECT_FALSE(c.EditEnabled());
    EXPECT_FALSE(c.Load());
    EXPECT_FALSE(c.Add());
    EXPECT_FALSE(c.Edit());
    EXPECT_FALSE(c.Delete());
    // An empty list is refused without a message, unlike a loaded area further down.
    EXPECT_TRUE(messages.shown().empty());
}

// The number in the area record and the number of the file on disk vary independently, since the
// database mode is offered only when they agree and are not 0.
struct LoadModeCase {
    const char* name;
    // Goes into DbFileNumber; 0 means that the area has no area file.
    int16_t fileNumber;
    int32_t fileWritten;  // number of the area file on disk, -1: none
    bool databaseEnabled;
};
// A failure names its case.
void PrintTo(const LoadModeCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only WithParamInterface, because ChooserList already brings the Test base; TestWithParam
// would bring it a second time.
class ChooserLoadMode : public ChooserList, public ::testing::WithParamInterface<LoadModeCase> {};

TEST_P(ChooserLoadMode, AreaFileDecidesWhetherDatabaseIsOffered) {
    const LoadModeCase& p = GetParam();
    AddArea("Only", 7, p.fileNumber);
    // The test is for 0 or more, so that the last case really puts a file with number 0 on disk.
    if (p.fileWritten >= 0) WriteAreaFileBytes(p.fileWritten, "x");
    AreaChooser c(home.path(), areas);
    c.Open();
    EXPECT_EQ(c.DatabaseEnabled(), p.databaseEnabled);
    EXPECT_EQ(c.FromBgl(), !p.databaseEnabled);  // the area file is preferred when it is there
    EXPECT_EQ(c.Load()->FromBgl, !p.databaseEnabled);
    // The user's choice: BGL always, the area file only when offered.
    c.ChooseFromBgl(true);
    EXPECT_TRUE(c.FromBgl());
    c.ChooseFromBgl(false);
    // A request for the database is ignored where it is not offered: with NumberWithoutFile,
    // FromBgl stays true after ChooseFromBgl(false).
    EXPECT_EQ(c.FromBgl(), !p.databaseEnabled);
}

// The case name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChooserLoadMode,
                         ::testing::Values(LoadModeCase{"FileOfItsNumber", 1, 1, true},
                                           LoadModeCase{"NumberWithoutFile", 1, -1, false},
                                           LoadModeCase{"FileOfAnotherNumber", 1, 2, false},
                                           LoadModeCase{"NumberZeroEvenWithAFileZero", 0, 0,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserList, SelectionFollowsTheAreaChosen) {
    AddArea("Scanned", 1, 1, true);
    AddArea("Fresh", 2);
    AreaChooser c(home.path(), areas);
    c.Open();
    ASSERT_EQ(c.Items()[0].Name, "Fresh");
    EXPECT_EQ(c.Description(), "Fresh description");
    EXPECT_TRUE(c.FromBgl());
    EXPECT_FALSE(c.DatabaseEnabled());
    // The load mode is worked out anew for each selection: "Fresh" has no area file and gives BGL,
    // "Scanned" has file 1 and switches to the database.
    c.Select(1);
    EXPECT_EQ(c.Description(), "Scanned description");
    EXPECT_FALSE(c.FromBgl());
    EXPECT_TRUE(c.DatabaseEnabled());
    c.Select(-1);  // nothing selected: no commands
    EXPECT_FALSE(c.DeleteEnabled());
    EXPECT_FALSE(c.EditEnabled());
    EXPECT_FALSE(c.Load());
}

TEST_F(ChooserList, LoadReplacesEvenALoadedAreaAddAndEditRefuseIt) {
    AddArea("Loaded", 21, 1, true);
    AddArea("Other", 22);
    // LoadedAreas holds indices into AreaList, not area ids: 1 is "Loaded", whose id is 21.
    areas.LoadedAreas.push_back(1);
    AreaChooser c(home.path(), areas);
    c.Open();
    ASSERT_EQ(c.SelectedIndex(), 1);

    const auto load = c.Load();
    ASSERT_TRUE(load);
    EXPECT_EQ(load->AreaId, 21);
    EXPECT_FALSE(load->FromBgl);
    EXPECT_FALSE(load->Adding);
    EXPECT_TRUE(messages.shown().empty());

    EXPECT_FALSE(c.Add());
    EXPECT_FALSE(c.Edit());
    // One message for each refused call, in call order: Add first, then Edit.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              "This scenery is already loaded. It cannot not be added again.");
    EXPECT_EQ(messages.shown()[1].text,
              "This scenery is currently loaded. It cannot be edited now !");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::Warning);

    c.Select(1);  // "Other" is not loaded
    const auto add = c.Add();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->AreaId, 22);
    EXPECT_TRUE(add->FromBgl);
    EXPECT_TRUE(add->Adding);
    // Edit returns the index in AreaList, 2, and neither the id 22 nor the list position 1.
    EXPECT_EQ(c.Edit(), 2);
    EXPECT_EQ(messages.shown().size(), 2u);
}

}  // namespace
}  // namespace vp
