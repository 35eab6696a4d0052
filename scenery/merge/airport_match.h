// SPDX-License-Identifier: GPL-3.0-or-later
// When two airport or runway records describe the same place, and the airport boxes the
// other merges and the chart code search in.
#pragma once

#include <cstdint>

#include "core/records/scenery_records.h"
#include "core/records/scenery_tables.h"

namespace vp {

// Centres within 0.2 degrees, at most 5000 m apart and closer than 1.5 times the sum of both
// box diagonals. Two airports known only from the runway list must also lie within 2000 m of
// each other or have boxes (their runways) at most 500 m apart.
bool IsSameAirport(const AirportRecord& a, const AirportRecord& b);

// Centres within 0.1 degrees, headings parallel or opposite within 5 degrees, less than
// 6096 m apart, from 500 m on both lying along the line joining them, and designators that
// agree (see the definition for which records carry comparable designators).
bool IsSameRunway(const RunwayRecord& a, const RunwayRecord& b);

// West <= lon <= East and South <= lat <= North.
bool PointInAirportBox(float lon, float lat, const AirportBox& box);

// Index (first..last) of an airport whose box holds the point, 0 when none. The table must be
// sorted by the north edge of the box, ascending; boxes reaching more than 20 km north of
// the point can be missed unless the search visits them.
int32_t FindAirportAtPoint(float lon, float lat, const Table1<AirportRecord>& airports,
                           int32_t first, int32_t last);

// Box spanned by the two points, centre in its middle, MergeCount 1.
AirportRecord& SetAirportBox(AirportRecord& airport, float lon1, float lat1, float lon2,
                             float lat2);

// The airport's centre goes to the middle of its own box, its merge count takes the other's,
// and its box becomes the union of both.
void WidenAirportBox(AirportRecord& airport, const AirportRecord& other);

// Diagonal of an airport's box in metres (flat distance from north-west to south-east).
float AirportBoxDiagonal(const AirportBox& box);

}  // namespace vp
