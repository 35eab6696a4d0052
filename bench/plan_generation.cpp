// SPDX-License-Identifier: GPL-3.0-or-later
// Plan generation at button speed: Munich to Chicago O'Hare, about 4,000 NM, the route leg a
// fix every 4,000 / n NM with the nearest demo VOR/DME as its navaid 1, vectors at both ends.
// Goals: the plan chart and rows of 100 rows below 5 ms; the whole generation with the steps
// the program sets (the flight-management rows written into a temporary home) below 20 ms;
// 400 rows at most 6 times the time of 100 (compare the two runs).
#include <benchmark/benchmark.h>

#include "plan_bench_scene.h"

namespace plan_generation_bench {

using namespace vp;
using plan_bench::Scene;

void BM_BuildPlanChartAndRows(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        PlanGen gen = scene.Gen();
        BuildPlanChart(gen);
        BuildPlanWaypoints(gen);
        benchmark::DoNotOptimize(scene.state.PlanWaypoints.size());
    }
    st.counters["rows"] = static_cast<double>(scene.state.PlanWaypoints.size());
}
BENCHMARK(BM_BuildPlanChartAndRows)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_GenerateFlightPlan(benchmark::State& st) {
    Scene scene(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        PlanGen gen = scene.Gen();
        benchmark::DoNotOptimize(GenerateFlightPlan(gen));
    }
    st.counters["rows"] = static_cast<double>(scene.state.PlanWaypoints.size());
}
BENCHMARK(BM_GenerateFlightPlan)
    ->Name("GenerateFlightPlan")
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace plan_generation_bench
