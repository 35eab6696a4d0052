// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical profile, times and fuel of a generated plan: the 100-row, 4,000 NM plan of the
// generation benchmark (Munich to Chicago O'Hare). Goal: below 1 ms.
#include <benchmark/benchmark.h>

#include "flightplan/plan_times_fuel.h"
#include "plan_bench_scene.h"

namespace plan_profile_bench {

using namespace vp;

void BM_ComputeLegTimesAndFuel(benchmark::State& st) {
    plan_bench::Scene scene(static_cast<int>(st.range(0)));
    PlanGen gen = scene.Gen();
    BuildPlanChart(gen);
    BuildPlanWaypoints(gen);
    PlanWaypointList& rows = scene.state.PlanWaypoints;
    const ProfileContext ctx = ProfileContextOf(gen);
    for (auto _ : st) {
        benchmark::DoNotOptimize(ComputeLegTimesAndFuel(rows, scene.state.PlanNavaids, ctx));
        benchmark::ClobberMemory();
    }
    st.counters["rows"] = static_cast<double>(rows.size());
    st.counters["hours"] = rows.front().TimeToDest / 3600;
}
BENCHMARK(BM_ComputeLegTimesAndFuel)
    ->Name("ComputeLegTimesAndFuel")
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace plan_profile_bench
