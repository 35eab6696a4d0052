// SPDX-License-Identifier: GPL-3.0-or-later
// Random airport, runway and radio-aid tables shaped like a scan's: records gathered around
// airport sites, so that many describe the same place and the merges have work to do.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"

namespace vp::fixtures {

struct RandomSceneryShape {
    int32_t Sites = 1000;       // airport sites
    double RegionDegrees = 10;  // sites lie in a square of this size
    double SiteSpread = 0.02;   // records of one site lie this far (degrees) from it
    uint32_t Seed = 1;
};

// count airports with the given Source, spread over the shape's sites.
Table1<AirportRecord> RandomAirports(int32_t count, int16_t source,
                                     const RandomSceneryShape& shape);
// count runways with the given Source; each site has a few runway directions.
Table1<RunwayRecord> RandomRunways(int32_t count, int16_t source, const RandomSceneryShape& shape);
// count NDBs with idents from a small set in mixed case.
Table1<NdbRecord> RandomNdbs(int32_t count, const RandomSceneryShape& shape);
// count markers of the three kinds.
Table1<MarkerRecord> RandomMarkers(int32_t count, const RandomSceneryShape& shape);

}  // namespace vp::fixtures
