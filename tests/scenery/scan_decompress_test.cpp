// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "platform/message_service.h"
#include "platform/paths.h"
#include "scenery/scan/scenery_decompress.h"
#include "tests/core/area_fixtures.h"

namespace vp {
namespace {

// Checks how an area's files are made ready for reading: an FS98 area is read in place, while the
// files of an FS2000 area are copied to the temp folder under home and expanded there by a program
// that the tests replace with a shell script. A test fills the area, installs the script and
// queues its answers before it calls DecompressSceneryFiles, which may ask during the call. The
// resulting paths count from 1, so n files give a size of n + 1. CopySceneryFileAgain and
// ClearTempBgl then work from that same result.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Binary mode keeps line ends as written, so exact contents can be compared. A file that cannot be
// opened reads as an empty string, so a missing copy shows up as a failed comparison and not as an
// exception.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct DecompressFixture : ::testing::Test {
    test::TempHome home;
    // Stands in for the message boxes while the test runs: gives the queued answers and records
    // what was shown.
    ScopedScriptedMessages messages;
    SceneryArea area;
    DecompressSettings settings;

    void SetUp() override {
        settings.home = home.path();
        // Without the two pauses the tests do not wait around the run of the script.
        settings.pauseBeforeStart = std::chrono::milliseconds(0);
        settings.pauseAfterEnd = std::chrono::milliseconds(0);
        // This type leads to copying and expanding; the test for reading in place sets another
        // one.
        area.SimType = kAreaSimFs2000;
    }
    // Adds a file to the area, creating it with text unless text is empty.
    void AddFile(const std::string& folder, const std::string& name, const std::string& text) {
        const auto dir = home.path() / "sim" / folder;
        if (!text.empty()) WriteText(dir / name, text);
        // The two lists run in parallel and FileCount must match their length. They fill from
        // index 0, but area.FilePath counts from 1: the third file added is FilePath(3).
        area.FileNames.push_back(name);
        area.Directories.push_back(dir.string());
        area.FileCount += 1;
    }
    std::filesystem::path Temp() const { return home.path() / "temp"; }
    void InstallDecompressor(const std::string& script) {
        WriteText(Temp() / "bglzip", "#!/bin/sh\n" + script);
        // A file written through a stream is not executable, so without this the script could not
        // be started.
        std::filesystem::permissions(Temp() / "bglzip", std::filesystem::perms::owner_all);
    }
};

TEST_F(DecompressFixture, UncompressedAreaReadsItsOwnFilesWithoutCopies) {
    area.SimType = kAreaSimFs98;
    AddFile("a", "ONE.BGL", "1");
    AddFile("b", "TWO.BGL", "2");
    const auto files = DecompressSceneryFiles(area, settings);
    ASSERT_EQ(files.paths.size(), 3u);
    // The folder and the name are joined by a backslash, so the expected value is built as a
    // string and not with the path operator.
    EXPECT_EQ(files.paths[1], (home.path() / "sim" / "a").string() + "\\ONE.BGL");
    EXPECT_TRUE(files.copies.empty());
    // Nothing is copied and no decompressor is looked for, which is why its absence brings up no
    // message here.
    EXPECT_FALSE(std::filesystem::exists(Temp()));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DecompressFixture, EqualNamesFromTwoFoldersGetDistinctCopies) {
    AddFile("a", "AP.BGL", "first");
    AddFile("b", "AP.BGL", "second");
    InstallDecompressor("exit 0\n");
    const auto files = DecompressSceneryFiles(area, settings);
    ASSERT_EQ(files.paths.size(), 3u);
    EXPECT_EQ(files.paths[1], (Temp() / "AP.BGL").string());
    // The second file gets a 0 in front of its name. Under the plain name it would overwrite the
    // first copy, and both paths would lead to "second".
    EXPECT_EQ(files.paths[2], (Temp() / "0AP.BGL").string());
    EXPECT_EQ(ReadText(Temp() / "0AP.BGL"), "second");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DecompressFixture, CancelAtTheThirdOfFiveKeepsTwoPaths) {
    AddFile("a", "F1.BGL", "1");
    AddFile("a", "F2.BGL", "2");
    AddFile("a", "F3.BGL", "");  // missing
    AddFile("a", "F4.BGL", "4");
    AddFile("a", "F5.BGL", "5");
    messages.QueueAnswer(MsgAnswer::Cancel);
    const auto files = DecompressSceneryFiles(area, settings);
    // Slot 0 plus F1 and F2 make 3. The files from the cancelled one on are left out of the
    // result, but the area itself still lists five.
    EXPECT_EQ(files.paths.size(), 3u);
    ASSERT_GE(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "File '" + NativePath(area.FilePath(3)).string() +
                                            "' not found\r\nDo You want to retry ? ");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(area.FileCount, 5);
}

TEST_F(DecompressFixture, NoGoesOnWithThePathOfTheMissingCopy) {
    AddFile("a", "F1.BGL", "");
    AddFile("a", "F2.BGL", "2");
    messages.QueueAnswer(MsgAnswer::No);
    const auto files = DecompressSceneryFiles(area, settings);
    ASSERT_EQ(files.paths.size(), 3u);
    // No keeps the slot of the missing file, so F2 stays at number 2 and the numbers of paths and
    // area still agree.
    EXPECT_FALSE(std::filesystem::exists(files.paths[1]));
    EXPECT_TRUE(std::filesystem::exists(files.paths[2]));
}

TEST_F(DecompressFixture, MissingDecompressorIsReportedAndTheCopiesAreRead) {
    AddFile("a", "AP.BGL", "raw");
    const auto files = DecompressSceneryFiles(area, settings);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Cannot find 'BGLZIP.EXE' in directory '" + Temp().string() + "'");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Error);
    ASSERT_EQ(files.paths.size(), 2u);
    // The copy stays as it was made, unexpanded, and is still listed for reading.
    EXPECT_EQ(ReadText(files.paths[1]), "raw");
}

TEST_F(DecompressFixture, DecompressorRunsInTheTempFolderWithItsCommandLine) {
    AddFile("a", "AP.BGL", "packed");
    // Expands by rewriting every .bgl of its current folder, and notes its arguments.
    InstallDecompressor(
        "echo \"$@\" > args.txt\nfor f in *.BGL; do echo expanded > \"$f\"; done\n");
    // The script writes args.txt by a relative name, so finding it in the temp folder shows where
    // the script ran. The test's own current folder must come out unchanged.
    const auto before = std::filesystem::current_path();
    const auto files = DecompressSceneryFiles(area, settings);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(ReadText(Temp() / "args.txt"), "-d -a bgl\n");
    EXPECT_EQ(ReadText(files.paths[1]), "expanded\n");
}

TEST_F(DecompressFixture, DecompressorThatNeverEndsIsStoppedAfterTheTimeOut) {
    AddFile("a", "AP.BGL", "packed");
    // With exec the shell becomes the sleep, so stopping the started process ends the sleep too,
    // and no child runs on for 30 seconds.
    InstallDecompressor("exec sleep 30\n");
    settings.timeout = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    const auto files = DecompressSceneryFiles(area, settings);
    // The limit lies well below the 30 seconds of the sleep and far above the 300 ms time-out, so
    // a slow machine still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_EQ(messages.shown().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: ", 0), 0u);
    EXPECT_EQ(files.paths.size(), 2u);
}

TEST_F(DecompressFixture, ClearTempBglDeletesOnlyTheCopiesItMade) {
    // Lies in the same folder with the same extension, so deleting by pattern instead of by the
    // list of copies would take it too.
    WriteText(Temp() / "OTHER.BGL", "someone else's");
    AddFile("a", "AP.BGL", "x");
    AddFile("b", "AP.BGL", "y");
    InstallDecompressor("exit 0\n");
    const auto files = DecompressSceneryFiles(area, settings);
    // Unlike paths, this list has no extra slot: two copies give a size of 2.
    ASSERT_EQ(files.copies.size(), 2u);
    ClearTempBgl(area, files);
    EXPECT_FALSE(std::filesystem::exists(Temp() / "AP.BGL"));
    EXPECT_FALSE(std::filesystem::exists(Temp() / "0AP.BGL"));
    EXPECT_TRUE(std::filesystem::exists(Temp() / "OTHER.BGL"));
    EXPECT_TRUE(std::filesystem::exists(Temp() / "bglzip"));
}

// After No the missing copy keeps its name for the scan: a file of the same name from another
// folder gets a name of its own, so the copy made again on Retry overwrites nothing.
TEST_F(DecompressFixture, TheNameOfAMissingCopyIsNotGivenToAnotherFile) {
    AddFile("a", "AP.BGL", "");  // missing
    AddFile("b", "AP.BGL", "second");
    InstallDecompressor("exit 0\n");
    messages.QueueAnswer(MsgAnswer::No);
    auto files = DecompressSceneryFiles(area, settings);
    ASSERT_EQ(files.paths.size(), 3u);
    // AP.BGL does not exist on disk at this point, so a look at the folder alone would find the
    // name free and give it to the second file.
    EXPECT_NE(files.paths[1], files.paths[2]);
    EXPECT_EQ(ReadText(files.paths[2]), "second");
    // Numbered like paths, so one file number finds both the copy and the place it came from.
    ASSERT_EQ(files.sources.size(), 3u);
    EXPECT_EQ(files.sources[1], area.FilePath(1));
}

// Copied again once the pilot's file is back: the copy is expanded alone, the copies expanded
// before are left as they are, and the new copy is removed with the others.
TEST_F(DecompressFixture, AMissingFileIsCopiedAgainAndExpandedAlone) {
    struct Case {
        const char* name;
        bool decompressor;
        const char* read;  // what the copy made again holds
    } cases[] = {{"with the decompressor", true, "back expanded\n"}, {"without it", false, "back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script of the first case must go, or the case without a decompressor would still
        // find it.
        std::filesystem::remove_all(Temp());
        std::filesystem::remove_all(home.path() / "sim");
        area = {};
        area.SimType = kAreaSimFs2000;
        messages.Clear();
        // Each run marks every file of its folder as expanded once more.
        if (c.decompressor)
            InstallDecompressor(
                "for f in *.BGL; do echo \"$(cat \"$f\") expanded\" > \"$f\"; done\n");
        AddFile("a", "ONE.BGL", "one");
        AddFile("a", "GONE.BGL", "");
        messages.QueueAnswer(MsgAnswer::No);
        auto files = DecompressSceneryFiles(area, settings);
        ASSERT_EQ(files.paths.size(), 3u);
        EXPECT_FALSE(CopySceneryFileAgain(files, 2, settings)) << "the file is still missing";
        WriteText(home.path() / "sim" / "a" / "GONE.BGL", "back");
        ASSERT_TRUE(CopySceneryFileAgain(files, 2, settings));
        EXPECT_EQ(ReadText(files.paths[2]), c.read);
        // A second run over this copy would give "one expanded expanded", so a single mark shows
        // that it was left alone.
        EXPECT_EQ(ReadText(files.paths[1]), c.decompressor ? "one expanded\n" : "one");
        ClearTempBgl(area, files);
        EXPECT_FALSE(std::filesystem::exists(files.paths[1]));
        EXPECT_FALSE(std::filesystem::exists(files.paths[2]));
        // Nothing else is left behind.
        std::vector<std::string> left;
        // Listing the whole folder also catches a helper file or folder left over from expanding
        // the new copy alone.
        for (const auto& e : std::filesystem::directory_iterator(Temp()))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left,
                  c.decompressor ? std::vector<std::string>{"bglzip"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vp
