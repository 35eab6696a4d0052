// SPDX-License-Identifier: GPL-3.0-or-later
// Plain pair-by-pair duplicate searches, as the merge rules state them, to check the indexed
// searches of the program against: same records, same order.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"

namespace vp::testref {

void RemoveDuplicateAirports(Table1<AirportRecord>& t);
void RemoveDuplicateRunways(Table1<RunwayRecord>& t);
// Every record merged into a base record is marked.
void MarkDuplicateAirports(Table1<AirportRecord>& base, Table1<AirportRecord>& other);
void MarkDuplicateRunways(Table1<RunwayRecord>& base, Table1<RunwayRecord>& other);
void RemoveDuplicateNdbs(Table1<NdbRecord>& t, int32_t old);
void RemoveDuplicateMarkers(Table1<MarkerRecord>& t, int32_t old);

}  // namespace vp::testref
