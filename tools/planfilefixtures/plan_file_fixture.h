// SPDX-License-Identifier: GPL-3.0-or-later
// One generated plan from Zurich to Munich, its rows built directly (not generated): every
// plan section, altitude kinds 10 and 11, NDB, VOR, inoperative VOR and ILS navaids, a
// holding, top of climb and descent, an airway and three weather areas. Positions are binary
// fractions so their texts are exact.
#pragma once

#include "core/charts/chart_record.h"
#include "core/world/world_records.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"

namespace vp::planfiles {

struct PlanFileFixture {
    FlightPlan Plan;
    Chart PlanChart;
    PlanWaypointList Rows;
    PlanNavaidList Navaids;
    // BOMBI at a navaid 3 km north of its row; TOC 6 km north; RILAX a plain fix at its row.
    IntersectionSet Intersections;
};

PlanFileFixture BuildPlanFileFixture();

// A row with ident, name, position and section; every other field 0.
PlanWaypoint FixtureRow(const char* ident, const char* name, float lat, float lon, int32_t section);

}  // namespace vp::planfiles
