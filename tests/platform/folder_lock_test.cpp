// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "tools/testsupport/file_mode.h"
#include "tools/testsupport/pilot_account.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {

// Outcomes by name in a failure's report.
void PrintTo(FolderLock::Outcome outcome, std::ostream* out) {
    static const char* const kNames[] = {"Taken",    "InUse",       "NotLockable",
                                         "NotAFile", "NotWritable", "ReadOnly"};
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

// A folder its pilot may only enter gives no lock at all, and nothing is held: the pilot's
// account may not write it (nor make a lock file in it).
TEST(FolderLock, AFolderItsPilotMayOnlyEnterGivesNoLock) {
    testing::TempFolder folder;
    const testing::ScopedFolderMode mode(folder.path(), kEnter);
    const auto take = [&] {
        std::unique_ptr<FolderLock> lock;
        EXPECT_EQ(FolderLock::Take(folder.path(), &lock), Outcome::ReadOnly);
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

// Outcomes as one letter: 'T'aken, 'U' in use, 'N'ot lockable, 'F' not a file, 'W' not writable,
// 'R'ead only.
char Letter(Outcome outcome) {
    return "TUNFWR"[static_cast<int>(outcome)];
}

// Generous bound on a take, which never waits: only a take blocked for good outlasts it.
constexpr int kTakeMs = 60000;

// The lock taken in a child process as an account, with the umask given, and held there until
// the object goes; a take that has not returned by kTakeMs is ended.
class HeldInAChild {
  public:
    HeldInAChild(const fs::path& folder, uid_t account, gid_t group, mode_t mask = 022) {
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
            ::umask(mask);
            if (testing::TakeAccount(account, group))
                said = Letter(FolderLock::Take(folder, &lock));
            [[maybe_unused]] const auto written = ::write(ready[1], &said, 1);
            char end = 0;
            [[maybe_unused]] const auto read = ::read(release[0], &end, 1);  // until it closes
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        pollfd answer{ready[0], POLLIN, 0};
        int polled = 0;
        do {
            polled = ::poll(&answer, 1, kTakeMs);
        } while (polled < 0 && errno == EINTR);
        if (polled == 0) {
            outcome_ = 'B';
            ::kill(child_, SIGKILL);
        } else if (::read(ready[0], &outcome_, 1) != 1) {
            outcome_ = '-';
        }
        ::close(ready[0]);
    }
    ~HeldInAChild() {
        if (release_ >= 0) ::close(release_);
        if (child_ > 0) testing::ExitedWell(child_);
    }
    HeldInAChild(const HeldInAChild&) = delete;
    HeldInAChild& operator=(const HeldInAChild&) = delete;

    // The child's outcome as its Letter, '?' no account, 'B' blocked past kTakeMs.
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

using testing::ModeOf;

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Whether anyone opened, changed or wrote a file (or a device) since the watch began: the
// system's notes on it (inotify), read without waiting.
class OpenWatch {
  public:
    explicit OpenWatch(const fs::path& watched)
        : notes_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (notes_ >= 0) ::inotify_add_watch(notes_, watched.c_str(), IN_OPEN | IN_ATTRIB);
    }
    ~OpenWatch() {
        if (notes_ >= 0) ::close(notes_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return notes_ >= 0; }
    // True once a note came: opened, or its mode or owner changed.
    bool Touched() const {
        alignas(inotify_event) char notes[4096];
        return ::read(notes_, notes, sizeof notes) > 0;
    }

  private:
    int notes_;
};

// What is not a plain file of that one name at the lock file's name (a link to a file of the
// pilot's or to nothing, a second name of a file of the pilot's, a pipe anyone may write, a
// folder) is never opened, followed, changed nor replaced: the take returns at once, whether or
// not the pilot may list the folder, and says what stands there; the file a link points at, or
// that has the second name, is neither made, opened, written, widened nor locked.
TEST(FolderLock, WhatIsNotAPlainFileAtTheLockFilesNameIsNeitherOpenedNorFollowed) {
    enum class Planted { LinkToAFile, LinkToNothing, SecondName, Pipe, Folder };
    struct Row {
        const char* Name;
        Planted What;
    };
    const Row rows[] = {
        {"a link to a file", Planted::LinkToAFile},
        {"a link to nothing", Planted::LinkToNothing},
        {"a second name of the pilot's own file", Planted::SecondName},
        {"a pipe", Planted::Pipe},
        {"a folder", Planted::Folder},
    };
    const std::pair<const char*, fs::perms> modes[] = {
        {"a folder its pilot may list", fs::perms::all},
        {"a folder its pilot cannot list", kEnter | kWrite}};
    constexpr fs::perms kPilotsOnly = fs::perms::owner_read | fs::perms::owner_write;
    for (const auto& [modeName, folderMode] : modes) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(modeName) + ", " + row.Name);
            testing::TempFolder base;
            const testing::ScopedFolderMode reach(base.path(), fs::perms::all);
            const fs::path home = base.path() / "home";
            const fs::path elsewhere = base.path() / "elsewhere";
            const fs::path name = home / FolderLock::kLockFileName;
            fs::create_directories(home);
            fs::create_directories(elsewhere);
            fs::permissions(elsewhere, fs::perms::all);
            const fs::path target = elsewhere / "target";
            const std::string kept = "the pilot's own file\n";
            const bool hasTarget =
                row.What == Planted::LinkToAFile || row.What == Planted::SecondName;
            if (hasTarget) std::ofstream(target, std::ios::binary) << kept;
            switch (row.What) {
                case Planted::LinkToAFile:
                    // The pilot may write it, so only the link's refusal keeps it untouched.
                    fs::permissions(target, fs::perms::all);
                    [[fallthrough]];
                case Planted::LinkToNothing:
                    fs::create_symlink(target, name);
                    break;
                case Planted::SecondName:
                    // The pilot's and the pilot's alone: a lock file of its making would be
                    // widened to every account that may write the folder.
                    if (::geteuid() == 0)
                        ASSERT_EQ(::chown(target.c_str(), testing::kPilotAccountId,
                                          testing::kPilotAccountId),
                                  0);
                    fs::permissions(target, kPilotsOnly);
                    fs::create_hard_link(target, name);
                    break;
                case Planted::Pipe:
                    ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
                    ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
                    break;
                case Planted::Folder:
                    fs::create_directory(name);
                    fs::permissions(name, fs::perms::all);
                    break;
            }
            const fs::file_type planted = fs::symlink_status(name).type();
            const std::string targetMode = hasTarget ? ModeOf(target) : "";
            const OpenWatch watch(hasTarget ? target : name);
            ASSERT_TRUE(watch.Watching());
            {
                const testing::ScopedFolderMode mode(home, folderMode);
                const HeldInAChild take(home, testing::kPilotAccountId, testing::kPilotAccountId);
                EXPECT_EQ(take.Outcome(), Letter(Outcome::NotAFile));
                EXPECT_FALSE(watch.Touched()) << "what stands at the name, or its target, was "
                                                 "opened or changed";
                if (hasTarget) {
                    // Held or not, the file the link points at carries no lock.
                    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
                    ASSERT_GE(fd, 0);
                    struct flock whole {};
                    whole.l_type = F_WRLCK;
                    whole.l_whence = SEEK_SET;
                    EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &whole), 0);
                    EXPECT_EQ(whole.l_type, F_UNLCK) << "the linked file is locked";
                    ::close(fd);
                }
            }
            EXPECT_EQ(fs::symlink_status(name).type(), planted) << "what stood there was replaced";
            if (hasTarget) {
                EXPECT_EQ(BytesOf(target), kept);
                EXPECT_EQ(ModeOf(target), targetMode) << "the linked file's mode was changed";
            }
            if (row.What == Planted::LinkToNothing)
                EXPECT_FALSE(fs::exists(target)) << "a file was made where the link points";
        }
    }
}

// A device planted at the lock file's name (one that would take whatever is written to it, as
// /dev/null does) is never opened: the take returns at once and says that something not a plain
// file stands there, whether or not the pilot may list the folder.
TEST(FolderLock, ADeviceAtTheLockFilesNameIsNeverOpened) {
    const std::pair<const char*, fs::perms> modes[] = {
        {"a folder its pilot may list", fs::perms::all},
        {"a folder its pilot cannot list", kEnter | kWrite}};
    for (const auto& [modeName, folderMode] : modes) {
        SCOPED_TRACE(modeName);
        testing::TempFolder base;
        const testing::ScopedFolderMode reach(base.path(), fs::perms::all);
        const fs::path home = base.path() / "home";
        const fs::path name = home / FolderLock::kLockFileName;
        fs::create_directories(home);
        if (::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            GTEST_SKIP() << "the system refuses to make a device here (mknod: "
                         << std::strerror(errno) << "); it takes root and a file system "
                         << "that allows devices";
        ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
        const OpenWatch watch(name);
        ASSERT_TRUE(watch.Watching());
        {
            const testing::ScopedFolderMode mode(home, folderMode);
            const HeldInAChild take(home, testing::kPilotAccountId, testing::kPilotAccountId);
            EXPECT_EQ(take.Outcome(), Letter(Outcome::NotAFile));
        }
        EXPECT_FALSE(watch.Touched()) << "the device was opened or changed";
        EXPECT_EQ(fs::symlink_status(name).type(), fs::file_type::character)
            << "the device was replaced";
    }
}

// A home two accounts share (owned by the first, of the second's group, mode 0731 unless the
// round says otherwise): each round what stands in it, the first take (as its account, with its
// umask) and, while the first holds what it took, the second's take, then the second's take
// once the first let go. Never two holds at once, never one take that another does not meet.
// A home its group may enter but not write (0711, 0751, 0311) is shared through its folders:
// the other account cannot take the lock, but is refused while the owner holds it.
TEST(FolderLock, EachRoundOnAHomeTwoAccountsShareHoldsItOnceOrRefuses) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the test run as root";
    const SharedHome h;
    enum Who { Owner, Other };
    const std::pair<uid_t, gid_t> accounts[] = {{h.Lister, h.ListerGroup}, {h.Other, h.OtherGroup}};
    struct Round {
        const char* Name;
        mode_t HomeMode;
        std::function<void(const fs::path& home)> Plant;
        Who First;
        mode_t FirstMask;
        Outcome FirstTake;
        Who Second;
        Outcome SecondTake;  // while the first holds what it took
        Outcome SecondAfter;
    };
    // A lock file of an older run's, made by the account with the mode given.
    const auto lockFileOf = [&](Who maker, mode_t mode) {
        return [=, &accounts](const fs::path& home) {
            const fs::path file = home / FolderLock::kLockFileName;
            std::ofstream(file).close();
            ASSERT_EQ(::chown(file.c_str(), accounts[maker].first, accounts[maker].second), 0);
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        };
    };
    const auto nothing = [](const fs::path&) {};
    const auto link = [](const fs::path& home) {
        fs::create_symlink(home / "elsewhere", home / FolderLock::kLockFileName);
    };
    const auto pipe = [](const fs::path& home) {
        const fs::path name = home / FolderLock::kLockFileName;
        ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
    };
    const Round rounds[] = {
        {"the owner's lock file of mode 0644, the other account twice", 0731,
         lockFileOf(Owner, 0644), Other, 022, Outcome::NotWritable, Other, Outcome::NotWritable,
         Outcome::NotWritable},
        {"the owner's lock file of mode 0644, the owner first (it widens its file)", 0731,
         lockFileOf(Owner, 0644), Owner, 022, Outcome::Taken, Other, Outcome::InUse,
         Outcome::Taken},
        {"a home of mode 0311, the other's lock file of mode 0644, the owner twice", 0311,
         lockFileOf(Other, 0644), Owner, 022, Outcome::NotWritable, Owner, Outcome::NotWritable,
         Outcome::NotWritable},
        {"the other account first with umask 077", 0731, nothing, Other, 077, Outcome::Taken, Owner,
         Outcome::InUse, Outcome::Taken},
        {"the owner first with umask 077", 0731, nothing, Owner, 077, Outcome::Taken, Other,
         Outcome::InUse, Outcome::Taken},
        {"a link planted at the name", 0731, link, Owner, 022, Outcome::NotAFile, Other,
         Outcome::NotAFile, Outcome::NotAFile},
        {"a pipe planted at the name", 0731, pipe, Other, 022, Outcome::NotAFile, Owner,
         Outcome::NotAFile, Outcome::NotAFile},
        {"a home of mode 0711, the owner first", 0711, nothing, Owner, 022, Outcome::Taken, Other,
         Outcome::InUse, Outcome::ReadOnly},
        {"a home of mode 0751, the owner first", 0751, nothing, Owner, 022, Outcome::Taken, Other,
         Outcome::InUse, Outcome::ReadOnly},
        {"a home of mode 0311, the owner first with umask 077", 0311, nothing, Owner, 077,
         Outcome::Taken, Other, Outcome::InUse, Outcome::ReadOnly},
        {"a home of mode 0711, the other account first", 0711, nothing, Other, 022,
         Outcome::ReadOnly, Owner, Outcome::Taken, Outcome::Taken},
        {"a home of mode 0711, the owner's older lock file of mode 0600, the owner first", 0711,
         lockFileOf(Owner, 0600), Owner, 022, Outcome::Taken, Other, Outcome::InUse,
         Outcome::ReadOnly},
        {"a home of mode 0751, the owner's older lock file of mode 0600, the other first", 0751,
         lockFileOf(Owner, 0600), Other, 022, Outcome::ReadOnly, Owner, Outcome::Taken,
         Outcome::Taken},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.Name);
        testing::TempFolder base;
        const testing::ScopedFolderMode reach(base.path(), fs::perms::all);
        const fs::path home = base.path() / "home";
        ASSERT_TRUE(MakeSharedHome(home, h));
        r.Plant(home);
        ASSERT_EQ(::chmod(home.c_str(), r.HomeMode), 0);
        const auto [firstId, firstGroup] = accounts[r.First];
        const auto [secondId, secondGroup] = accounts[r.Second];
        {
            const HeldInAChild first(home, firstId, firstGroup, r.FirstMask);
            ASSERT_EQ(first.Outcome(), Letter(r.FirstTake)) << "the first take";
            const HeldInAChild second(home, secondId, secondGroup);
            EXPECT_EQ(second.Outcome(), Letter(r.SecondTake)) << "the second take";
        }
        const HeldInAChild after(home, secondId, secondGroup);
        EXPECT_EQ(after.Outcome(), Letter(r.SecondAfter)) << "the second take once the first ended";
    }
}

// A program the holder starts (as the run starts a browser for the help, or the decompressor)
// and that outlives it does not keep the folder locked: the next take, while that program still
// runs, is given.
TEST(FolderLock, AProgramTheHolderStartedThatOutlivesItDoesNotKeepTheLock) {
    testing::TempFolder folder;
    int input[2];
    int report[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The program started reads its input until the test closes it.
        std::unique_ptr<FolderLock> lock;
        pid_t started = -1;
        if (FolderLock::Take(folder.path(), &lock) == Outcome::Taken) {
            posix_spawn_file_actions_t actions;
            ::posix_spawn_file_actions_init(&actions);
            ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
            char cat[] = "cat";
            char* arguments[] = {cat, nullptr};
            if (::posix_spawnp(&started, "cat", &actions, nullptr, arguments, environ) != 0)
                started = -1;
        }
        [[maybe_unused]] const auto written = ::write(report[1], &started, sizeof started);
        ::_exit(0);  // the lock's end as the run's: its descriptors closed by the system
    }
    ::close(input[0]);
    ::close(report[1]);
    pid_t started = -1;
    const auto got = ::read(report[0], &started, sizeof started);
    ::close(report[0]);
    ASSERT_TRUE(testing::ExitedWell(holder));
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof started));
    ASSERT_GT(started, 0) << "the holder took no lock or started no program";
    EXPECT_EQ(::kill(started, 0), 0) << "the started program does not outlive the holder";
    // The started program's copy of the holder's descriptors is closed as its start ends, which
    // the holder does not wait for: on a busy machine the first take can come before. A copy
    // kept open keeps the lock for as long as the program runs, past any deadline.
    std::unique_ptr<FolderLock> next;
    Outcome taken = Outcome::InUse;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((taken = FolderLock::Take(folder.path(), &next)) == Outcome::InUse &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(taken, Outcome::Taken);
    ::close(input[1]);  // the started program ends
}

}  // namespace
}  // namespace vp
