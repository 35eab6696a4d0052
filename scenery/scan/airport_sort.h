// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting airports by the north edge of their box, the order every airport search relies on.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/scenery_tables.h"
#include "scenery/merge/merge_progress.h"

namespace vp {

// SortAirportsByNorth: ascending north edge; equal edges keep the order the merge sort gives
// them (from a later half first when halves are merged).
void SortAirportsByNorth(Table1<AirportRecord>& airports, MergeProgress* progress);

// MergeSortAirports: the recursive step over first..last; work is a copy of the table.
void MergeSortAirports(Table1<AirportRecord>& airports, Table1<AirportRecord>& work, int32_t first,
                       int32_t last, const std::string& label, MergeProgress* progress);

}  // namespace vp
