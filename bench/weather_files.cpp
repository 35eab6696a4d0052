// SPDX-License-Identifier: GPL-3.0-or-later
// Loading 10,000 weather stations and a ".WX" file of 10,000 reports against reading its bytes
// (the ratio is BM_ReadWxFile's counter x_bytes), and filling 10,000 stations from 2,000
// reports through the grid against the plain search.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "core/start/program_settings.h"
#include "platform/message_service.h"
#include "platform/whole_file.h"
#include "tools/weatherfixtures/weather_install.h"
#include "weather/fill_forecasts.h"
#include "weather/station_conversion.h"
#include "weather/station_files.h"
#include "weather/wx_file.h"

namespace vp {
namespace weather_files_bench {

// One fixture serves all the benchmarks: 10,000 generated stations and a report for each, written
// once to a temporary folder before a timing loop starts. The byte-reading, parsing and loading
// benchmarks go back to those files in every round, whereas the two fill benchmarks use only the
// positions held in memory and a sparser report list from FillReports. That list keeps row 0
// blank, so 0 in a station-to-report index can mean that the station has no report.
constexpr int kStations = 10000;
constexpr int kFillReports = 2000;

std::vector<fixtures::FixtureStation> Stations() {
    std::mt19937 rng(2029);
    std::uniform_real_distribution<float> lat(-70, 75), lon(-180, 180), elev(0, 2500);
    std::vector<fixtures::FixtureStation> s;
    for (int i = 0; i < kStations; ++i) {
        char icao[5];
        // Codes stay distinct over all 10,000 stations: the two letters repeat after 676 and the
        // digits after 100, so a whole code repeats only after 16,900. Station 27 becomes BB27,
        // which with its terminator fills the five bytes.
        std::snprintf(icao, sizeof icao, "%c%c%02d", 'A' + i % 26, 'A' + (i / 26) % 26, i % 100);
        s.push_back({icao, "Station " + std::to_string(i), lat(rng), lon(rng), elev(rng)});
    }
    return s;
}

fixtures::HandReport Report(int32_t station) {
    fixtures::HandReport r;
    r.StationIndex = station;
    r.AloftCount = 3;
    r.Winds = {{10, 5, 0, 90}, {3000, 20, 0, 100}, {6000, 30, 0, 110}, {9000, 40, 0, 120}};
    r.CloudCount = 2;
    r.Clouds = {{5, 600, 1500}, {8, 7000, 7600}};
    r.TempCount = 1;
    r.Temps = {{0, 15, 3, 9}};
    r.Visibility = {16093, 0, 0};
    return r;
}

struct WeatherFixture {
    std::filesystem::path sim;
    std::vector<StationPosition> positions;

    WeatherFixture() {
        std::random_device rd;
        // A random suffix keeps simultaneous runs apart, which matters because the destructor
        // deletes the whole folder.
        sim = std::filesystem::temp_directory_path() / ("vp_bench_weather_" + std::to_string(rd()));
        fixtures::WriteStationFiles(sim, Stations());
        std::vector<fixtures::HandReport> reports;
        for (int i = 0; i < kStations; ++i) reports.push_back(Report(i));
        fixtures::WritePilotsFile(sim, "Bench.WX", fixtures::WxBytes(reports), 1000);
        // Reads back what WriteStationFiles wrote, so it must come after it; the fill benchmarks
        // then work with the rows the loader itself gives.
        ReadStationPositions(sim / "Weather" / "ICAO POS.BIN", positions, nullptr);
    }
    ~WeatherFixture() {
        // With an error code remove_all reports a file system failure instead of throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(sim, ec);
    }
    std::filesystem::path Wx() const { return sim / "Pilots" / "Bench.WX"; }
};

WeatherFixture& Fixture() {
    static WeatherFixture fixture;
    return fixture;
}

void BM_ReadWxBytes(benchmark::State& state) {
    const auto path = Fixture().Wx();
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadWxBytes)->Unit(benchmark::kMillisecond);

// Seconds fn takes.
template <class Fn>
double SecondsOf(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each round also reads the bytes alone (outside the timing), so the counter "x_bytes" gives
// the parse against reading its bytes measured side by side in the same run (goal: 3 or less).
void BM_ReadWxFile(benchmark::State& state) {
    const auto path = Fixture().Wx();
    double parse = 0, bytesOnly = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // SecondsOf has its own clock, so it still measures while the benchmark's timing is
        // paused.
        bytesOnly += SecondsOf([&] {
            std::vector<uint8_t> bytes;
            ReadWholeFile(path, bytes);
            benchmark::DoNotOptimize(bytes.data());
        });
        state.ResumeTiming();
        parse += SecondsOf([&] {
            std::vector<WxStation> reports;
            std::string name;
            ReadWxFile(path, "Bench", reports, name);
            benchmark::DoNotOptimize(reports.data());
        });
    }
    // The sums over all rounds are divided, not averaged as ratios per round: 0.6 s of parsing
    // against 0.2 s of reading gives 3.
    state.counters["x_bytes"] = bytesOnly > 0 ? parse / bytesOnly : 0;
    state.counters["bytes_ms"] =
        benchmark::Counter(bytesOnly * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadWxFile)->Unit(benchmark::kMillisecond);

// Station files, name match, weather file and report index: the loader's work.
void BM_LoadStationsAndWeather(benchmark::State& state) {
    WeatherFixture& f = Fixture();
    for (auto _ : state) {
        std::vector<StationPosition> positions;
        std::vector<StationNameEntry> names;
        ReadStationPositions(f.sim / "Weather" / "ICAO POS.BIN", positions, nullptr);
        ReadStationNames(f.sim / "Weather" / "ICAO NAME.CFG", names, nullptr);
        const auto nameIndex = MatchStationNames(positions, names, kSimFs2000);
        std::vector<WxStation> reports;
        std::string name;
        ReadWxFile(f.Wx(), "Bench", reports, name);
        const auto wxIndex = IndexStationsWithReports(positions, reports);
        benchmark::DoNotOptimize(nameIndex.data());
        benchmark::DoNotOptimize(wxIndex.data());
    }
}
BENCHMARK(BM_LoadStationsAndWeather)->Unit(benchmark::kMillisecond);

// Every fifth station reports, up to 2,000 reports.
std::vector<WxStation> FillReports() {
    std::vector<WxStation> reports(1);
    // The blank row counts in size(), so <= lets the list grow to 2,001 rows, which is 2,000
    // reports. Stations 1, 6, 11 and so on up to 9996 are used, so the station limit is reached at
    // the same point.
    for (int i = 1; i < kStations && static_cast<int>(reports.size()) <= kFillReports; i += 5) {
        WxStation s;
        s.StationIndex = i;
        s.TempCount = 1;
        s.Temps.push_back({0, 15, 3, 9});
        reports.push_back(s);
    }
    return reports;
}

struct NoProgress : FillProgress {
    void StartGauge(const std::string&) override {}
    void StepGauge(float) override {}
    void ResetGauge() override {}
    void Status(const std::string&) override {}
};

void BM_FillPlainSearch(benchmark::State& state) {
    const auto& positions = Fixture().positions;
    const auto start = FillReports();
    for (auto _ : state) {
        auto reports = start;
        auto index = IndexStationsWithReports(positions, reports);
        // Fixed before the loop appends copies, so the search is given the count of the 2,000
        // original reports and not of the filled stations too.
        const int32_t count = static_cast<int32_t>(reports.size()) - 1;
        for (size_t i = 1; i < positions.size(); ++i) {
            if (index[i] != 0) continue;
            int32_t nearest =
                NearestReportPlain(positions[i].Lon, positions[i].Lat, reports, count, positions);
            // 0 means that no report was found; row 0 is blank, so the first real report is copied
            // instead.
            if (nearest == 0) nearest = 1;
            // Built apart and then moved in: push_back may reallocate reports, so no reference to
            // reports[nearest] may be in use across it.
            WxStation copy;
            CopyStationReport(copy, reports[nearest], positions, static_cast<int32_t>(i));
            reports.push_back(std::move(copy));
            index[i] = static_cast<int32_t>(reports.size()) - 1;
        }
        benchmark::DoNotOptimize(reports.data());
    }
}
BENCHMARK(BM_FillPlainSearch)->Unit(benchmark::kMillisecond);

void BM_FillMissingForecasts(benchmark::State& state) {
    const auto& positions = Fixture().positions;
    const auto start = FillReports();
    NoProgress progress;
    for (auto _ : state) {
        // Filling lengthens the list, so each round starts from a fresh copy; the copying and
        // indexing count in the time here as in BM_FillPlainSearch.
        auto reports = start;
        auto index = IndexStationsWithReports(positions, reports);
        FillMissingForecasts(reports, positions, index, progress);
        benchmark::DoNotOptimize(reports.data());
    }
}
BENCHMARK(BM_FillMissingForecasts)->Unit(benchmark::kMillisecond);

}  // namespace weather_files_bench
}  // namespace vp
