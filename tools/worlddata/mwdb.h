// SPDX-License-Identifier: GPL-3.0-or-later
// The Micro World Data Bank point files (.PNT): 6-byte records code, lat, lon (little-endian
// 16-bit, minutes of arc). A code above 5 starts a new line; codes 1..5 continue it and give
// the point's detail, 5 the coarsest.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/scenery_tables.h"

namespace vp {

// Drawing rank 1..4 of a detail code 1..5: the coarsest points are drawn at every zoom.
int32_t RankOfDetailCode(int code);

// Appends every line of the file with at least two points behind the used tables. Line ends
// get rank 4 so that no line loses its ends when the map thins points. Returns the number of
// lines appended.
int32_t AppendPntLines(const std::string& bytes, Table1<PolylinePoint>& points,
                       Table1<PolylineHeader>& lines);

}  // namespace vp
