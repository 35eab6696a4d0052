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
#include <functional>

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

}  // namespace vp::testing
