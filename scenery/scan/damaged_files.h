// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a scan that could not be read whole: missing (the user went on without them),
// unreadable, shorter than their header, with a section past their end, or whose scenery code
// ran into a walk limit. The scan still keeps what they gave; the list tells the user what is
// missing. Files are noted by their place in the area's file list, so the report names the
// pilot's own files whatever the scan read (the expanded copies of a compressed area live only
// while it scans).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"

namespace vp {

// How many names the message lists of each fault before "and n more".
inline constexpr size_t kDamagedNamesShown = 5;

// Why a file was not read whole; the report lists the faults in this order.
enum class FileFault { Missing, Damaged, Count };

class DamagedFileList {
  public:
    // Counts file fileIndex of the area once, however many faults each pass finds in it (the
    // first one found).
    void Note(int32_t fileIndex, FileFault fault = FileFault::Damaged);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(files_.size()); }
    int32_t Count(FileFault fault) const { return counts_[Slot(fault)]; }
    // The first kDamagedNamesShown files of that fault, in the order they were found.
    const std::vector<int32_t>& FirstFiles(FileFault fault) const {
        return firstFiles_[Slot(fault)];
    }

  private:
    static size_t Slot(FileFault fault) { return static_cast<size_t>(fault); }
    static constexpr size_t kFaults = static_cast<size_t>(FileFault::Count);

    std::map<int32_t, FileFault> files_;
    std::array<int32_t, kFaults> counts_{};
    std::array<std::vector<int32_t>, kFaults> firstFiles_;
};

// The message at the end of a scan of area; empty when every file was read whole. Each file is
// named as the area lists it.
std::string DamagedFilesText(const DamagedFileList& list, const SceneryArea& area);

}  // namespace vp
