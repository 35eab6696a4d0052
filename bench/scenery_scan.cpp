// SPDX-License-Identifier: GPL-3.0-or-later
// The scan of the whole demo scenery against only reading its bytes, and loading the area file
// the scan gives.
#include <benchmark/benchmark.h>

#include <random>

#include "core/areas/area_catalogue.h"
#include "core/areas/area_file.h"
#include "platform/message_service.h"
#include "scenery/areas/area_operations.h"
#include "scenery/scan/area_scan.h"
#include "tools/demoscenery/demo_scenery.h"

namespace vp {
namespace {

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

void BM_ReadDemoSceneryBytes(benchmark::State& state) {
    DemoFixture& d = Demo();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& f : d.files) {
            std::vector<uint8_t> bytes;
            ReadWholeFile(f, bytes);
            for (uint8_t b : bytes) sum += b;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(BM_ReadDemoSceneryBytes)->Unit(benchmark::kMillisecond);

void BM_ScanDemoScenery(benchmark::State& state) {
    DemoFixture& d = Demo();
    ScopedScriptedMessages messages;
    int32_t airports = 0;
    for (auto _ : state) {
        SceneryTables tables;
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        AreaState areas = d.areas;
        ScanContext c{areas, tables, scan, options, window, {}, nullptr};
        c.decompress.home = d.home;
        ScanSceneryArea(c, 1, false);
        airports = tables.AirportTable.Count();
    }
    state.counters["airports"] = airports;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
    state.SetBytesProcessed(state.iterations() * d.bytes);
}
BENCHMARK(BM_ScanDemoScenery)->Unit(benchmark::kMillisecond);

void BM_LoadDemoAreaFile(benchmark::State& state) {
    DemoFixture& d = Demo();
    ScopedScriptedMessages messages;
    // The scanned tables stored as area 1's file once.
    SceneryTables scanned;
    {
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        AreaState areas = d.areas;
        ScanContext c{areas, scanned, scan, options, window, {}, nullptr};
        c.decompress.home = d.home;
        ScanSceneryArea(c, 1, false);
        std::filesystem::create_directories(d.home / "db" / "Areas");
        WriteFileAtomically(AreaFilePath(d.home, 1), WriteAreaFile(scanned, true));
    }
    const int64_t records = scanned.AirportTable.Count() + scanned.RunwayTable.Count() +
                            scanned.NdbTable.Count() + scanned.VorTable.Count() +
                            scanned.IlsTable.Count() + scanned.MarkerTable.Count();
    for (auto _ : state) {
        SceneryTables tables;
        ScanState scan;
        AreaState areas = d.areas;
        benchmark::DoNotOptimize(LoadAndMergeArea(d.home, 1, tables, areas, scan, false, true));
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_LoadDemoAreaFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vp
