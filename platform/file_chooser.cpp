// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_chooser.h"

namespace vp {

namespace {
// Callers reach the dialog through one process-wide pointer, which SetFileChooser swaps and
// FileChoosers falls back from when it is null.
FileChooser* g_chooser = nullptr;
}  // namespace

std::string BareExtension(const std::string& extension) {
    // Leading stars and dots are skipped in any mix; text made only of them gives an empty
    // extension.
    const size_t start = extension.find_first_not_of("*.");
    return start == std::string::npos ? std::string{} : extension.substr(start);
}

FileChooser& FileChoosers() {
    static ScriptedFileChooser fallback;
    return g_chooser ? *g_chooser : fallback;
}

void SetFileChooser(FileChooser* chooser) {
    g_chooser = chooser;
}

std::filesystem::path ScriptedFileChooser::Choose(const FileChoice& choice) {
    shown_.push_back(choice);
    if (answers_.empty()) return {};
    auto p = answers_.front();
    answers_.pop_front();
    return p;
}

}  // namespace vp
