// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a scan that could not be read whole: unreadable, shorter than their header, with
// a section past their end, or whose scenery code ran into a walk limit. The scan still keeps
// what they gave; the list tells the user what is missing.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vp {

// How many names the message lists before "and n more".
inline constexpr size_t kDamagedNamesShown = 5;

class DamagedFileList {
  public:
    // Counts a file once, however many faults each pass finds in it.
    void Note(int32_t fileIndex, const std::string& path);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(files_.size()); }
    // The first kDamagedNamesShown paths, in the order they were found.
    const std::vector<std::string>& FirstPaths() const { return firstPaths_; }

  private:
    std::set<int32_t> files_;
    std::vector<std::string> firstPaths_;
};

// The message at the end of a scan; empty when every file was read whole.
std::string DamagedFilesText(const DamagedFileList& list);

}  // namespace vp
