// SPDX-License-Identifier: GPL-3.0-or-later
// Saving all settings at exit into a settings file of the usual size: key by key (the file
// loaded and rewritten per key) against one rewrite of the whole file.
#include <benchmark/benchmark.h>

#include <random>

#include "core/start/settings_file.h"
#include "platform/whole_file.h"

namespace vp {
namespace settings_save_bench {

// A home folder whose settings file already holds every key once, as after a first session.
struct SettingsHome {
    std::filesystem::path home;
    CoreState state;
    std::string text;

    SettingsHome() {
        std::random_device rd;
        home = std::filesystem::temp_directory_path() / ("vp_bench_ini_" + std::to_string(rd()));
        std::filesystem::create_directories(home);
        state.HomeFolder = home.string();
        state.ProFlightFolder = "C:\\Program Files\\Pro Flight 2000";
        SaveFlightPlannerSettings(state);
        SaveAllSettings(state);
        std::vector<uint8_t> bytes;
        ReadWholeFile(SettingsFilePath(state), bytes);
        text.assign(bytes.begin(), bytes.end());
    }
    ~SettingsHome() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

SettingsHome& Home() {
    static SettingsHome h;
    return h;
}

void SaveAll(benchmark::State& state, IniSaving saving) {
    SettingsHome& h = Home();
    const auto file = SettingsFilePath(h.state);
    for (auto _ : state) {
        IniFileEdit ini(file, saving);
        WriteAllSettings(ini, h.state);
        benchmark::DoNotOptimize(ini.Save());
    }
    state.counters["bytes"] = static_cast<double>(h.text.size());
}

void BM_SaveAllSettingsKeyByKey(benchmark::State& state) {
    SaveAll(state, IniSaving::EachKey);
}
void BM_SaveAllSettingsOnce(benchmark::State& state) {
    SaveAll(state, IniSaving::AtSave);
}
BENCHMARK(BM_SaveAllSettingsKeyByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAllSettingsOnce)->Unit(benchmark::kMicrosecond);

}  // namespace settings_save_bench
}  // namespace vp
