// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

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

// A home two accounts share, owned by the first with mode 0731: its owner may list it, the
// second (of the folder's group) may enter and write it but not list it.
struct SharedHome {
    uid_t Lister = testing::kPilotAccountId;
    gid_t ListerGroup = testing::kPilotAccountId;
    uid_t Other = testing::kSecondPilotAccountId;
    gid_t OtherGroup = testing::kSecondPilotGroupId;
};

// Makes folder that home; false when it could not.
bool MakeSharedHome(const fs::path& folder, const SharedHome& h) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    return !ec && ::chown(folder.c_str(), h.Lister, h.OtherGroup) == 0 &&
           ::chmod(folder.c_str(), 0731) == 0;
}

// Whether the account may list the folder.
bool Lists(const fs::path& folder, uid_t account, gid_t group) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        std::error_code ec;
        if (testing::TakeAccount(account, group)) fs::directory_iterator(folder, ec);
        ::_exit(ec ? 1 : 0);
    }
    return testing::ExitedWell(child);
}

// The lock taken in a child process as an account, and held there until the object goes.
class HeldInAChild {
  public:
    HeldInAChild(const fs::path& folder, uid_t account, gid_t group) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) return;
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            char said = '?';
            std::unique_ptr<FolderLock> lock;
            if (testing::TakeAccount(account, group))
                said = "TUN"[static_cast<int>(FolderLock::Take(folder, &lock))];
            [[maybe_unused]] const auto written = ::write(ready[1], &said, 1);
            char end = 0;
            [[maybe_unused]] const auto read = ::read(release[0], &end, 1);  // until it closes
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        if (::read(ready[0], &outcome_, 1) != 1) outcome_ = '-';
        ::close(ready[0]);
    }
    ~HeldInAChild() {
        if (release_ >= 0) ::close(release_);
        if (child_ > 0) testing::ExitedWell(child_);
    }
    HeldInAChild(const HeldInAChild&) = delete;
    HeldInAChild& operator=(const HeldInAChild&) = delete;

    // The child's outcome: 'T'aken, 'U' in use, 'N'ot lockable, '?' no account.
    char Outcome() const { return outcome_; }

  private:
    pid_t child_ = -1;
    int release_ = -1;
    char outcome_ = '-';
};

// Each account's take on the home while the other account holds it, and once it let go; the
// lock file made by whichever account came first, then used by the other.
TEST(FolderLock, AHomeTwoAccountsShareIsHeldOnceWhoeverComesFirst) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    const SharedHome h;
    struct Account {
        const char* Name;
        uid_t Id;
        gid_t Group;
    };
    const Account lister{"the account that lists the home", h.Lister, h.ListerGroup};
    const Account other{"the account that cannot list it", h.Other, h.OtherGroup};
    const std::pair<Account, Account> orders[] = {{lister, other}, {other, lister}};
    for (const auto& [first, second] : orders) {
        SCOPED_TRACE(std::string("first ") + first.Name);
        testing::TempFolder base;
        const testing::ScopedFolderMode reach(base.path(), fs::perms::all);
        const fs::path home = base.path() / "home";
        ASSERT_TRUE(MakeSharedHome(home, h));
        ASSERT_TRUE(Lists(home, h.Lister, h.ListerGroup)) << "the owner cannot list the home";
        ASSERT_FALSE(Lists(home, h.Other, h.OtherGroup)) << "the other account lists the home";
        // Round 1 makes the lock file, round 2 finds the other account's.
        for (const auto& [holder, taker] : {std::pair(first, second), std::pair(second, first)}) {
            SCOPED_TRACE(std::string("held by ") + holder.Name);
            {
                const HeldInAChild held(home, holder.Id, holder.Group);
                ASSERT_EQ(held.Outcome(), 'T') << "the holder took no lock";
                const bool refused = testing::HoldsForAccount(taker.Id, taker.Group, [&] {
                    std::unique_ptr<FolderLock> lock;
                    EXPECT_EQ(FolderLock::Take(home, &lock), Outcome::InUse);
                });
                EXPECT_TRUE(refused) << "the other account's take went otherwise";
            }
            const bool taken = testing::HoldsForAccount(taker.Id, taker.Group, [&] {
                std::unique_ptr<FolderLock> lock;
                EXPECT_EQ(FolderLock::Take(home, &lock), Outcome::Taken);
            });
            EXPECT_TRUE(taken) << "the take once the holder let go went otherwise";
        }
    }
}

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A link planted at the lock file's name is never followed: the file it points at is neither
// made, nor written, nor locked; the folder's own lock holds where the folder gives one.
TEST(FolderLock, ALinkPlantedAtTheLockFilesNameIsNotFollowed) {
    struct Row {
        const char* Name;
        fs::perms Mode;
        bool TargetExists;
        Outcome Expected;
    };
    const Row rows[] = {
        {"a folder its pilot may list, a link to a file", fs::perms::all, true, Outcome::Taken},
        {"a folder its pilot may list, a link to nothing", fs::perms::all, false, Outcome::Taken},
        {"a folder its pilot cannot list, a link to a file", kEnter | kWrite, true,
         Outcome::NotLockable},
        {"a folder its pilot cannot list, a link to nothing", kEnter | kWrite, false,
         Outcome::NotLockable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        testing::TempFolder base;
        const testing::ScopedFolderMode reach(base.path(), fs::perms::all);
        const fs::path home = base.path() / "home";
        const fs::path elsewhere = base.path() / "elsewhere";
        fs::create_directories(home);
        fs::create_directories(elsewhere);
        fs::permissions(elsewhere, fs::perms::all);
        const fs::path target = elsewhere / "target";
        const std::string kept = "the pilot's own file\n";
        if (row.TargetExists) {
            std::ofstream(target, std::ios::binary) << kept;
            // The pilot may write it, so only the link's refusal keeps it untouched.
            fs::permissions(target, fs::perms::all);
        }
        fs::create_symlink(target, home / FolderLock::kLockFileName);
        {
            const testing::ScopedFolderMode mode(home, row.Mode);
            const bool held = testing::HoldsForThePilot([&] {
                std::unique_ptr<FolderLock> lock;
                EXPECT_EQ(FolderLock::Take(home, &lock), row.Expected);
                if (!row.TargetExists) return;
                // Held or not, the file the link points at carries no lock.
                const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                struct flock whole {};
                whole.l_type = F_WRLCK;
                whole.l_whence = SEEK_SET;
                EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &whole), 0);
                EXPECT_EQ(whole.l_type, F_UNLCK) << "the linked file is locked";
                ::close(fd);
            });
            EXPECT_TRUE(held) << "the pilot's take went otherwise";
        }
        EXPECT_TRUE(fs::is_symlink(home / FolderLock::kLockFileName)) << "the link was replaced";
        if (row.TargetExists) {
            EXPECT_EQ(BytesOf(target), kept);
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a file was made where the link points";
        }
    }
}

}  // namespace
}  // namespace vp
