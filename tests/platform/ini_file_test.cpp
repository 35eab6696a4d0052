// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "platform/ini_document.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(IniFile, MissingFileSectionOrKeyGivesDefault) {
    TempFolder dir;
    auto file = dir.path() / "none.ini";
    EXPECT_EQ(IniReadInt(file, "Views", "Map", 7), 7);
    EXPECT_EQ(IniReadString(file, "Views", "Map", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(file));  // reads never create the file

    auto other = dir.Write("a.ini", "[Views]\r\nMap=0\r\n");
    // The key Map does exist in this file, but under Views. A lookup must stay inside the named
    // section, so this read gives -3 and not 0.
    EXPECT_EQ(IniReadInt(other, "Colors", "Map", -3), -3);
    EXPECT_EQ(IniReadInt(other, "Views", "MapGrid", 12), 12);
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndBlanks) {
    TempFolder dir;
    // Blanks stand inside the brackets, before the key and around the equals sign, and lines end
    // in a bare \n. The reads must cope with all of these at once.
    auto file = dir.Write("a.ini", "; comment\n[ VIEWS ]\n  mapgrid = 0 \nMAP=250\n");
    EXPECT_EQ(IniReadInt(file, "Views", "MapGrid", 1), 0);
    EXPECT_EQ(IniReadInt(file, "views", "Map", 1), 250);
}

TEST(IniFile, IntegerTextsReadLikeTheProfileReader) {
    TempFolder dir;
    // The default of 5 is for absent keys only: a key with no leading number reads as 0. Digits
    // count up to the first other character, so 12abc gives 12, and a number too large for an int
    // stops at 2147483647 instead of wrapping.
    auto file = dir.Write("a.ini",
                          "[S]\nneg=-1\nplus=+42\nlead=12abc\nword=abc\nempty=\n"
                          "big=99999999999\n");
    EXPECT_EQ(IniReadInt(file, "S", "neg", 5), -1);
    EXPECT_EQ(IniReadInt(file, "S", "plus", 5), 42);
    EXPECT_EQ(IniReadInt(file, "S", "lead", 5), 12);
    EXPECT_EQ(IniReadInt(file, "S", "word", 5), 0);
    EXPECT_EQ(IniReadInt(file, "S", "empty", 5), 0);
    EXPECT_EQ(IniReadInt(file, "S", "big", 5), 2147483647);
}

TEST(IniFile, StringsLoseBlanksAndOnePairOfQuotes) {
    TempFolder dir;
    // Outer blanks go first, then one pair of quotes, so a blank inside the quotes survives. Of
    // the doubled quotes around x, the inner pair stays.
    auto file = dir.Write("a.ini", "[S]\na=  text with blanks  \nb=\"quoted \"\nc=\"\"x\"\"\n");
    EXPECT_EQ(IniReadString(file, "S", "a", ""), "text with blanks");
    EXPECT_EQ(IniReadString(file, "S", "b", ""), "quoted ");
    EXPECT_EQ(IniReadString(file, "S", "c", ""), "\"x\"");
}

TEST(IniFile, LongStringsComeBackWhole) {
    TempFolder dir;
    auto file = dir.path() / "a.ini";
    // 315 characters in all, more than a 260-character path buffer would hold.
    std::string longPath = "C:\\" + std::string(300, 'p') + "\\ProFlight98";
    ASSERT_TRUE(IniWriteString(file, "Path", "ProFlight", longPath));
    EXPECT_EQ(IniReadString(file, "Path", "ProFlight", ""), longPath);
}

TEST(IniFile, WriteCreatesFileAndSectionAndKeepsOtherLines) {
    TempFolder dir;
    auto file = dir.path() / "new.ini";
    ASSERT_TRUE(IniWriteInt(file, "Views", "Map", -1));
    EXPECT_EQ(ReadText(file), "[Views]\r\nMap=-1\r\n");

    auto existing = dir.Write("old.ini",
                              "; keep me\r\n[Views]\r\nMap=1\r\nUnknown=x\r\n\r\n"
                              "[Other]\r\nA=1\r\n");
    // Names match without regard to case, yet the rewritten line takes the caller's spelling MAP
    // while the section header keeps its own. A new key goes before the blank line that ends its
    // section, and a new section goes at the end of the file.
    ASSERT_TRUE(IniWriteInt(existing, "views", "MAP", 0));
    ASSERT_TRUE(IniWriteString(existing, "Views", "MapGrid", "0"));
    ASSERT_TRUE(IniWriteString(existing, "Colors", "GridColor", "255"));
    EXPECT_EQ(ReadText(existing),
              "; keep me\r\n[Views]\r\nMAP=0\r\nUnknown=x\r\nMapGrid=0\r\n\r\n"
              "[Other]\r\nA=1\r\n[Colors]\r\nGridColor=255\r\n");
}

TEST(IniFile, WrittenValueCannotAddLines) {
    TempFolder dir;
    auto file = dir.path() / "a.ini";
    // The value is cut at its first line break. Written whole, it would add a Views section, and
    // the last read would give 0 instead of 9.
    ASSERT_TRUE(IniWriteString(file, "Path", "ProFlight", "C:\\x\r\n[Views]\r\nMap=0"));
    EXPECT_EQ(IniReadString(file, "Path", "ProFlight", ""), "C:\\x");
    EXPECT_EQ(IniReadInt(file, "Views", "Map", 9), 9);
}

TEST(IniFile, WriteIntoMissingFolderFailsQuietly) {
    TempFolder dir;
    EXPECT_FALSE(IniWriteInt(dir.path() / "no" / "such" / "a.ini", "S", "k", 1));
}

TEST(IniDocument, StrayCarriageReturnsBelongToTheLineBreak) {
    // Found by fuzzing: "\r\r" at a line's end lost one return per save, so the text changed
    // at every rewrite.
    const IniDocument doc("[Key]\nPath=C:\\FS\r\r\nName=x\r");
    EXPECT_EQ(doc.RawValue("Key", "Path"), "C:\\FS");
    EXPECT_EQ(doc.RawValue("Key", "Name"), "x");
    const std::string saved = doc.Text();
    // The second save is compared with the first, not with the input: loading may tidy line breaks
    // once, but after that the text must stay the same.
    EXPECT_EQ(IniDocument(saved).Text(), saved);
}

}  // namespace
}  // namespace vp
