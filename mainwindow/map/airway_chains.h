// SPDX-License-Identifier: GPL-3.0-or-later
// An airway's segments as chains in route order: each stored segment once (a two-way segment
// stored from both ends counts once), chains starting at their lowest free end, rings and
// branches walked until every segment is listed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/world/world_records.h"

namespace vp {

struct AirwayStep {
    int32_t Segment = 0;  // index in the segment table
    int32_t From = 0;     // intersection walked from
    int32_t To = 0;
    bool Forward = true;  // walked from the segment's FromPoint

    bool operator==(const AirwayStep&) const = default;
};
using AirwayChain = std::vector<AirwayStep>;

std::vector<AirwayChain> AirwayChains(const Table1<AirwaySegment>& segments, int32_t airway);

}  // namespace vp
