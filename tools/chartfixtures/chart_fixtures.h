// SPDX-License-Identifier: GPL-3.0-or-later
// Charts for tests and benchmarks, built through the chart operations at Zurich (LSZH) and
// Frankfurt (EDDF) with their real runways and navaids: a SID, a STAR, an approach (holding,
// procedure turn, DME arc, intercepts) and an en-route chart of 40 route segments.
#pragma once

#include <cstdint>
#include <memory>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"

namespace vp::chartfix {

// The same variation (degrees, West positive) everywhere, as the grid stores it (10° reads
// back as 9.9976°).
std::unique_ptr<MagVarGrid> ConstantVariationGrid(float degrees);

// Scenery and world around the two airports: LSZH and EDDF with their runways, the VORs KLO,
// ZUE, TRA and FFM, the NDB FFM, the ILS IKL of runway 14 with its markers, and intersections
// near Zurich.
struct ChartWorld {
    SceneryTables Scenery;
    WorldData World;
    std::unique_ptr<MagVarGrid> Grid;
    ChartEnv Env() const;
};
void BuildChartWorld(ChartWorld& world, float variation = 0);

// Table indices of the world's records the charts use.
inline constexpr int32_t kLszh = 1, kEddf = 2;
inline constexpr int32_t kRunwayLszh14 = 1, kRunwayLszh16 = 2, kRunwayEddf07C = 3;
inline constexpr int32_t kVorKlo = 1, kVorZue = 2, kVorTra = 3, kVorFfm = 4;
inline constexpr int32_t kNdbFfm = 1;
inline constexpr int32_t kIlsIkl = 1;

// Appends a chart navaid unless an equal one is there; returns its index.
int32_t AddChartNavaid(Chart& chart, const ChartNavaid& navaid);

// SID from LSZH runway 16: runway leg, main leg "GERSA" and a transition "TRA1" branching
// from the main leg's second fix.
Chart BuildSidChart(const ChartWorld& world);
// STAR into EDDF: main leg "FFM" and a via leg joining it.
Chart BuildStarChart(const ChartWorld& world);
// ILS 14 at LSZH: missed approach (leg 1), final approach from the FAF with the markers
// (leg 2), an initial approach with a holding, a procedure turn, a DME arc around KLO and an
// intercept of the localizer (leg 3).
Chart BuildApproachChart(const ChartWorld& world);
// LSZH to EDDF: departure leg, route leg of 40 segments, destination leg.
inline constexpr int32_t kEnRouteRouteSegments = 40;
Chart BuildEnRouteChart(const ChartWorld& world);

}  // namespace vp::chartfix
