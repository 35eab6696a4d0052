// SPDX-License-Identifier: GPL-3.0-or-later
// The runways of one airport and a runway seen from its other end.
#pragma once

#include "core/records/runway_ends.h"
#include "core/records/scenery_tables.h"

namespace vp {

// Element 0 empty, then every runway of the table (in table order) whose centre lies in the
// airport's inner box. Counts with full-width indices, whatever the table's size.
Table1<RunwayRecord> GetAirportRunways(const AirportRecord& airport,
                                       const Table1<RunwayRecord>& runways);

}  // namespace vp
