// SPDX-License-Identifier: GPL-3.0-or-later
// Listings the scenery windows walk: files of a folder by a pattern matched without regard to
// case ("*.bgl" finds "AP.BGL"), its subfolders with their names as listed, and a guard that
// lets a walk enter each real folder once, so directory links cannot make it loop.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vp {

struct FolderEntries {
    std::vector<std::string> Files;       // regular files matching the pattern
    std::vector<std::string> Subfolders;  // "." and ".." never
};
// One pass over the folder: both lists in name order, names as listed.
FolderEntries ListFolder(const std::string& folder, std::string_view pattern);

// Names of the regular files of folder matching pattern, in name order.
std::vector<std::string> ListPatternFiles(const std::string& folder, std::string_view pattern);

// Names of the subfolders of folder ("." and ".." never), in name order, case kept.
std::vector<std::string> ListSubfolders(const std::string& folder);

// Folder + separator + name, as the walks build the next folder.
std::string ChildFolder(const std::string& folder, const std::string& name);

class FolderVisitGuard {
  public:
    // True the first time the real folder behind this path is offered.
    bool FirstVisit(const std::string& folder);

  private:
    std::set<std::filesystem::path> visited_;
};

}  // namespace vp
