// SPDX-License-Identifier: GPL-3.0-or-later
// The quick finder's engine: the band, the search folders, the search and the list of files.
#include "scenery/areas/quick_finder.h"

#include <gtest/gtest.h>

#include "core/text/text_formats.h"
#include "tests/scenery/area_window_fixtures.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// The bounds go north, south, east, west, unlike CoverageBox below, which takes south, north,
// west, east.
void WriteBox(const fs::path& path, double north, double south, double east, double west) {
    // Makes the subfolder as well, so a test can write straight into a folder that does not exist
    // yet.
    fs::create_directories(path.parent_path());
    bglbuild::BglFileBuilder().Bounds(north, south, east, west).WriteTo(path);
}

std::vector<std::string> Names(const QuickFinderShared& shared) {
    std::vector<std::string> names;
    // The list is numbered from 1. A removed row keeps its place and yields an empty name here.
    for (size_t i = 1; i < shared.CoverageList.size(); ++i)
        names.push_back(shared.CoverageList[i].FileName);
    return names;
}

struct QuickFinder : ::testing::Test {
    ScopedScriptedMessages messages;
    test::TempHome home;
    QuickFinderShared shared;
    // Qualified because inside this struct the bare name means the fixture itself. It has to come
    // after shared, which it is built on.
    vp::QuickFinder finder{shared};
    fs::path root;
    std::vector<std::string> statuses;
    std::vector<int32_t> added;
    // The callbacks are the status text, the turn taken for each file, and the row just added. The
    // turn is left empty here, and the search runs without it.
    FinderSearchEvents events{[this](const std::string& s) { statuses.push_back(s); },
                              {},
                              [this](int32_t i) { added.push_back(i); }};

    void SetUp() override {
        root = home.path() / "Scenery";
        // A band from 8 to 10 east, 50 to 52 north.
        WriteBox(root / "INSIDE.BGL", 51.5, 50.5, 9.5, 8.5);
        WriteBox(root / "edge.bgl", 50.0, 49.0, 9.0, 8.0);  // touches the south edge
        WriteBox(root / "FAR.BGL", 10, 9, 20, 19);
        WriteBox(root / "Sub" / "DEEP.Bgl", 51, 50.5, 8.5, 8.1);
        finder.Open();
        // The corners come as X1, Y1, X2, Y2 and are given from north-east to south-west, so each
        // test also relies on their being put in order.
        ASSERT_TRUE(finder.TakeBand(true, {10, 52, 8, 50}, false));
    }
};

// A box that only touches the band's edge counts as meeting it: edge.bgl ends at 50 north, where
// the band begins.
TEST_F(QuickFinder, FindsFilesThatMeetTheBandWhateverTheCase) {
    ASSERT_TRUE(finder.AddSearchFolder(root.string()));
    std::vector<int32_t> found;
    ASSERT_TRUE(finder.Search(events, found));
    // In the order of the folder's listing (by name), then the subfolder.
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"INSIDE.BGL", "edge.bgl", "DEEP.Bgl"}));
    EXPECT_EQ(found, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(added, found);  // told one by one
    // A row holds the folder the file lies in, not the search folder it was reached from.
    EXPECT_EQ(shared.CoverageList[3].Folder, (root / "Sub").string());
    ASSERT_FALSE(statuses.empty());
    // Each file is announced before its bounds are judged, so FAR.BGL comes first in the texts
    // though it is never listed.
    EXPECT_EQ(statuses.front(), "Checking File '" + (root / "FAR.BGL").string() + "'");
    EXPECT_EQ(statuses.back(), kFinderSearchFinished);
}

TEST_F(QuickFinder, WithoutSubfoldersOnlyTheFolder) {
    ASSERT_TRUE(finder.AddSearchFolder(root.string()));
    // A folder is added with its subfolders switched on, which is why the search above found
    // DEEP.Bgl without asking for it.
    finder.SearchFolders()[0].SubFolders = false;
    std::vector<int32_t> found;
    ASSERT_TRUE(finder.Search(events, found));
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"INSIDE.BGL", "edge.bgl"}));
}

// Clear Pathes empties the stored folders too: the same folder is taken again, numbered anew,
// and its SubDirs box is the one the search goes by.
TEST_F(QuickFinder, ClearedFoldersCanBeAddedAgainWithTheirOwnSubDirsBox) {
    ASSERT_TRUE(finder.AddSearchFolder((root / "Sub").string()));
    finder.ClearSearchFolders();
    EXPECT_TRUE(finder.SearchFolders().empty());
    // Would be refused as a repeat if clearing had emptied only the visible list.
    ASSERT_TRUE(finder.AddSearchFolder((root / "Sub").string()));
    finder.ClearSearchFolders();
    ASSERT_TRUE(finder.AddSearchFolder(root.string()));
    ASSERT_EQ(finder.SearchFolders().size(), 1u);
    const int32_t index = finder.SearchFolders()[0].Index;
    // Third folder added, yet number 1, as each clearing restarts the count.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(finder.FolderPath(index), root.string());
    finder.SetSubFolders(index + 1, true);  // no such folder: nothing changes
    finder.SetSubFolders(index, false);
    std::vector<int32_t> found;
    ASSERT_TRUE(finder.Search(events, found));
    // DEEP.Bgl is absent, so the box set by number reached the folder that now holds that number.
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"INSIDE.BGL", "edge.bgl"}));
}

TEST_F(QuickFinder, TheSameFolderTwiceAndTwoSearchesListEachFileOnce) {
    EXPECT_TRUE(finder.AddSearchFolder(root.string()));
    EXPECT_FALSE(finder.AddSearchFolder(root.string()));
    EXPECT_FALSE(finder.AddSearchFolder(""));
    // Sub is already covered by the root and its subfolders, so DEEP.Bgl is met twice in each
    // search and four times in all, yet gets one row.
    EXPECT_TRUE(finder.AddSearchFolder((root / "Sub").string()));
    std::vector<int32_t> found;
    ASSERT_TRUE(finder.Search(events, found));
    ASSERT_TRUE(finder.Search(events, found));
    EXPECT_EQ(shared.CoverageList.Count(), 3);
}

TEST_F(QuickFinder, RemovingBlanksAndAddingAgainAppends) {
    EXPECT_EQ(finder.AddFiles(root.string(), {"INSIDE.BGL", "FAR.BGL", "NONE.BGL"}),
              (std::vector<int32_t>{1, 2}));  // an unreadable file is skipped
    EXPECT_TRUE(finder.AddFiles(root.string(), {"INSIDE.BGL"}).empty());
    // Removing blanks the row and does not close the gap, so the numbers of later rows, held
    // elsewhere as indices, stay valid.
    finder.Remove({1});
    EXPECT_EQ(shared.CoverageList.Count(), 2);
    EXPECT_EQ(shared.CoverageList[1].Folder, "");
    EXPECT_EQ(shared.CoverageList[1].FileName, "");
    // The blanked row no longer counts as a repeat of the file, nor is it used again: the file
    // goes to the end as row 3.
    EXPECT_EQ(finder.AddFiles(root.string(), {"INSIDE.BGL"}), (std::vector<int32_t>{3}));
    EXPECT_NEAR(shared.CoverageList[3].North, 51.5, 1e-4);
    EXPECT_NEAR(shared.CoverageList[3].West, 8.5, 1e-4);
}

TEST_F(QuickFinder, FolderTexts) {
    // Up to 30 letters are shown whole. Anything longer becomes three dots and the last 29
    // letters, so 31 letters lose two and the 35 of the Frankfurt path lose six.
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {std::string(30, 'a'), std::string(30, 'a')},
        {"b" + std::string(30, 'a'), "..." + std::string(29, 'a')},
        {"/scenery/europe/germany/frankfurt/x", "...ry/europe/germany/frankfurt/x"},
        // Folders the system names in UTF-8 are counted and cut by letters: the cut falls
        // before a letter of two bytes, and 30 letters of 31 bytes are shown whole.
        {"/aaaaaaaaaaa\xC3\xBC" + std::string(28, 'b'), "...\xC3\xBC" + std::string(28, 'b')},
        {"/aaaaaaaaaaa\xC3\xBC" + std::string(29, 'b'), "..." + std::string(29, 'b')},
        {"/sz\xC3\xBCrich" + std::string(22, 'c'), "/sz\xC3\xBCrich" + std::string(22, 'c')},
        // A part of 8-bit text (0xFC, the u-umlaut of Windows-1252, is no UTF-8) is shown as
        // the file system names it, in UTF-8.
        {"/aaaaaaaaaaa\xFC" + std::string(28, 'b'), "...\xC3\xBC" + std::string(28, 'b')},
        {"/aaaaaaaaaaa\xFC\xBC" + std::string(27, 'b'),
         "...\xC3\xBC\xC2\xBC" + std::string(27, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SearchFolderText(c.path), c.text);
    }
}

TEST_F(QuickFinder, CancelKeepsWhatWasFoundAndClosingIsRefusedMeanwhile) {
    ASSERT_TRUE(finder.AddSearchFolder(root.string()));
    int turns = 0;
    // Starts as true so that the check for false also proves that the turn callback ran.
    bool mayCloseDuringSearch = true;
    FinderSearchEvents cancelling{[this](const std::string& s) { statuses.push_back(s); },
                                  [&] {
                                      mayCloseDuringSearch = finder.MayClose();
                                      // The turn comes before the file is checked, so cancelling
                                      // at the third turn leaves edge.bgl unread although it meets
                                      // the band.
                                      if (++turns == 3) finder.CancelSearch();
                                  }};
    std::vector<int32_t> found;
    // A cancelled search still returns true and ends with the usual closing text; false is for a
    // search that could not start.
    ASSERT_TRUE(finder.Search(cancelling, found));
    EXPECT_FALSE(mayCloseDuringSearch);
    EXPECT_TRUE(finder.MayClose());
    // FAR.BGL and INSIDE.BGL were checked; at the turn of edge.bgl the search was cancelled.
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"INSIDE.BGL"}));
    EXPECT_EQ(statuses.back(), kFinderSearchFinished);
}

TEST_F(QuickFinder, NothingToSearchAndNoBand) {
    std::vector<int32_t> found;
    // The fixture has set a band but no folder, so the missing folder is what stops this search.
    EXPECT_FALSE(finder.Search(events, found));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kFinderNothingToSearch);
    // The first argument says whether a rectangle was drawn at all. Without one the call is
    // refused with a message, whatever the rectangle holds.
    EXPECT_FALSE(finder.TakeBand(false, {}, false));
    EXPECT_EQ(messages.shown()[1].text, kFinderNoBand);
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::Information);
}

TEST_F(QuickFinder, OpeningClearsTheListTheFoldersAndTheRectangle) {
    finder.AddSearchFolder(root.string());
    finder.AddFiles(root.string(), {"INSIDE.BGL"});
    finder.Close();
    EXPECT_FALSE(shared.QuickFinderOpen);
    // Closing leaves the rows in the shared list, and it is Open that empties it.
    EXPECT_EQ(shared.CoverageList.Count(), 1);  // kept until the next opening
    finder.Open();
    EXPECT_TRUE(shared.QuickFinderOpen);
    EXPECT_EQ(shared.CoverageList.Count(), 0);
    EXPECT_TRUE(finder.SearchFolders().empty());
    EXPECT_FALSE(finder.HasRect());
    EXPECT_EQ(finder.NorthSouthText(false, true), "");
}

TEST_F(QuickFinder, BandsOfTheDateLineMode) {
    // In date line mode longitudes run on past 180, so 190 means -170. A band from 175 to 185 is
    // split at the seam into 175 to 180 and -180 to -175, since a box cannot have its west edge
    // greater than its east.
    const struct {
        const char* name;
        ViewRect band;
        bool dateLine;
        std::vector<CoverageBox> boxes;
    } cases[] = {
        {"normal, drawn north-east to south-west", {10, 52, 8, 50}, false, {{50, 52, 8, 10}}},
        {"date line, west half", {170, 10, 175, 20}, true, {{10, 20, 170, 175}}},
        {"date line, east half", {190, 10, 200, 20}, true, {{10, 20, -170, -160}}},
        {"date line, across the seam",
         {175, 10, 185, 20},
         true,
         {{10, 20, 175, 180}, {10, 20, -180, -175}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto boxes = BandBoxes(c.band, c.dateLine);
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].South, c.boxes[i].South);
            EXPECT_FLOAT_EQ(boxes[i].North, c.boxes[i].North);
            EXPECT_FLOAT_EQ(boxes[i].West, c.boxes[i].West);
            EXPECT_FLOAT_EQ(boxes[i].East, c.boxes[i].East);
        }
    }
    // A file east of the date line is found by a band drawn across the seam.
    WriteBox(root / "Pacific" / "FIJI.BGL", -16, -19, -178, -179.5);
    // Replaces the band of the fixture. The file's -179.5 to -178 falls in the second of the two
    // boxes, -180 to -175.
    ASSERT_TRUE(finder.TakeBand(true, {175, -20, 185, -15}, true));
    ASSERT_TRUE(finder.AddSearchFolder((root / "Pacific").string()));
    std::vector<int32_t> found;
    ASSERT_TRUE(finder.Search(events, found));
    EXPECT_EQ(Names(shared), (std::vector<std::string>{"FIJI.BGL"}));
}

TEST_F(QuickFinder, RectangleTexts) {
    // North is named before south, and below west before east, whichever corner the band was drawn
    // from.
    EXPECT_EQ(finder.NorthSouthText(false, true),
              "(" + FormatLat(52, 0, true) + ", " + FormatLat(50, 0, true) + ")");
    EXPECT_EQ(finder.WestEastText(true, true),
              "(" + FormatLon(8, 1, true) + ", " + FormatLon(10, 1, true) + ")");
}

TEST_F(QuickFinder, SelectedCoverageByTab) {
    finder.AddFiles(root.string(), {"INSIDE.BGL", "FAR.BGL"});
    finder.Remove({2});
    // The select tab goes by the folder and the marked file names, so edge.bgl is returned though
    // it was never added, and row 1 is ignored.
    const auto tab0 = finder.SelectedCoverage(kFinderTabSelect, root.string(), {"edge.bgl"}, {1});
    ASSERT_EQ(tab0.size(), 1u);
    EXPECT_EQ(tab0[0].FileName, "edge.bgl");
    // The view tab goes by row numbers and ignores the file names. Row 2 was blanked above and is
    // skipped.
    const auto tab2 = finder.SelectedCoverage(kFinderTabView, root.string(), {"edge.bgl"}, {1, 2});
    ASSERT_EQ(tab2.size(), 1u);
    EXPECT_EQ(tab2[0].FileName, "INSIDE.BGL");
    finder.Close();
    // Once the finder is closed nothing is selected, even though row 1 is still in the list.
    EXPECT_TRUE(finder.SelectedCoverage(kFinderTabView, "", {}, {1}).empty());
}

}  // namespace
}  // namespace vp
