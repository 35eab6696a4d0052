// SPDX-License-Identifier: GPL-3.0-or-later
// The map pick on the whole demo world (world data and the scanned demo scenery, every layer
// on) for a 1600 x 1000 pane at zoom 1, 16 and 256: the grid index beside the plain pick over
// every record (the counter linear_over_index is their ratio on the same clicks), the index
// build, and all rows of the aeronautical information list at zoom 1.
#include "chartdesign/map_pick.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "mainwindow/map/aero_info_list.h"
#include "tools/demotables/demo_tables.h"

namespace map_pick_bench {

using namespace vp;

// Demo tables are loaded once into a static scene that the benchmarks share, and simulated clicks
// are then picked against them. Clicks turns a zoom into queries from a fixed random seed, so the
// same zoom and count always give the same clicks. The index benchmark first runs both kinds of
// pick over its clicks, outside the measured loop, to compare their answers and take the ratio.
// The scene removes its temporary folder when it is destroyed at program exit.
constexpr double kPaneMm = (1600 * 15.0 - 60) / 56.7;  // pane width in millimetres

struct Scene {
    demo::DemoTables tables;
    std::filesystem::path temp;
    int64_t objects = 0;

    Scene() {
        // This file's path as the compiler saw it, from the build folder when relative.
        std::filesystem::path source = __FILE__;
        // A relative path is taken from the folder above the executable's own. For
        // build/bench/map_pick that is build, so ../bench/map_pick.cpp becomes
        // build/../bench/map_pick.cpp, and going up two levels gives build/.., the repository.
        if (source.is_relative())
            source = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                     source;
        const auto repo = source.parent_path().parent_path();
        // The process id keeps two runs at the same time out of each other's folder.
        temp = std::filesystem::temp_directory_path() /
               ("vp_bench_pick_" + std::to_string(static_cast<long>(getpid())));
        std::string error;
        std::filesystem::create_directories(temp);
        // No benchmark here can run without the tables, so a failed load prints its reason and
        // ends the program.
        if (!demo::LoadDemoTables(repo, temp, tables, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        const SceneryTables& s = tables.Scenery;
        objects = s.NdbTable.Count() + s.VorTable.Count() + s.IlsTable.Count() +
                  s.AirportTable.Count() + s.RunwayTable.Count() + s.MarkerTable.Count() +
                  tables.World.Intersections.Records.Count();
    }
    ~Scene() {
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would terminate the program.
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
    }
    MapPickTables Pick() const {
        return MapPickTables{tables.Scenery, tables.World.Intersections, false};
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Clicks near random airports (and anywhere) with the view and 5 mm radius of the zoom.
std::vector<MapPickQuery> Clicks(const Scene& s, double zoom, int n) {
    std::mt19937 rng(16);
    const auto& airports = s.tables.Scenery.AirportTable;
    std::vector<MapPickQuery> out;
    for (int k = 0; k < n; ++k) {
        MapPickQuery q;
        for (bool& b : q.Shown) b = true;
        q.IntersectionsAtNavaids = true;
        // Clicks 0, 4, 8 and so on fall anywhere between 70 south and 70 north, a quarter of the
        // total; the rest land within 0.02 degrees of an airport in each direction.
        if (k % 4 == 0) {
            q.X = std::uniform_real_distribution<float>(-180, 180)(rng);
            q.Y = std::uniform_real_distribution<float>(-70, 70)(rng);
        } else {
            // The table counts from 1, so the remainder 0 to Count - 1 is moved up by one. An
            // empty table would make this a division by zero.
            const auto& a = airports[1 + static_cast<int32_t>(rng() % airports.Count())];
            q.X = static_cast<float>(a.Lon) +
                  std::uniform_real_distribution<float>(-0.02f, 0.02f)(rng);
            q.Y = static_cast<float>(a.Lat) +
                  std::uniform_real_distribution<float>(-0.02f, 0.02f)(rng);
        }
        // The pane spans 360 degrees at zoom 1, 22.5 at zoom 16 and about 1.4 at zoom 256.
        const double width = 360 / zoom;
        const double cosLat = std::cos(q.Y * 0.017453292519943295);
        // A degree of longitude shrinks with the cosine of the latitude, so the height in degrees
        // shrinks too. At zoom 16 and 60 north it is 22.5 * 0.5 * 0.625, about 7 degrees.
        const double height = width * cosLat * 1000 / 1600;
        // Views are cut at the poles and at the 180th meridian; they do not wrap round.
        q.View = ViewRect{static_cast<float>(std::max(-180.0, q.X - width / 2)),
                          static_cast<float>(std::max(-90.0, q.Y - height / 2)),
                          static_cast<float>(std::min(180.0, q.X + width / 2)),
                          static_cast<float>(std::min(90.0, q.Y + height / 2))};
        // Converts 5 mm of the pane to degrees of longitude, then to metres at this latitude. At
        // zoom 16 on the equator that is 5 * 22.5 / 422.2, or 0.266 degrees, about 29.6 km.
        q.RadiusMetres = static_cast<float>(5 * width / kPaneMm * cosLat * 111130.5556);
        out.push_back(q);
    }
    return out;
}

void BM_PickMapObject(benchmark::State& state) {
    Scene& s = TheScene();
    const std::vector<MapPickQuery> clicks = Clicks(s, static_cast<double>(state.range(0)), 1000);
    const MapPickTables tables = s.Pick();
    MapPickIndex index;
    // Building the index here keeps its cost out of both the ratio and the measured loop.
    index.Update(tables);
    // The ratio, once, on the same clicks.
    using Clock = std::chrono::steady_clock;
    int64_t sum = 0;
    const auto t0 = Clock::now();
    // The sum adds each plain result and the next loop subtracts each index result, so equal
    // answers leave zero. Using the results also keeps both loops from being optimised away.
    for (const MapPickQuery& q : clicks) sum += PickMapObjectLinear(tables, q);
    const auto t1 = Clock::now();
    for (const MapPickQuery& q : clicks) sum -= index.Pick(tables, q);
    const auto t2 = Clock::now();
    if (sum != 0) state.SkipWithError("the index and the plain pick disagree");
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Pick(tables, clicks[k]));
        k = (k + 1) % clicks.size();
    }
    state.counters["objects"] = static_cast<double>(s.objects);
    state.counters["linear_over_index"] = std::chrono::duration<double>(t1 - t0).count() /
                                          std::chrono::duration<double>(t2 - t1).count();
}
BENCHMARK(BM_PickMapObject)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PickMapObjectLinear(benchmark::State& state) {
    Scene& s = TheScene();
    // With the same seed, these are the first 200 of the clicks that BM_PickMapObject uses at this
    // zoom.
    const std::vector<MapPickQuery> clicks = Clicks(s, static_cast<double>(state.range(0)), 200);
    const MapPickTables tables = s.Pick();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PickMapObjectLinear(tables, clicks[k]));
        k = (k + 1) % clicks.size();
    }
}
BENCHMARK(BM_PickMapObjectLinear)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PickIndexBuild(benchmark::State& state) {
    Scene& s = TheScene();
    const MapPickTables tables = s.Pick();
    for (auto _ : state) {
        MapPickIndex index;  // a new index builds at its first update
        benchmark::DoNotOptimize(index.Update(tables));
    }
    state.counters["objects"] = static_cast<double>(s.objects);
}
BENCHMARK(BM_PickIndexBuild)->Unit(benchmark::kMillisecond);

void BM_AeroInfoRows(benchmark::State& state) {
    Scene& s = TheScene();
    MapMenuChecks all;
    all.Intersections = all.AirwaysLower = all.AirwaysUpper = true;
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = AeroInfoRows(s.tables.Scenery, s.tables.World, all,
                                    ViewRect{-179.95f, -89.95f, 179.95f, 89.95f});
        // The list dies with each iteration, so its size is kept for the counter.
        rows = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AeroInfoRows)->Unit(benchmark::kMillisecond);

}  // namespace map_pick_bench
