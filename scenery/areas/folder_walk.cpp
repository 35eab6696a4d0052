// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/areas/folder_walk.h"

#include <algorithm>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace vp {

std::vector<std::string> ListPatternFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    for (const fs::path& p : ListMatchingFiles(fs::path(folder), pattern))
        names.push_back(p.filename().string());
    return names;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ChildFolder(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool FolderVisitGuard::FirstVisit(const std::string& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(fs::path(folder), ec);
    if (ec) real = fs::path(folder).lexically_normal();
    return visited_.insert(real).second;
}

}  // namespace vp
