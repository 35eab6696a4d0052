// SPDX-License-Identifier: GPL-3.0-or-later
// The area editor's engine: file list, limit, size, Finish and Cancel.
#include "scenery/areas/area_editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/areas/area_file.h"
#include "tests/scenery/area_window_fixtures.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Drives the area editor's engine without a window and checks what it leaves in the shared area
// list, in the stored catalogue and on disk. The editor tests build an editor over the fixture's
// areas, settings and finder, then call Open with 0 for a new area or with the index of an
// existing one. They change the file list and either read it back or end with Finish, Cancel or
// CloseBox. An existing area is edited in place in AreaList, which is why cancelling has to
// restore it. File and area lists count from 1, with a blank entry in slot 0.
void WriteBytes(const fs::path& path, size_t size) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns. Size 0 leaves an empty file, enough where only the name matters.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// The fixture has the same name as the class under test and hides it inside this namespace, so the
// class must be written as vp::AreaEditor below.
struct AreaEditor : ::testing::Test, test::AreaHomeFixture {
    // Records the messages shown and answers questions from a queue. An answer has to be queued
    // before the call that asks.
    ScopedScriptedMessages messages;
    fs::path scenery;
    AreaEditorSettings settings;
    QuickFinderShared finder;

    void SetUp() override {
        scenery = Folder("Scenery");
        settings.SceneryFolder = scenery.string();
        settings.PreferredSimulator = 4;
    }
    // The editor works on the fixture's own areas and finder, so a test sees its changes in areas
    // and can still change finder after this call. Settings are filled in before it.
    vp::AreaEditor Editor() { return vp::AreaEditor(home.path(), areas, settings, &finder); }
    // Items() gives the files in name order without regard to case, which can differ from the
    // storage order in FileNames.
    static std::vector<std::string> Names(const vp::AreaEditor& e) {
        std::vector<std::string> names;
        for (const auto& item : e.Items()) names.push_back(item.Name);
        return names;
    }
    // An existing area of five files F1..F5 with an area file and a save count of 7.
    int32_t FiveFileArea() {
        const int32_t k =
            AddArea("Five", scenery, {"F1.BGL", "F2.BGL", "F3.BGL", "F4.BGL", "F5.BGL"});
        areas.AreaList[k].SaveCount = 7;
        areas.AreaList[k].DbFileNumber = static_cast<int16_t>(k);
        // Ten filler bytes are enough, because the tests look only at whether the area file
        // exists.
        WriteBytes(AreaFilePath(home.path(), k), 10);
        return k;
    }
};

// Only the preferences 2 and 4 give a type other than 3: 0 and 1 end at 3, just as 3 itself does.
TEST_F(AreaEditor, NewAreaSimulatorType) {
    const struct {
        int32_t preferred;
        int32_t simType;
    } cases[] = {{0, 3}, {1, 3}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred);
        settings.PreferredSimulator = c.preferred;
        auto e = Editor();
        ASSERT_TRUE(e.Open(0));
        EXPECT_EQ(e.Area().SimType, c.simType);
        EXPECT_EQ(e.Area().FileCount, 0);
        // A new area has no file whose folder could be used, so the start folder comes from the
        // settings.
        EXPECT_EQ(e.StartFolder(), scenery.string());
    }
}

TEST_F(AreaEditor, SameFileAndFolderSpelledInAnotherCase) {
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    const struct {
        const char* name;
        const char* folder;
        int added;
    } cases[] = {
        {"A.BGL", "/x/Scenery", 1},
        {"A.BGL", "/x/Scenery", 0},  // the same file again
        {"A.BGL", "/x/scenery", 1},  // another spelling is another entry
        {"a.bgl", "/x/Scenery", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.folder);
        // The return value counts the files really added, not those asked for. Name and folder are
        // compared exactly, so the four cases add 1 + 0 + 1 + 1 = 3 entries.
        EXPECT_EQ(e.AddSelected(c.folder, {c.name}), c.added);
    }
    EXPECT_EQ(e.Area().FileCount, 3);
}

TEST_F(AreaEditor, TheLimitAddsOneOfThreeAndWarns) {
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    // Fills the list directly up to one below the limit of 2000, so that exactly one of the next
    // three files fits.
    for (int i = 1; i <= 1999; ++i) AddFileToArea(e.Area(), "F" + std::to_string(i), "/s");
    EXPECT_EQ(e.AddSelected("/t", {"X1.BGL", "X2.BGL", "X3.BGL"}), 1);
    EXPECT_EQ(e.Area().FileCount, 2000);
    // The last file stands at index 2000, not 1999, because slot 0 stays blank.
    EXPECT_EQ(e.Area().FileNames[2000], "X1.BGL");
    // X2.BGL and X3.BGL are both refused, yet the user sees one warning for the whole call.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "An area cannot have more than 2000 files, sorry.\r\nThis area already has 2000 "
              "files.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
}

TEST_F(AreaEditor, AddSubDirsOverMoreThanTheLimitWarnsOnce) {
    // Three folders of 700 files make 2100, 100 more than fit, so the limit is reached inside the
    // third folder and the walk has to stop there.
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < 700; ++i)
            WriteBytes(scenery / ("Sub" + std::to_string(f)) / ("F" + std::to_string(i) + ".BGL"),
                       0);
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(e.AddSubDirs(scenery.string()), 2000);
    EXPECT_EQ(e.Area().FileCount, 2000);
    ASSERT_EQ(messages.shown().size(), 2u);  // the question, then one warning
    EXPECT_EQ(messages.shown()[0].text, kAddSubDirsQuestion);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(messages.shown()[1].text.rfind("An area cannot have more than 2000", 0), 0u);
}

TEST_F(AreaEditor, AddSubDirsKeepsFolderNamesAndEndsAtALinkLoop) {
    WriteBytes(scenery / "Europe" / "GERMANY" / "EDDF.BGL", 4);
    WriteBytes(scenery / "Europe" / "GERMANY" / "Notes.txt", 4);
    WriteBytes(scenery / "Europe" / "ap.bgl", 4);
    // Back leads from GERMANY up to Europe again. A walk that followed it without remembering
    // visited folders would go round and find the same files under ever longer paths.
    fs::create_directory_symlink(scenery / "Europe", scenery / "Europe" / "GERMANY" / "Back");
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(e.AddSubDirs((scenery / "Europe").string()), 2);
    const SceneryArea& a = e.Area();
    ASSERT_EQ(a.FileCount, 2);
    // The files of a folder come before those of its subfolders, so ap.bgl is first although
    // EDDF.BGL lies deeper. Notes.txt does not match and is left out.
    EXPECT_EQ(a.FileNames[1], "ap.bgl");
    EXPECT_EQ(a.Directories[1], (scenery / "Europe").string());
    EXPECT_EQ(a.FileNames[2], "EDDF.BGL");
    EXPECT_EQ(a.Directories[2], (scenery / "Europe" / "GERMANY").string());
    // Folder and file names must keep their spelling from the disk. On a file system that
    // distinguishes case, a changed letter would make this path point nowhere.
    EXPECT_TRUE(fs::exists(fs::path(a.Directories[2]) / a.FileNames[2]));
}

TEST_F(AreaEditor, AddSubDirsAnsweredNoAddsNothing) {
    WriteBytes(scenery / "A.BGL", 1);
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    messages.QueueAnswer(MsgAnswer::No);
    EXPECT_EQ(e.AddSubDirs(scenery.string()), 0);
    EXPECT_EQ(e.Area().FileCount, 0);
}

TEST_F(AreaEditor, AddDirectoryMatchesThePatternWithoutCase) {
    WriteBytes(scenery / "UPPER.BGL", 1);
    WriteBytes(scenery / "lower.bgl", 1);
    WriteBytes(scenery / "other.txt", 1);
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    EXPECT_EQ(e.AddDirectory(scenery.string()), 2);
    // A plain byte comparison would put UPPER.BGL first, since capitals sort before small letters.
    // This order shows that the sorting ignores case too.
    EXPECT_EQ(Names(e), (std::vector<std::string>{"lower.bgl", "UPPER.BGL"}));
}

TEST_F(AreaEditor, DeletingTwoAndFourOfFive) {
    const int32_t k = FiveFileArea();
    auto e = Editor();
    ASSERT_TRUE(e.Open(k));
    // The numbers count from 1. Blanking 2 and 4 leaves F1, blank, F3, blank, F5; the last file F5
    // moves into hole 2, and hole 4, now at the end, is cut off.
    e.DeleteSelected({2, 4});
    const SceneryArea& a = areas.AreaList[k];
    EXPECT_EQ(a.FileCount, 3);
    EXPECT_EQ(a.FileNames, (std::vector<std::string>{"", "F1.BGL", "F5.BGL", "F3.BGL"}));
    // The storage order is now F1, F5, F3, but the displayed list is still sorted.
    EXPECT_EQ(Names(e), (std::vector<std::string>{"F1.BGL", "F3.BGL", "F5.BGL"}));
    EXPECT_TRUE(e.FilesChanged());
}

// Holes are filled with the last used entry rather than by shifting, so the order may change. With
// slot 1 blank before B and C, C moves to slot 1 and B stays in slot 2. Slot 0 is never treated as
// a hole.
TEST_F(AreaEditor, CompactingFillsHolesFromTheEnd) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"trailing blanks", {"", "A", "B", "", ""}, {"", "A", "B"}},
        {"all blank", {"", "", ""}, {""}},
        {"first blank", {"", "", "B", "C"}, {"", "C", "B"}},
        {"none blank", {"", "A", "B"}, {"", "A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneryArea a;
        a.FileNames = c.before;
        // Both lists get the same contents, so a name that moved without its folder would show up
        // as a difference.
        a.Directories = c.before;
        a.FileCount = static_cast<int32_t>(c.before.size()) - 1;
        CompactAreaFiles(a);
        EXPECT_EQ(a.FileNames, c.after);
        EXPECT_EQ(a.Directories, c.after);
        EXPECT_EQ(a.FileCount, static_cast<int32_t>(c.after.size()) - 1);
    }
}

TEST_F(AreaEditor, DeleteAllThenFinishAsks) {
    const struct {
        MsgAnswer answer;
        int32_t files;
        int32_t saveCount;
        bool areaFile;
    } cases[] = {{MsgAnswer::No, 5, 7, true}, {MsgAnswer::Yes, 0, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == MsgAnswer::Yes ? "Yes" : "No");
        // Keeps only the unused slot 0, so the area gets index 1 again in the second case.
        areas.AreaList.resize(1);
        const int32_t k = FiveFileArea();
        auto e = Editor();
        ASSERT_TRUE(e.Open(k));
        e.DeleteAll();
        EXPECT_FALSE(e.DeleteAllEnabled());
        // Clears the record so that the count below covers Finish alone.
        messages.Clear();
        messages.QueueAnswer(c.answer);
        e.Finish("Five", "Five description");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, kAreaEmptiedQuestion);
        const SceneryArea& a = areas.AreaList[k];
        // No brings back all five files and leaves save count, file number and area file as they
        // were. Yes stores the empty list, raises the count from 7 to 8, deletes the area file and
        // sets its number to 0.
        EXPECT_EQ(a.FileCount, c.files);
        EXPECT_EQ(a.SaveCount, c.saveCount);
        EXPECT_EQ(fs::exists(AreaFilePath(home.path(), k)), c.areaFile);
        EXPECT_EQ(a.DbFileNumber, c.areaFile ? k : 0);
    }
}

TEST_F(AreaEditor, AnUnchangedListKeepsSaveCountAndAreaFile) {
    const int32_t k = FiveFileArea();
    auto e = Editor();
    ASSERT_TRUE(e.Open(k));
    // Name, description and simulator type do not touch the file list, so the area file still fits
    // the area and has to survive Finish.
    e.SetSimType(kAreaSimCfs);
    EXPECT_EQ(e.Finish("Renamed", "New text"), k);
    const SceneryArea& a = areas.AreaList[k];
    EXPECT_EQ(a.Name, "Renamed");
    EXPECT_EQ(a.Description, "New text");
    EXPECT_EQ(a.SimType, kAreaSimCfs);
    EXPECT_EQ(a.SaveCount, 7);
    EXPECT_EQ(a.DbFileNumber, k);
    EXPECT_TRUE(fs::exists(AreaFilePath(home.path(), k)));
    // Reading the catalogue into a separate state proves that Finish wrote the change to disk and
    // not only to memory.
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    EXPECT_EQ(stored.AreaList[k].Name, "Renamed");
}

TEST_F(AreaEditor, ANewAreaTakesTheNextIdAndIndex) {
    FiveFileArea();
    // Ids come from this counter and not from the number of areas: the new area gets id 42 but
    // index 2.
    areas.AreaIdCounter = 41;
    WriteBytes(scenery / "A.BGL", 3);
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    e.AddDirectory(scenery.string());
    EXPECT_EQ(e.Finish("New", "Described"), 2);
    ASSERT_EQ(areas.AreaCount(), 2);
    const SceneryArea& a = areas.AreaList[2];
    EXPECT_EQ(a.AreaId, 42);
    EXPECT_EQ(areas.AreaIdCounter, 42);
    EXPECT_EQ(a.Name, "New");
    EXPECT_EQ(a.FileCount, 1);
    EXPECT_EQ(a.DbFileNumber, 0);
    EXPECT_EQ(a.SaveCount, 1);
    // After Finish the editor no longer points at any area; 0 is the unused slot.
    EXPECT_EQ(e.EditedAreaIndex(), 0);
    AreaState stored;
    ASSERT_EQ(ReadAreaCatalogue(home.path(), stored), AreaCatalogueResult::Read);
    ASSERT_EQ(stored.AreaCount(), 2);
    EXPECT_EQ(stored.AreaList[2].AreaId, 42);
    EXPECT_EQ(stored.AreaIdCounter, 42);
}

TEST_F(AreaEditor, CancelAndTheCloseBoxRestoreTheArea) {
    const int32_t k = FiveFileArea();
    // A finished use first: the close box must not take over its "not cancelled".
    {
        auto e = Editor();
        ASSERT_TRUE(e.Open(k));
        e.Finish("Five", "Five description");
    }
    // A copy, not a reference, since the area itself is edited below. It is taken after Finish, so
    // it holds the state that both ways of cancelling must bring back.
    const SceneryArea before = areas.AreaList[k];
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        auto e = Editor();
        ASSERT_TRUE(e.Open(k));
        e.DeleteSelected({1});
        e.SetSimType(kAreaSimCfs);
        closeBox ? e.CloseBox() : e.Cancel();
        EXPECT_TRUE(e.Cancelled());
        const SceneryArea& a = areas.AreaList[k];
        EXPECT_EQ(a.FileNames, before.FileNames);
        EXPECT_EQ(a.SimType, before.SimType);
        EXPECT_EQ(a.SaveCount, before.SaveCount);
        EXPECT_TRUE(fs::exists(AreaFilePath(home.path(), k)));
    }
    // A cancelled new area stores nothing.
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    e.AddSelected("/s", {"X.BGL"});
    e.CloseBox();
    // The existing area is the only one, so its index k is also the expected count.
    EXPECT_EQ(areas.AreaCount(), k);
}

TEST_F(AreaEditor, SizeText) {
    const struct {
        const char* name;
        std::vector<size_t> sizes;
        const char* text;
    } cases[] = {
        {"empty", {}, "0.00 MB"},
        {"1.5 MB in two files and a missing one", {1048576, 524288}, "1.50 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneryArea a;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const std::string name = "S" + std::to_string(i) + ".BGL";
            WriteBytes(scenery / name, 0);
            // Sets the length without writing the contents. 1048576 + 524288 = 1572864 bytes,
            // which divided by 1048576 gives 1.50; the missing file adds nothing.
            fs::resize_file(scenery / name, c.sizes[i]);
            AddFileToArea(a, name, scenery.string());
        }
        if (!c.sizes.empty()) AddFileToArea(a, "MISSING.BGL", scenery.string());
        EXPECT_EQ(AreaSizeText(a), c.text);
    }
}

TEST_F(AreaEditor, OpeningAnExistingAreaStartsAtItsFirstFilesFolder) {
    const fs::path other = Folder("Other");
    const int32_t k = AddArea("Two", scenery, {"B.BGL"});
    AddFileToArea(areas.AreaList[k], "A.BGL", other.string());
    auto e = Editor();
    ASSERT_TRUE(e.Open(k));
    EXPECT_EQ(e.StartFolder(), other.string());  // A.BGL is first in name order
    EXPECT_EQ(e.OpeningName(), "Two");
    // A missing folder of the first file: warned, the editor still works.
    AddFileToArea(areas.AreaList[k], "0.BGL", (home.path() / "gone").string());
    // 0.BGL sorts before A.BGL, so its folder, which does not exist, is now the one to start in.
    // Open then returns false and shows a message.
    auto missing = Editor();
    EXPECT_FALSE(missing.Open(k));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_NE(messages.shown().back().text.find("not found."), std::string::npos);
}

TEST_F(AreaEditor, AddCoverageTakesTheUsedEntriesOrAsksForTheFinder) {
    auto e = Editor();
    ASSERT_TRUE(e.Open(0));
    finder.CoverageList.push_back({"/s", "A.BGL"});
    finder.CoverageList.push_back({"", ""});  // removed in the finder
    finder.CoverageList.push_back({"/t", "B.BGL"});
    // With the finder closed nothing is taken, although its list already holds two used entries.
    EXPECT_EQ(e.AddCoverage(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kAddCoverageFirst);
    finder.QuickFinderOpen = true;
    EXPECT_EQ(e.AddCoverage(), 2);
    // The removed entry is skipped and leaves no hole, so B.BGL follows A.BGL directly and both
    // lists stay in step.
    EXPECT_EQ(e.Area().FileNames, (std::vector<std::string>{"", "A.BGL", "B.BGL"}));
    EXPECT_EQ(e.Area().Directories, (std::vector<std::string>{"", "/s", "/t"}));
}

}  // namespace
}  // namespace vp
