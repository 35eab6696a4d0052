// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using testing::TempFolder;

// The folder part comes from the disk and only the tail is written with backslashes, so NativePath
// has to cope with a path that mixes both separators.
TEST(NativePath, BackslashesBecomeSeparatorsOnce) {
    TempFolder dir;
    dir.Write("db/System/Borders.map", "x");
    std::string home = dir.str();
    EXPECT_EQ(NativePath(home + "\\db\\System\\Borders.map"), dir.path() / "db/System/Borders.map");
    // The doubled separator of a prefix joined with "\Airway" names the same file.
    EXPECT_EQ(NativePath(home + "\\db\\System\\\\Borders.map"),
              dir.path() / "db/System/Borders.map");
}

// Each spelling has a single candidate on disk, and the expected path carries the disk's spelling:
// asking for "magdec.bgl" gives "MAGDEC.BGL", for folders as well as files.
TEST(NativePath, NamesMatchWithoutCaseWhenExactNameIsAbsent) {
    TempFolder dir;
    dir.Write("Scenery/MAGDEC.BGL", "x");
    std::string home = dir.str();
    EXPECT_EQ(NativePath(home + "\\scenery\\magdec.bgl"), dir.path() / "Scenery/MAGDEC.BGL");
    EXPECT_EQ(NativePath(home + "\\SCENERY\\MagDec.Bgl"), dir.path() / "Scenery/MAGDEC.BGL");
}

TEST(NativePath, ExactNameWinsAndMissingPartsStayAsWritten) {
    TempFolder dir;
    // Two names that differ only in case need a file system that tells them apart; elsewhere the
    // second write would land in the first file.
    dir.Write("a/File.txt", "1");
    dir.Write("a/file.txt", "2");
    std::string home = dir.str();
    EXPECT_EQ(NativePath(home + "\\a\\file.txt"), dir.path() / "a/file.txt");
    // Several names match: the first in name order.
    EXPECT_EQ(NativePath(home + "\\a\\FILE.TXT"), dir.path() / "a/File.txt");
    // Matching goes part by part: "A" is found as the folder "a", while "New" and "Name.ini" match
    // nothing and keep their spelling, so a file yet to be created still gets a usable path.
    EXPECT_EQ(NativePath(home + "\\A\\New\\Name.ini"), dir.path() / "a/New/Name.ini");
}

TEST(ProgramPath, JoinUsesExactlyOneSeparator) {
    EXPECT_EQ(JoinProgramPath("C:\\Home", "Vantroplanner.ini"), "C:\\Home\\Vantroplanner.ini");
    EXPECT_EQ(JoinProgramPath("C:\\Home\\", "Vantroplanner.ini"), "C:\\Home\\Vantroplanner.ini");
    // A slash ending the folder and a backslash starting the name count as one separator between
    // them, and the backslash is the one that stays.
    EXPECT_EQ(JoinProgramPath("/home/u/", "\\db"), "/home/u\\db");
}

TEST(FilePattern, MatchesWithoutCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"AP937180.BGL", "*.BGL", true},
        {"ap937180.bgl", "*.BGL", true},
        {"readme.txt", "*.BGL", false},
        {"x.BGLX", "*.BGL", false},
        {"VPEXC001.BGL", "VPEXC???.BGL", true},
        {"VPEXC01.BGL", "VPEXC???.BGL", false},
        {"a.b.bgl", "*.bgl", true},
        {"", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }
}

TEST(FilePattern, ListsMatchingFilesSorted) {
    TempFolder dir;
    dir.Write("b.BGL", "");
    dir.Write("a.bgl", "");
    dir.Write("c.txt", "");
    // A folder whose name fits the pattern, which must not be listed among the files.
    dir.MakeFolder("d.bgl");
    auto files = ListMatchingFiles(dir.path(), "*.BGL");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "a.bgl");
    EXPECT_EQ(files[1].filename(), "b.BGL");
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ListMatchingFiles(dir.path() / "missing", "*").empty());
}

}  // namespace
}  // namespace vp
