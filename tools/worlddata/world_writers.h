// SPDX-License-Identifier: GPL-3.0-or-later
// Writers of the shipped world data files (the program only reads them): the stored form of
// each db\System file, and the ordering of intersections into their 10-degree grid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/world/world_data.h"

namespace vp {

std::vector<uint8_t> SerializePolylineFile(const Table1<PolylinePoint>& points,
                                           const Table1<PolylineHeader>& lines);
std::vector<uint8_t> SerializeCountries(const Table1<CountryRecord>& table);
// The grid is stored with a two-dimension descriptor, longitude dimension first, cells
// longitude-fastest (the order of IntersectionGrid::Cells).
std::vector<uint8_t> SerializeIntersections(const IntersectionSet& set);
std::vector<uint8_t> SerializeAirways(const Table1<AirwayRecord>& table);
std::vector<uint8_t> SerializeAirwaySegments(const Table1<AirwaySegment>& table);
std::vector<uint8_t> SerializeAirwayIndex(const Table1<int32_t>& table);

// Orders records (element 0 is kept as the empty record) by latitude cell, then longitude
// cell, then name, and fills the grid's cell ranges. oldToNew (when given) receives, for each
// input index, its index after sorting.
IntersectionSet BuildIntersectionSet(const std::vector<IntersectionRecord>& records,
                                     std::vector<int32_t>* oldToNew = nullptr);

// Sorts segments by FromPoint then ToPoint (element 0 stays first) and builds the index table
// over intersections 0..intersectionCount: the first segment leaving each intersection, or
// where its segments would start (the segment found there leaves another intersection).
Table1<int32_t> BuildAirwayIndex(Table1<AirwaySegment>& segments, int32_t intersectionCount);

// Writes one file atomically; throws std::runtime_error with the reason on failure.
void WriteWorldFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace vp
