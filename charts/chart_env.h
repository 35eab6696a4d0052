// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart operations read of the rest of the program: the variation grid, the scenery
// and world tables and the few settings, passed as one record instead of globals. Every
// pointer may be null: no grid reads as variation 0, no tables as empty tables.
#pragma once

#include <cstdint>

#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "core/world/world_data.h"

namespace vp {

struct ChartEnv {
    const MagVarGrid* MagVar = nullptr;
    const SceneryTables* Scenery = nullptr;
    const WorldData* World = nullptr;
    int32_t UseVorMagVar = 0;   // take a VOR's own variation for its radials
    bool DateLineMode = false;  // View > Center DateLine: longitudes run 0..360
    float TurnRadius = ChartStartConstants{}.ChartTurnRadius;  // metres, after a fly-over fix

    // The grid's variation at a position (West positive, magnetic = true + variation).
    float GridVariation(float lon, float lat) const;
    // The variation at a position for a navaid's own one (the grid unless a VOR's counts).
    float StationVariation(float lon, float lat, float navaidMagVar, int32_t navaidKind) const;

    // The tables, empty ones where the pointer is null.
    const SceneryTables& SceneryTablesOrNone() const;
    const WorldData& WorldOrNone() const;
    const Table1<AirportRecord>& Airports() const;
    const IntersectionSet& Intersections() const;
};

}  // namespace vp
