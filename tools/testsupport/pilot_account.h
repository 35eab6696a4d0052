// Checks run as a pilot's account: for root a folder's modes do not hold (it lists, enters and
// writes any folder), so a check of what a mode refuses runs, when the test runs as root, in a
// child process of the test as an account that owns nothing of the machine (nobody).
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

namespace vp::testing {

inline constexpr uid_t kPilotAccountId = 65534;  // nobody

// Runs check in a child process, as kPilotAccountId when the test runs as root; true when the
// child could take that account and every expectation in check held (the child reports its
// failures as they happen). The child ends without unwinding the test's own state.
inline bool HoldsForThePilot(const std::function<void()>& check) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const uid_t id = kPilotAccountId;
        const bool pilot =
            ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 &&
                                 ::setresuid(id, id, id) == 0);
        if (pilot) check();
        std::fflush(nullptr);
        ::_exit(pilot && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
