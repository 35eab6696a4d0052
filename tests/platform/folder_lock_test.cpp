// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "tools/testsupport/pilot_account.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {

// Outcomes by name in a failure's report.
void PrintTo(FolderLock::Outcome outcome, std::ostream* out) {
    static const char* const kNames[] = {"Taken", "InUse", "NotLockable"};
    *out << kNames[static_cast<int>(outcome)];
}

namespace {

namespace fs = std::filesystem;
using Outcome = FolderLock::Outcome;

constexpr fs::perms kEnter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr fs::perms kWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// One hold at a time, whether the folder gives a lock on itself or not: a second take is refused
// while the first holds it, and given once the first is let go.
void ExpectOneHoldAtATime(const fs::path& folder) {
    std::unique_ptr<FolderLock> first;
    std::unique_ptr<FolderLock> second;
    ASSERT_EQ(FolderLock::Take(folder, &first), Outcome::Taken);
    EXPECT_EQ(FolderLock::Take(folder, &second), Outcome::InUse);
    EXPECT_FALSE(second);
    first.reset();
    EXPECT_EQ(FolderLock::Take(folder, &second), Outcome::Taken);
}

TEST(FolderLock, AFolderItsPilotMayListIsHeldOnceAtATime) {
    testing::TempFolder folder;
    const testing::ScopedFolderMode mode(folder.path(), fs::perms::all);
    EXPECT_TRUE(testing::HoldsForThePilot([&] { ExpectOneHoldAtATime(folder.path()); }))
        << "the pilot's holds went otherwise";
}

// A folder its pilot may enter and write but not list gives no lock on itself: it is held all
// the same.
TEST(FolderLock, AFolderItsPilotCannotListIsHeldOnceAtATime) {
    testing::TempFolder folder;
    const testing::ScopedFolderMode mode(folder.path(), kEnter | kWrite);
    EXPECT_TRUE(testing::HoldsForThePilot([&] { ExpectOneHoldAtATime(folder.path()); }))
        << "the pilot's holds went otherwise";
}

// A folder its pilot may only enter gives no lock at all, and nothing is held.
TEST(FolderLock, AFolderItsPilotMayOnlyEnterGivesNoLock) {
    testing::TempFolder folder;
    const testing::ScopedFolderMode mode(folder.path(), kEnter);
    const auto take = [&] {
        std::unique_ptr<FolderLock> lock;
        EXPECT_EQ(FolderLock::Take(folder.path(), &lock), Outcome::NotLockable);
        EXPECT_FALSE(lock);
    };
    EXPECT_TRUE(testing::HoldsForThePilot(take)) << "the pilot's take went otherwise";
}

}  // namespace
}  // namespace vp
