// SPDX-License-Identifier: GPL-3.0-or-later
// The quick finder's search of the demo scenery for a band over Europe, beside a plain
// recursive listing that reads the same 18 header bytes of every scenery file. The search is
// to stay within twice the plain listing.
#include "scenery/areas/quick_finder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "platform/message_service.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace quick_finder_bench {

namespace fs = std::filesystem;

struct DemoFolder {
    fs::path home;
    fs::path scenery;

    DemoFolder() {
        std::random_device rd;
        home = fs::temp_directory_path() / ("vp_bench_finder_" + std::to_string(rd()));
        fs::path repo = fs::current_path();
        while (!fs::exists(repo / "data" / "navdata" / "nav.dat.gz") && repo.has_parent_path() &&
               repo != repo.parent_path()) {
            repo = repo.parent_path();
        }
        std::string error;
        if (!demo::BuildDemoScenery(repo, home, home / "sim", &error))
            throw std::runtime_error("demo scenery: " + error);
        scenery = home / "sim" / "Scenery";
    }
    ~DemoFolder() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
};

DemoFolder& Demo() {
    static DemoFolder folder;
    return folder;
}

// Europe: 35 to 72 north, 12 west to 40 east (drawn from the north-west corner).
constexpr ViewRect kEuropeBand{-12, 72, 40, 35};

void BM_QuickFinderSearch(benchmark::State& state) {
    DemoFolder& d = Demo();
    ScriptedMessages quiet;
    SetMessageService(&quiet);
    int64_t found = 0, files = 0;
    for (auto _ : state) {
        QuickFinderShared shared;
        QuickFinder finder(shared);
        finder.Open();
        finder.TakeBand(true, kEuropeBand, false);
        finder.AddSearchFolder(d.scenery.string());
        files = 0;
        FinderSearchEvents events{{}, [&files] { ++files; }};
        std::vector<int32_t> indices;
        finder.Search(events, indices);
        found = static_cast<int64_t>(indices.size());
        benchmark::DoNotOptimize(shared);
    }
    SetMessageService(nullptr);
    state.counters["files"] = static_cast<double>(files);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_QuickFinderSearch)->Unit(benchmark::kMillisecond);

// The floor: every scenery file of the tree listed and its first 18 bytes read.
void BM_PlainHeaderListing(benchmark::State& state) {
    DemoFolder& d = Demo();
    int64_t files = 0;
    for (auto _ : state) {
        files = 0;
        uint64_t sum = 0;
        for (const auto& e : fs::recursive_directory_iterator(d.scenery)) {
            if (!e.is_regular_file()) continue;
            char head[18];
            std::ifstream in(e.path(), std::ios::binary);
            if (!in.read(head, sizeof head)) continue;
            sum += static_cast<unsigned char>(head[2]);
            ++files;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_PlainHeaderListing)->Unit(benchmark::kMillisecond);

}  // namespace quick_finder_bench
}  // namespace vp
