// SPDX-License-Identifier: GPL-3.0-or-later
// The runways of one airport and a runway seen from its other end.
#pragma once

#include "core/records/scenery_tables.h"

namespace vp {

// Element 0 empty, then every runway of the table (in table order) whose centre lies in the
// airport's inner box. Counts with full-width indices, whatever the table's size.
Table1<RunwayRecord> GetAirportRunways(const AirportRecord& airport,
                                       const Table1<RunwayRecord>& runways);

// Heading turned by 180 into 0..360, designators and thresholds exchanged; frequencies and ILS
// courses are kept.
RunwayRecord ReverseRunway(const RunwayRecord& runway);

}  // namespace vp
