// SPDX-License-Identifier: GPL-3.0-or-later
// A queue of the system's print server (CUPS): whether it takes jobs now, and a job handed to
// it. Each refusal comes with the server's own reason (UTF-8, a text of the system).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vp {

// The reason given when the print server cannot be reached; ": " and the system's words follow.
inline constexpr const char* kServerGone = "The print server does not answer";

struct PrintJobOption {
    std::string Name, Value;
};

// Empty when the queue takes jobs; else the server's reason why it does not: the queue is
// stopped or does not accept jobs. A server that does not answer the question refuses nothing
// here: handing the job over tells.
std::string QueueRefusal(const std::string& queue);

// Hands file (a finished document) to the queue as a job titled title; false with the
// server's reason when it refuses the job, or kServerGone when no server answers.
bool HandJobToQueue(const std::string& queue, const std::filesystem::path& file,
                    const std::string& title, const std::vector<PrintJobOption>& options,
                    std::string& reason);

}  // namespace vp
