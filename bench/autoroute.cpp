// SPDX-License-Identifier: GPL-3.0-or-later
// The airway auto-route search against a plain Dijkstra on the demo world's airway network
// (about 30,000 intersections, 150,000 directed segments). 100 city pairs: per pair the entry
// and exit of WP/1 -> WP/2 of its default en-route chart, all airways, rhumb lines; best of 5
// for both searches in the same run. Reports the median time ratio (ours / Dijkstra), the
// largest length ratio (ours / optimum) and the pairs without a route.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "chartdesign/airway_search.h"
#include "chartdesign/enroute_default.h"
#include "core/world/world_files.h"
#include "tools/airwayfixtures/airway_graph.h"
#include "tools/worlddata/demo_world.h"
#include "tools/worlddata/navdata.h"
#include "tools/worlddata/source_files.h"

namespace autoroute_bench {

using namespace vp;
using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 5;

// Lets the search run unattended: status texts are dropped and every question is answered yes, so
// no question can leave the timing waiting for a person.
class QuietHost : public AutoRouteHost {
  public:
    void SetStatusText(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
    double NowSeconds() override {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    }
};

struct Network {
    WorldData world;
    std::vector<std::pair<int32_t, int32_t>> ends;  // entry, exit per pair (0: none)

    Network() {
        const auto repo = std::filesystem::path(__FILE__).parent_path().parent_path();
        // The process id in the name keeps two runs at the same time from building in, or
        // deleting, each other's folder.
        const auto temp = std::filesystem::temp_directory_path() /
                          ("vp_bench_autoroute_" + std::to_string(static_cast<long>(getpid())));
        std::ostringstream report;
        BuildDemoWorld(repo, temp / "home", temp / "sim", report, true);
        LoadWorldData(temp / "home" / "db" / "System", world);
        std::error_code ignored;
        // The folder may go only after LoadWorldData has read it. The error_code overload keeps a
        // failed delete from throwing and ending the benchmark.
        std::filesystem::remove_all(temp, ignored);

        std::map<std::string, SourceAirport> airports;
        for (const auto& a : ParseAirports(ReadSourceFile(repo / "data/navdata/apt-core.dat.gz")))
            airports.emplace(a.Icao, a);
        std::ifstream pairs(repo / "bench/data/autoroute_pairs.txt");
        std::string line;
        while (std::getline(pairs, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream in(line);
            std::string dep, dest;
            in >> dep >> dest;
            const auto a = airports.find(dep), b = airports.find(dest);
            // An unknown airport still adds a pair, as {0, 0}, so it counts among the pairs
            // without a route instead of dropping out of the report.
            if (a == airports.end() || b == airports.end()) {
                ends.push_back({0, 0});
                continue;
            }
            const auto wp = DefaultEnRouteWaypoints(
                static_cast<float>(a->second.Lon), static_cast<float>(a->second.Lat),
                static_cast<float>(b->second.Lon), static_cast<float>(b->second.Lat));
            ends.push_back({NearestAirwayPoint(wp.Wp1.Lon, wp.Wp1.Lat, true, kRouteBoth, world),
                            NearestAirwayPoint(wp.Wp2.Lon, wp.Wp2.Lat, true, kRouteBoth, world)});
        }
    }
};

// Runs body kRepeats times and keeps the shortest time, since disturbances from other processes
// only add time. What body writes to its captures is left from the last run.
template <typename Body>
double BestOf(Body&& body) {
    double best = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        const auto t0 = Clock::now();
        body();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// Takes a copy because it sorts. An even count gives the mean of the two middle values: {1, 2, 4,
// 10} gives (2 + 4) / 2 = 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_AutoRouteVsDijkstra(benchmark::State& state) {
    // Static, so the world is built once even if the library calls this function again, and ahead
    // of the loop, so building it is not measured.
    static const Network net;
    AirwaySearch search(net.world);
    QuietHost host;
    for (auto _ : state) {
        std::vector<double> ours, plain;
        double maxLengthRatio = 0;
        int withoutRoute = 0;
        for (const auto& [entry, exit] : net.ends) {
            // Pairs with a missing end, or with one point as both ends, are left out before either
            // search and add no times to the medians.
            if (entry == 0 || exit == 0 || entry == exit) {
                ++withoutRoute;
                continue;
            }
            AirwayRoute route;
            double optimum = -1;
            // Both times are stored before the results are checked, so ours and plain stay equally
            // long; a pair found to have no route still counts in both medians.
            ours.push_back(
                BestOf([&] { route = search.Run(host, entry, exit, kRouteBoth, true); }));
            plain.push_back(BestOf(
                [&] { optimum = PlainDijkstraLength(net.world, entry, exit, kRouteBoth, true); }));
            // optimum is the divisor below, so neither zero nor the initial -1 may get past here.
            if (route.Count() == 0 || optimum <= 0) {
                ++withoutRoute;
                continue;
            }
            maxLengthRatio =
                std::max(maxLengthRatio, AirwayRouteLength(route, true, net.world) / optimum);
        }
        // The ratio of the two medians, not the median of the ratios per pair: medians of 2 ms and
        // 8 ms give 0.25.
        state.counters["median_time_ratio"] = Median(ours) / Median(plain);
        state.counters["max_length_ratio"] = maxLengthRatio;
        state.counters["pairs_without_route"] = withoutRoute;
    }
}
// One pass is enough because BestOf already repeats each search. The library's own time covers
// both searches together; the counters carry the comparison.
BENCHMARK(BM_AutoRouteVsDijkstra)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace autoroute_bench
