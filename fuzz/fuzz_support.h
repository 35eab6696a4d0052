// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target shares: a scripted message service that answers every question with
// its first button (and forgets what it showed after each input), refusing boxes off the
// message thread loudly, a private scratch folder for
// readers that take a path, and the round-trip check.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp::fuzz {

// Installs the scripted message service once and empties it for the next input. A box asked for
// off the message thread stops the run like a crash does.
inline ScriptedMessages& Messages() {
    static ScriptedMessages* messages = [] {
        auto* m = new ScriptedMessages;
        SetMessageService(m);
        SetOffThreadMessageHandler(AbortOnOffThreadMessage);
        return m;
    }();
    messages->Clear();
    return *messages;
}

// A folder of this process's own under the temporary folder, made once and removed with
// everything in it when the process exits (a crash leaves it for the finding).
inline const std::filesystem::path& ScratchFolder() {
    static const testing::TempFolder folder;
    return folder.path();
}

// Writes the input where a path-taking reader expects its file.
inline std::filesystem::path PutFile(const std::string& name, std::span<const uint8_t> bytes) {
    auto path = ScratchFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// Counts the inputs a target's reader accepted; the replay checks that every seed (a file the
// program wrote itself) is accepted.
inline size_t& AcceptedCount() {
    static size_t count = 0;
    return count;
}

// What was accepted and written again must read back to the same stored form; anything else
// is a finding, so it stops the run like a crash does.
inline void RequireSame(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                        const char* what) {
    ++AcceptedCount();
    if (first == second) return;
    std::fprintf(stderr, "round trip of %s changed the stored form (%zu vs %zu bytes)\n", what,
                 first.size(), second.size());
    std::abort();
}

}  // namespace vp::fuzz
