// SPDX-License-Identifier: GPL-3.0-or-later
// Finding intersections through their 10-degree grid.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records/scenery_records.h"
#include "core/world/world_records.h"

namespace vp {

// Cell numbers brought into the grid (longitudes of the date-line mode beyond 180 and
// latitudes beyond the poles would otherwise fall outside it).
int ClampLonCell(int cell);
int ClampLatCell(int cell);

// The record range of one latitude band between two longitude cells (both included, clamped
// to the grid): from the first record of the first non-empty cell to the last record of the
// last non-empty one. Empty (first > last) when every cell is empty.
IntersectionCell BandRange(const IntersectionSet& set, int latCell, int westCell, int eastCell);

// Indices (ascending) of every record whose position lies in rect (X1 west, Y1 south, X2 east,
// Y2 north, edges included). A rectangle in the date-line range 0..360 is searched as its two
// parts on either side of 180, since intersections keep their longitudes in -180..180.
std::vector<int32_t> FindIntersectionsInRect(const IntersectionSet& set, const ViewRect& rect);

}  // namespace vp
