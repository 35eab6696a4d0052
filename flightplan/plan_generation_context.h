// SPDX-License-Identifier: GPL-3.0-or-later
// What one generation works with: the plan state, the chart environment, the planner settings
// and the store the controller's charts are drawn from.
#pragma once

#include <stdexcept>
#include <string>

#include "charts/chart_env.h"
#include "core/start/program_settings.h"
#include "core/store/data_store.h"
#include "core/units/length_units.h"
#include "flightplan/plan_state.h"

namespace vp {

// Plan-chart sections (legs of PlanChart).
enum PlanSection : int32_t {
    kSectionDeparture = 1,
    kSectionSidTransition = 2,
    kSectionEnRoute = 3,
    kSectionArrival = 4,
    kSectionStarVia = 5,
    kSectionRadarVectors = 6,
    kSectionApproach = 7,
    kSectionMissed = 8,
};
inline constexpr int32_t kLastPlanSection = 8;

// Section LegTypes: copied from charts, built visually, built by vectors, empty.
inline constexpr int32_t kSectionCopied = 3;
inline constexpr int32_t kSectionVisual = 1;
inline constexpr int32_t kSectionVectors = 2;
inline constexpr int32_t kSectionEmpty = 0;

// Work charts of generation: the SID and the STAR the controller drew.
inline constexpr int kWorkSid = 2;
inline constexpr int kWorkStar = 4;

// A chart generation cannot use; GenerateFlightPlan reports the reason and clears the plan.
class PlanGenerationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PlanGen {
    PlanState& State;
    ChartEnv Env;
    FlightPlannerSettings Settings;
    const DataStore* Store = nullptr;  // catalogue of the controller's charts; none: no chart

    FlightPlan& Plan() { return State.CurrentPlan; }
    Chart& PlanChart() { return State.PlanChart; }
    double Random() { return State.Random->Next(); }
};

// The input of one generation, the same for the plan window, the tests and the benchmarks.
inline PlanGen MakePlanGen(PlanState& state, const ChartEnv& env,
                           const FlightPlannerSettings& settings, const DataStore* store) {
    return PlanGen{state, env, settings, store};
}

}  // namespace vp
