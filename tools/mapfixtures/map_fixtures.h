// SPDX-License-Identifier: GPL-3.0-or-later
// Map data for tests and benchmarks: a small hand-made world (countries, a river, a lake,
// intersections and airways) and a synthetic loaded area of any size.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"

namespace vp {

// A few countries around 0..20 E, 40..55 N, a river, a lake, 12 intersections on lower and
// upper airways (one airway one-way) and 3 off-airway intersections.
void BuildSmallWorld(WorldData& world);

// A loaded area inside region: airports with boxes, runways near them, NDB, VOR and ILS
// (navaids split one third each) and markers, placed by a fixed pseudo-random sequence.
void BuildSyntheticArea(SceneryTables& tables, int32_t airports, int32_t runways, int32_t navaids,
                        const ViewRect& region, uint32_t seed = 1);

}  // namespace vp
