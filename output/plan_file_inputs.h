// SPDX-License-Identifier: GPL-3.0-or-later
// What the external plan-file writers read: the generated plan and the plan window's boxes and
// settings, as plain values so the writers need no window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/world/world_records.h"
#include "flightplan/com_frequency.h"
#include "flightplan/export_target_rules.h"
#include "flightplan/flight_plan.h"
#include "flightplan/plan_rows.h"
#include "mainwindow/map/map_view.h"

namespace vp {

struct PlanFileTargets {
    std::string OwnFileName;      // own format, without folder and extension; empty: not written
    std::string Fs2000Folder;     // the simulator's plan folder
    std::string EfisFolder;       // EFIS 98 plan folder
    std::string ProFlightFolder;  // ProFlight ATC folder
    std::string HomeFolder;
    int32_t EarlyTurn = 0;     // PROFLTEarlyTurn, 0 or 1
    float AtcLeadSeconds = 0;  // PROFLTATCTime
    bool IcaoFirst = false;    // airport labels "ICAO (Name)"
    MapWorldBounds WorldBounds;
    AtcComDefaults AtcDefaults;  // the stored ATC channel defaults
    // By target: shown greyed in the plan window, its program not found here: not written,
    // whatever the plan holds.
    std::array<bool, kExportTargets> NotFound{};
};

struct PlanFileData {
    const FlightPlan& Plan;
    const Chart& PlanChart;
    const PlanWaypointList& Rows;
    const PlanNavaidList& Navaids;
    const PlanFileTargets& Targets;
    const IntersectionSet* Intersections = nullptr;  // intersections on airways
    const ChartEnv* Env = nullptr;  // variation grid and world tables; none: no variation
};

}  // namespace vp
