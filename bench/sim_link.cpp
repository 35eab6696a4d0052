// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator link's speed goals, one run:
// - a tracking tick's four reads (Lat, Lon, Hdg, IsValid) against the stand-in simulator
//   process: median below 1 ms, 99th percentile below 5 ms (counters median_ms, p99_ms);
// - with 100,000 archived route points and a live segment, the repaint within 1.2 times and the
//   full drawing within 2 times of the same drawings without a route (counter ratio).
// The map is the shipped world data in a 1600 x 1000 pane at zoom 16 around the route.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "bench/bench_application.h"
#include "core/world/world_files.h"
#include "mainwindow/shell/main_state.h"
#include "platform/ui/painter_canvas.h"
#include "simlink/tracking.h"
#include "tools/worlddata/demo_world.h"

namespace sim_link_bench {

using namespace vp;
using Clock = std::chrono::steady_clock;

constexpr int kArchivedPoints = 100000;
constexpr int kLivePoints = 50;

struct Scene {
    MainState state;
    MapRenderer renderer{state.View, state.Style, state.Scenery, state.World};
    ImageCanvas canvas{1600, 1000};
    std::filesystem::path temp;
    QProcess standIn;
    std::string socket;

    TrackingWindow Window() {
        TrackingWindow w;
        w.Pane = [this]() -> Canvas& { return canvas; };
        w.SetTimerEnabled = [](bool) {};
        w.SetTimerInterval = [](int) {};
        w.TimerInterval = [] { return 1000; };
        return w;
    }
    SimTracking tracking{state, renderer, Window()};

    Scene() {
        const auto repo = std::filesystem::path(__FILE__).parent_path().parent_path();
        temp = std::filesystem::temp_directory_path() /
               ("vp_bench_simlink_" + std::to_string(static_cast<long>(getpid())));
        std::ostringstream report;
        BuildDemoWorld(repo, temp / "home", temp / "sim", report, true);
        LoadWorldData(temp / "home" / "db" / "System", state.World);
        state.View.MapCentreLon = 10;
        state.View.MapCentreLat = 47.5;
        state.View.ZoomFactor = 16;
        ApplyMapView(state.View, canvas, canvas.Width(), canvas.Height());
        tracking.BuildPlaneSymbol();
        tracking.ClearTrackRoute();
        RecordRoute();

        socket = (temp / "sim.sock").string();
        standIn.start(VP_SIM_STANDIN, {"--socket", QString::fromStdString(socket), "--progid",
                                       "Orvenstack.FSData2000", "--route", "47,9;48,11"});
        standIn.waitForStarted(5000);
        while (standIn.waitForReadyRead(5000) && !standIn.readAll().contains("READY")) {
        }
    }
    ~Scene() {
        if (standIn.processId() > 0) ::kill(static_cast<pid_t>(standIn.processId()), SIGKILL);
        standIn.waitForFinished(5000);
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
    }

    // The route recorded once: a winding line over the view in segments of 5000 points,
    // archived, then a live segment through the view, and the aircraft at its end.
    void RecordRoute() {
        tracking.InstallMapHooks();
        TrackStore& s = tracking.Store();
        for (int i = 0; i < kArchivedPoints; ++i) {
            const float t = static_cast<float>(i) / kArchivedPoints;
            AddTrackPoint(s, 46 + 3 * t + 0.2f * std::sin(t * 200), 8 + 4 * t, i % 5000 != 0,
                          canvas, false, 0);
        }
        ArchiveTrackSegments(s);
        for (int i = 1; i <= kLivePoints; ++i)
            AddTrackPoint(s, 47.5f + i * 2e-3f, 10 + i * 2e-3f, true, canvas, false, 0);
        tracking.Link().PlaneLat = 47.5f + kLivePoints * 2e-3f;
        tracking.Link().PlaneLon = 10 + kLivePoints * 2e-3f;
    }
    // Tracking shown or not: the same scene with the route and aircraft switched on or off.
    void Shown(bool on) {
        for (const char* item : {"MnuTrackShowRoute", "MnuTrackPlane"})
            state.Menus.SetChecked(item, on);
        tracking.SyncStyle();
    }
};

Scene& TheScene() {
    BenchApplication();
    static Scene scene;
    return scene;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_TickReads(benchmark::State& state) {
    Scene& s = TheScene();
    auto server = SocketSimServerFactory(s.socket)("Orvenstack.FSData2000");
    if (!server) {
        state.SkipWithError("the stand-in simulator did not start");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const char* p : {"Lat", "Lon", "Hdg", "IsValid"})
            benchmark::DoNotOptimize(server->Get(p));
        times.push_back(Ms(Clock::now() - t0));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// Median time of a drawing with the route against the same drawing without it, taken in
// alternation so that both see the same load.
template <typename Draw>
void Ratio(benchmark::State& state, Draw draw) {
    Scene& s = TheScene();
    s.Shown(true);
    s.renderer.DrawMap(s.canvas);
    std::vector<double> plain, route;
    for (auto _ : state) {
        for (bool on : {false, true}) {
            s.Shown(on);
            const auto t0 = Clock::now();
            draw(s);
            benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
            (on ? route : plain).push_back(Ms(Clock::now() - t0));
        }
    }
    std::sort(plain.begin(), plain.end());
    std::sort(route.begin(), route.end());
    const double p = plain[plain.size() / 2], r = route[route.size() / 2];
    state.counters["plain_ms"] = p;
    state.counters["route_ms"] = r;
    state.counters["ratio"] = r / p;
}

void BM_RepaintRatio(benchmark::State& state) {
    Ratio(state, [](Scene& s) { s.renderer.Repaint(s.canvas); });
}

void BM_FullDrawingRatio(benchmark::State& state) {
    Ratio(state, [](Scene& s) { s.renderer.DrawMap(s.canvas); });
}

BENCHMARK(BM_TickReads)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintRatio)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullDrawingRatio)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace sim_link_bench
