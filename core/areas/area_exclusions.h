// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of points and lines against the exclusion rectangles of the loaded areas.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"

namespace vp {

// True when (lon, lat) lies inside (edges included) an exclusion whose kinds share a bit with kind.
bool PointExcluded(const Table1<ExclusionRecord>& exclusions, int16_t kind, float lon, float lat);

// True when the line's bounding box lies wholly inside an exclusion with a matching kind bit.
bool PolylineExcluded(const Table1<ExclusionRecord>& exclusions, int16_t kind,
                      const PolylineHeader& line);

}  // namespace vp
