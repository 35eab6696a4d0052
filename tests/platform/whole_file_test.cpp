// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic write as a full disk, a read-only file system and a read-only file fail it: the
// system's own reason, the old file whole, no temporary file left, the file's mode kept.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/write_refusal.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Views the string's own bytes without copying, so the span holds only while the text lives. A
// literal passed here becomes a temporary string that lasts to the end of the full expression,
// long enough for a write called in that same expression.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each test gets a fresh fixture, hence its own folder. The folder is declared before the path
// because members are initialised in that order and the path is built from it.
struct WholeFileWrite : ::testing::Test {
    testing::TempFolder folder;
    fs::path file = folder.path() / "areas.cfg";
    const std::string newText = std::string(64 * 1024, 'n');
};

TEST_F(WholeFileWrite, RefusedWritesGiveTheSystemsReasonAndKeepTheOldFile) {
    const struct {
        int error;
        WriteStep step;
        const char* reason;
    } cases[] = {
        {ENOSPC, WriteStep::Bytes, "No space left on device"},
        {EROFS, WriteStep::Create, "Read-only file system"},
        {EACCES, WriteStep::Create, "Permission denied"},
        {EIO, WriteStep::Replace, "Input/output error"},
    };
    for (const auto& c : cases) {
        for (const bool hadFile : {true, false}) {
            SCOPED_TRACE(std::string(c.reason) + (hadFile ? ", old file" : ", new file"));
            // The successful write that ends each round leaves the file behind, so it has to go
            // before a round that starts without one.
            fs::remove(file);
            if (hadFile) folder.Write("areas.cfg", "old");
            std::string error;
            {
                // The inner braces bound the refusal: the guard is destroyed before the write
                // further down, which must succeed on the same path.
                const ScopedWriteRefusal disk({c.error, c.step, "areas.cfg"});
                EXPECT_FALSE(WriteFileAtomically(file, Bytes(newText), &error));
            }
            EXPECT_EQ(error, c.reason);
            // With no old file, a refused write must leave nothing under the final name either,
            // not even an empty or partial file.
            EXPECT_EQ(fs::exists(file), hadFile);
            if (hadFile) EXPECT_EQ(testing::ReadText(file), "old");
            EXPECT_FALSE(fs::exists(folder.path() / "areas.cfg.tmp"));
            // Another file is not refused, and the refusal ends with its guard.
            EXPECT_TRUE(WriteFileAtomically(file, Bytes(newText), &error)) << error;
            EXPECT_EQ(testing::ReadText(file), newText);
        }
    }
}

TEST_F(WholeFileWrite, OnlyTheNamedFileIsRefused) {
    const ScopedWriteRefusal disk({ENOSPC, WriteStep::Bytes, "FlpTpl.dat"});
    // The guard is alive during this write too; it passes because its file name differs from the
    // one the guard holds.
    EXPECT_TRUE(WriteFileAtomically(file, Bytes("other")));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder.path() / "FlpTpl.dat", Bytes("tpl"), &error));
    EXPECT_EQ(error, "No space left on device");
}

TEST_F(WholeFileWrite, AMissingFolderIsNamedAsTheSystemNamesIt) {
    std::string error;
    // No refusal is set up here: the folder "no" is never created, so the error comes from the
    // real file system.
    EXPECT_FALSE(WriteFileAtomically(folder.path() / "no" / "areas.cfg", Bytes("x"), &error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST_F(WholeFileWrite, TheNewFileKeepsTheOldOnesMode) {
    const struct {
        fs::perms mode;
    } cases[] = {{fs::perms(0640)}, {fs::perms(0600)}, {fs::perms(0664)}, {fs::perms(0755)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        folder.Write("areas.cfg", "old");
        fs::permissions(file, c.mode);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file, Bytes(newText), &error)) << error;
        EXPECT_EQ(testing::ReadText(file), newText);
        EXPECT_EQ(fs::status(file).permissions(), c.mode);
    }
}

TEST_F(WholeFileWrite, AFileMadeReadOnlyIsNotReplaced) {
    // In 0466 group and others may write but the owner may not, so a check for just any write bit
    // would let the file be replaced. Renaming over a file needs write permission on its folder,
    // not on the file, so a rename alone would not give this refusal.
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0466)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::remove(file);
        folder.Write("areas.cfg", "old");
        fs::permissions(file, mode);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(file, Bytes(newText), &error));
        EXPECT_EQ(error, "Permission denied");
        EXPECT_EQ(testing::ReadText(file), "old");
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_FALSE(fs::exists(folder.path() / "areas.cfg.tmp"));
        fs::permissions(file, fs::perms(0644));
    }
}

}  // namespace
}  // namespace vp
