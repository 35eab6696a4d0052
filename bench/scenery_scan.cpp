// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of the whole demo scenery against only reading its bytes (BM_ScanPerRawRead gives
// the ratio from one run), and loading the area file the scan gives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/area_scan.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace scenery_scan_bench {

// The demo scenery written once into a temporary home folder.
struct DemoFixture {
    std::filesystem::path home;
    AreaState areas;
    std::vector<std::filesystem::path> files;
    int64_t bytes = 0;

    DemoFixture() {
        std::random_device rd;
        home = std::filesystem::temp_directory_path() / ("vp_bench_scan_" + std::to_string(rd()));
        std::string error;
        // The repository is found from the working folder or its parents.
        std::filesystem::path repo = std::filesystem::current_path();
        while (!std::filesystem::exists(repo / "data" / "navdata" / "nav.dat.gz") &&
               repo.has_parent_path() && repo != repo.parent_path()) {
            repo = repo.parent_path();
        }
        if (!demo::BuildDemoScenery(repo, home, home / "sim", &error)) {
            throw std::runtime_error("demo scenery: " + error);
        }
        ReadAreaCatalogue(home, areas);
        const SceneryArea& a = areas.AreaList[1];
        for (int32_t i = 1; i <= a.FileCount; ++i) {
            files.emplace_back(a.Directories[static_cast<size_t>(i)]);
            files.back() /= a.FileNames[static_cast<size_t>(i)];
            bytes += static_cast<int64_t>(std::filesystem::file_size(files.back()));
        }
    }
    ~DemoFixture() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

DemoFixture& Demo() {
    static DemoFixture fixture;
    return fixture;
}

// Reads every file's bytes and sums them.
uint64_t ReadAllBytes(const DemoFixture& d) {
    uint64_t sum = 0;
    for (const auto& f : d.files) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(f, bytes);
        for (uint8_t b : bytes) sum += b;
    }
    return sum;
}

// Scans the demo area into tables on threads reading threads (0: the scan's own choice).
void ScanDemoInto(const DemoFixture& d, SceneryTables& tables, int threads) {
    ScanState scan;
    ScanDefaults options;
    ScanWindow window;
    AreaState areas = d.areas;
    ScanContext c{areas, tables, scan, options, window, {}, nullptr};
    c.decompress.home = d.home;
    c.readingThreads = threads;
    ScanSceneryArea(c, 1, false);
}

// The same into tables of its own; the airports.
int32_t ScanDemo(const DemoFixture& d, int threads) {
    SceneryTables tables;
    ScanDemoInto(d, tables, threads);
    return tables.AirportTable.Count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ReadDemoSceneryBytes(benchmark::State& state) {
    DemoFixture& d = Demo();
    for (auto _ : state) benchmark::DoNotOptimize(ReadAllBytes(d));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(BM_ReadDemoSceneryBytes)->Unit(benchmark::kMillisecond);

// Argument: reading threads (0: as many as the hardware runs; 1: every file in turn).
void BM_ScanDemoScenery(benchmark::State& state) {
    DemoFixture& d = Demo();
    ScopedScriptedMessages messages;
    int32_t airports = 0;
    for (auto _ : state) airports = ScanDemo(d, static_cast<int>(state.range(0)));
    state.counters["airports"] = airports;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(BM_ScanDemoScenery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scan against only reading the bytes of the same files, timed by turns in one run so that
// both meet the same machine: their medians and scan_per_read, the scan's median over the
// read's. Argument: reading threads, as above.
void BM_ScanPerRawRead(benchmark::State& state) {
    DemoFixture& d = Demo();
    ScopedScriptedMessages messages;
    using Clock = std::chrono::steady_clock;
    std::vector<double> read, scan;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ReadAllBytes(d));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ScanDemo(d, static_cast<int>(state.range(0))));
        const auto t2 = Clock::now();
        read.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        scan.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["read_ms"] = Median(read);
    state.counters["scan_ms"] = Median(scan);
    state.counters["scan_per_read"] = Median(scan) / Median(read);
}
BENCHMARK(BM_ScanPerRawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadDemoAreaFile(benchmark::State& state) {
    DemoFixture& d = Demo();
    ScopedScriptedMessages messages;
    // The scanned tables stored as area 1's file once.
    SceneryTables scanned;
    ScanDemoInto(d, scanned, 0);
    std::filesystem::create_directories(d.home / "db" / "Areas");
    WriteFileAtomically(AreaFilePath(d.home, 1), WriteAreaFile(scanned, true, SilentProgress()));
    const int64_t records = scanned.AirportTable.Count() + scanned.RunwayTable.Count() +
                            scanned.NdbTable.Count() + scanned.VorTable.Count() +
                            scanned.IlsTable.Count() + scanned.MarkerTable.Count();
    for (auto _ : state) {
        SceneryTables tables;
        ScanState scan;
        AreaState areas = d.areas;
        benchmark::DoNotOptimize(
            LoadAndMergeArea(d.home, 1, tables, areas, scan, false, true, SilentProgress()));
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_LoadDemoAreaFile)->Unit(benchmark::kMillisecond);

}  // namespace scenery_scan_bench
}  // namespace vp
