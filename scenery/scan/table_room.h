// SPDX-License-Identifier: GPL-3.0-or-later
// Room for more entries in a work table of the scan.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/records/scenery_tables.h"
#include "scenery/scan/scan_progress.h"

namespace vp {

// A full table gains at least step entries (and at least what it holds, so that a large scan
// copies its tables only a few times), the file panel showing "Reserving Memory ..." meanwhile
// and its own text again afterwards. Only the scan's own walk has a progress: the readers on
// other threads have none and show nothing.
template <class T>
void MakeScanTableRoom(Table1<T>& table, size_t more, size_t step, ScanProgress* progress) {
    if (table.size() + more <= table.capacity()) return;
    ReservingMemoryNote note(progress);
    table.reserve(table.size() + std::max({more, step, table.size()}));
}

}  // namespace vp
