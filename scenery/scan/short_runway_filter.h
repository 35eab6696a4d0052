// SPDX-License-Identifier: GPL-3.0-or-later
// Dropping the airports whose longest runway is too short, with the runways outside the kept
// airports.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"
#include "scenery/merge/merge_progress.h"

namespace vp {

// FilterShortRunways: an airport stays when one of its runways is at least minimumFt long (and,
// with sceneryOnly, comes from the scenery code); a runway stays when it lies in a kept
// airport's box. Airports must be sorted by north edge.
void FilterShortRunways(Table1<AirportRecord>& airports, Table1<RunwayRecord>& runways,
                        int32_t minimumFt, bool sceneryOnly, MergeProgress* progress);

}  // namespace vp
