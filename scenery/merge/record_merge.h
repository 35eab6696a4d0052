// SPDX-License-Identifier: GPL-3.0-or-later
// Merging two records that describe one airport or one runway, by the priority of the
// sections they came from (the Source bits).
#pragma once

#include "core/records/scenery_records.h"

namespace vp {

// Writes the merged record into base; true when the base's source value was at least the
// other's (on equal values the other's data wins but the result is still true).
bool MergeAirportRecords(AirportRecord& base, const AirportRecord& other);

// Joins other's frequencies into airport: equal frequencies or their kinds together, new
// ones are appended while the list holds fewer than 20.
void MergeFrequencyLists(AirportRecord& airport, const AirportRecord& other);

// Builds the merged runway in result; true when the base won (the other wins only when its
// source value exceeds the base's by more than 8).
bool MergeRunwayRecords(const RunwayRecord& base, const RunwayRecord& other, RunwayRecord& result);

// Copies one end's ATIS frequency, ILS frequency and ILS course to an end of another record.
void CopyRunwayEndIls(RunwayRecord& destination, int destinationEnd, const RunwayRecord& source,
                      int sourceEnd);

}  // namespace vp
