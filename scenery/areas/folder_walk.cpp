// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/folder_walk.h"

#include <algorithm>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace vp {

// Lists folders in a fixed order and keeps a walk from entering the same real folder twice.
// ListFolder sorts both lists, as directory iteration has no defined order; a folder that cannot
// be opened gives empty lists. A walk builds each next path with ChildFolder and asks FirstVisit
// before going in.
FolderEntries ListFolder(const std::string& folder, std::string_view pattern) {
    FolderEntries entries;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // loop.
        std::error_code typeError;
        std::string name = it->path().filename().string();
        if (it->is_directory(typeError))
            entries.Subfolders.push_back(std::move(name));
        else if (it->is_regular_file(typeError) && MatchesFilePattern(name, pattern))
            entries.Files.push_back(std::move(name));
    }
    std::sort(entries.Files.begin(), entries.Files.end());
    std::sort(entries.Subfolders.begin(), entries.Subfolders.end());
    return entries;
}

std::vector<std::string> ListPatternFiles(const std::string& folder, std::string_view pattern) {
    return ListFolder(folder, pattern).Files;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    return ListFolder(folder, "").Subfolders;
}

std::string ChildFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool FolderVisitGuard::FirstVisit(const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(fs::path(folder), ec);
    // Without a resolvable path the guard falls back to the cleaned-up spelling.
    if (ec) real = fs::path(folder).lexically_normal();
    return visited_.insert(real).second;
}

}  // namespace vp
