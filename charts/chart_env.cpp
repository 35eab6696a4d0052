// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_env.h"

namespace vp {

// Answers variation and table lookups for the chart operations, with a fallback wherever a pointer
// is null. StationVariation prefers the navaid's own value and otherwise ends in GridVariation.
float ChartEnv::GridVariation(float lon, float lat) const {
    if (!MagVar) return 0;
    const float useGrid = kNoMagVar;
    return MagVarAt(*MagVar, lon, lat, useGrid);
}

float ChartEnv::StationVariation(float lon, float lat, float navaidMagVar,
                                 int32_t navaidKind) const {
    const float given = GetStationMagVar(navaidMagVar, navaidKind, UseVorMagVar);
    // A result above the limit means that no station value applies, so the grid decides.
    if (given <= kMaxGivenMagVar) return given;
    return GridVariation(lon, lat);
}

const SceneryTables& ChartEnv::SceneryTablesOrNone() const {
    // Static, because the function returns a reference that must outlive the call.
    static const SceneryTables kNone;
    return Scenery ? *Scenery : kNone;
}

const WorldData& ChartEnv::WorldOrNone() const {
    static const WorldData kNone;
    return World ? *World : kNone;
}

const Table1<AirportRecord>& ChartEnv::Airports() const {
    static const Table1<AirportRecord> kNone;
    return Scenery ? Scenery->AirportTable : kNone;
}

const IntersectionSet& ChartEnv::Intersections() const {
    static const IntersectionSet kNone;
    return World ? World->Intersections : kNone;
}

}  // namespace vp
