// Checks run as a pilot's account: for root a folder's modes do not hold (it lists, enters and
// writes any folder), so a check of what a mode refuses runs, when the test runs as root, in a
// child process of the test as an account that owns nothing of the machine (nobody), and a home
// two accounts share as a second one (daemon).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

namespace vp::testing {

inline constexpr uid_t kPilotAccountId = 65534;  // nobody
// A second account for a home two accounts share, with a group of its own; both exist on every
// Debian system (base-passwd), so a fresh machine has them.
inline constexpr uid_t kSecondPilotAccountId = 1;  // daemon
inline constexpr gid_t kSecondPilotGroupId = 1;    // daemon

// In a child process: takes the account (its own group, and of the others only those given)
// when the process runs as root; true when it runs as that account or was not root.
inline bool TakeAccount(uid_t account, gid_t group, const std::vector<gid_t>& alsoIn = {}) {
    return ::geteuid() != 0 ||
           (::setgroups(alsoIn.size(), alsoIn.data()) == 0 &&
            ::setresgid(group, group, group) == 0 && ::setresuid(account, account, account) == 0);
}

// Waits for the child; true when it exited with 0.
inline bool ExitedWell(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs check in a child process, as the account given (a member of the groups alsoIn too) when
// the test runs as root; true when the child could take that account and every expectation in
// check held (the child reports its failures as they happen). The child ends without unwinding
// the test's own state.
inline bool HoldsForAccount(uid_t account, gid_t group, const std::function<void()>& check,
                            const std::vector<gid_t>& alsoIn = {}) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool taken = TakeAccount(account, group, alsoIn);
        if (taken) check();
        std::fflush(nullptr);
        ::_exit(taken && !::testing::Test::HasFailure() ? 0 : 1);
    }
    return ExitedWell(child);
}

// The same as kPilotAccountId.
inline bool HoldsForThePilot(const std::function<void()>& check) {
    return HoldsForAccount(kPilotAccountId, kPilotAccountId, check);
}

// A folder's mode for the life of the guard; afterwards its owner may list, write and enter it
// again, so that a test that does not run as root can still remove it.
class ScopedFolderMode {
  public:
    ScopedFolderMode(std::filesystem::path folder, std::filesystem::perms mode)
        : folder_(std::move(folder)) {
        std::filesystem::permissions(folder_, mode);
    }
    ~ScopedFolderMode() {
        std::error_code ec;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    ScopedFolderMode(const ScopedFolderMode&) = delete;
    ScopedFolderMode& operator=(const ScopedFolderMode&) = delete;

  private:
    std::filesystem::path folder_;
};

}  // namespace vp::testing
