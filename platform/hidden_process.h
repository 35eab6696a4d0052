// SPDX-License-Identifier: GPL-3.0-or-later
// Running an outside program without a window in a given folder and waiting for it, with a
// bound on the wait. The program's own current folder is never changed.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vp {

struct HiddenRunResult {
    bool started = false;   // the program could be started
    bool finished = false;  // it ended within the time allowed
    int exitCode = -1;      // when finished
    std::string error;      // why it did not start, or that it was stopped after the time-out
};

// Starts program with args, its current folder set to folder, its output discarded, and waits
// up to timeout for it to end; a program still running then is stopped.
HiddenRunResult RunHiddenAndWait(const std::filesystem::path& program,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& folder,
                                 std::chrono::milliseconds timeout);

}  // namespace vp
