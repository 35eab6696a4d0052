// SPDX-License-Identifier: GPL-3.0-or-later
// Merging the airports and runways of three sources (scenery code, runway list, facility
// data) as a scan does, and dropping repeated radio aids of an added area.
#include <benchmark/benchmark.h>

#include "scenery/merge/navaid_dedup.h"
#include "scenery/merge/table_merge.h"
#include "tools/mergefixtures/random_merge_tables.h"

namespace vp {
namespace scenery_merge_bench {

fixtures::RandomSceneryShape ShapeFor(int64_t airports) {
    fixtures::RandomSceneryShape s;
    s.Sites = static_cast<int32_t>(airports / 6);  // about six descriptions per airport
    s.RegionDegrees = 60;
    s.SiteSpread = 0.02;
    s.Seed = 5;
    return s;
}

// n airports and 2n runways, a third from each source.
void BM_MergeAirportsAndRunways(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto shape = ShapeFor(n);
    const int32_t third = static_cast<int32_t>(n / 3);
    for (auto _ : state) {
        state.PauseTiming();
        SourceTables<AirportRecord> airports;
        SourceTables<RunwayRecord> runways;
        airports[kSourceOfSceneryCode] = fixtures::RandomAirports(third, 16, shape);
        airports[kSourceOfRunwayList] = fixtures::RandomAirports(third, 1, shape);
        airports[kSourceOfFacility] = fixtures::RandomAirports(third, 8, shape);
        runways[kSourceOfSceneryCode] = fixtures::RandomRunways(2 * third, 16, shape);
        runways[kSourceOfRunwayList] = fixtures::RandomRunways(2 * third, 1, shape);
        runways[kSourceOfFacility] = fixtures::RandomRunways(2 * third, 8, shape);
        Table1<AirportRecord> masterAirports;
        Table1<RunwayRecord> masterRunways;
        state.ResumeTiming();
        RemoveDuplicateRunways(runways[kSourceOfRunwayList]);
        RemoveDuplicateAirports(airports[kSourceOfRunwayList]);
        MergeAirportTables(masterAirports, airports, 20, 15, true, false, nullptr);
        MergeRunwayTables(masterRunways, runways, 35, 15, false, nullptr);
        benchmark::DoNotOptimize(airports[kSourceOfSceneryCode].data());
        benchmark::DoNotOptimize(runways[kSourceOfSceneryCode].data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MergeAirportsAndRunways)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// n radio aids, the second half new against the first.
void BM_RemoveDuplicateNavaids(benchmark::State& state) {
    const int64_t n = state.range(0);
    const auto shape = ShapeFor(n);
    const auto ndbs = fixtures::RandomNdbs(static_cast<int32_t>(n), shape);
    const auto markers = fixtures::RandomMarkers(static_cast<int32_t>(n), shape);
    for (auto _ : state) {
        state.PauseTiming();
        auto n1 = ndbs;
        auto m1 = markers;
        state.ResumeTiming();
        RemoveDuplicateNdbs(n1, static_cast<int32_t>(n / 2));
        RemoveDuplicateMarkers(m1, static_cast<int32_t>(n / 2));
        benchmark::DoNotOptimize(n1.data());
        benchmark::DoNotOptimize(m1.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RemoveDuplicateNavaids)
    ->Arg(2500)
    ->Arg(8000)
    ->Arg(25000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace scenery_merge_bench
}  // namespace vp
