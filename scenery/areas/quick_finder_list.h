// SPDX-License-Identifier: GPL-3.0-or-later
// What the quick finder shares with the area editor and the map: the files chosen with their
// coverage, and whether the finder is open.
#pragma once

#include "core/records/scenery_tables.h"
#include "scenery/bgl/coverage_record.h"

namespace vp {

struct QuickFinderShared {
    // From index 1; a removed file keeps its entry with Folder and FileName blanked.
    Table1<CoverageRecord> CoverageList;
    bool QuickFinderOpen = false;
};

// An entry that still names a file.
inline bool IsCoverageEntryUsed(const CoverageRecord& r) {
    return !r.Folder.empty() && !r.FileName.empty();
}

}  // namespace vp
