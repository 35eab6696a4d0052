// SPDX-License-Identifier: GPL-3.0-or-later
// Chart navaids from the records of the scenery and the shipped data: each builder fills
// every field of the ChartNavaid from one source record.
#pragma once

#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/records/scenery_records.h"
#include "core/world/world_records.h"

namespace vp {

// Constant ranges in metres (the spin limits of the design windows read Range).
inline constexpr float kAirportNavaidRange = 185185.19f;       // 100 NM
inline constexpr float kRunwayNavaidRange = 55555.555f;        // 30 NM
inline constexpr float kIntersectionNavaidRange = 925925.94f;  // 500 NM
inline constexpr float kMarkerNavaidRange = 37037.035f;        // 20 NM

void NavaidFromAirport(ChartNavaid& navaid, const AirportRecord& airport, const ChartEnv& env);
// Ident: the ICAO code of the airport whose box holds the runway centre; name "09/27" read
// from the runway's first end.
void NavaidFromRunway(ChartNavaid& navaid, const RunwayRecord& runway, const ChartEnv& env);
void NavaidFromIntersection(ChartNavaid& navaid, const IntersectionRecord& intersection,
                            const ChartEnv& env);
// A marker has no frequency and no variation: both -1.
void NavaidFromMarker(ChartNavaid& navaid, const MarkerRecord& marker, const std::string& name);
// The NDB's variation is its Reserved field (the scenery reader leaves it 0).
void NavaidFromNdb(ChartNavaid& navaid, const NdbRecord& ndb);
void NavaidFromVor(ChartNavaid& navaid, const VorRecord& vor);
// Course: the record's true course made magnetic with the grid (not the record's variation).
void NavaidFromIls(ChartNavaid& navaid, const IlsRecord& ils, const ChartEnv& env);

// The reverse of NavaidFromIls for an ILS or localizer navaid; Elevation, AreaId and FileIndex
// of the target keep their values.
void NavaidToIlsRecord(IlsRecord& ils, const ChartNavaid& navaid, const ChartEnv& env);

}  // namespace vp
