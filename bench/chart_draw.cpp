// SPDX-License-Identifier: GPL-3.0-or-later
// A map repaint with charts against the plain repaint, in the same run: the scene of the map
// drawing benchmarks (1600 x 1000 pane, shipped world data, synthetic area) at zoom 1, 16 and
// 256, with the en-route fixture chart (40 route segments) and the SID, STAR and approach fixture
// charts as overlays. Reports the ratio and each chart's share of the chart drawing.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "bench/map_bench_scene.h"
#include "charts/chart_map_hooks.h"
#include "charts/chart_renderer.h"
#include "tools/chartfixtures/chart_fixtures.h"

namespace chart_draw_bench {

using namespace vp;
using Clock = std::chrono::steady_clock;

constexpr const char* kChartNames[] = {"enroute", "sid", "star", "approach"};

struct Scene : MapBenchScene {
    std::array<Chart, 4> charts;

    Scene() : MapBenchScene("chart") {
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
        SetChartMapHooks(renderer.Hooks(), view, style);
        chartfix::ChartWorld fixtures;
        chartfix::BuildChartWorld(fixtures);
        charts = {chartfix::BuildEnRouteChart(fixtures), chartfix::BuildSidChart(fixtures),
                  chartfix::BuildStarChart(fixtures), chartfix::BuildApproachChart(fixtures)};
    }
};

Scene& TheScene() {
    return TheBenchScene<Scene>();
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Iteration time: the repaint with the charts. Counters: the plain repaint of the same run, the
// ratio of the two and each chart's share of the chart drawing.
void BM_RepaintWithCharts(benchmark::State& state) {
    Scene& s = TheScene();
    s.view.MapCentreLon = 10;
    s.view.MapCentreLat = 47.5;
    s.view.ZoomFactor = static_cast<double>(state.range(0));
    ApplyMapView(s.view, s.canvas, s.canvas.Width(), s.canvas.Height());
    s.renderer.DrawMap(s.canvas);
    double plain = 0, withCharts = 0;
    std::array<double, 4> perChart{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.renderer.Repaint(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
        const auto t1 = Clock::now();
        s.renderer.Repaint(s.canvas);
        ChartDrawView v = ChartViewOf(s.renderer.Context(s.canvas));
        DrawChart(v, s.charts[0], MakeColour(0, 192, 0), 30, true);
        for (size_t i = 0; i < 4; ++i) {
            const auto c0 = Clock::now();
            if (i > 0) DrawChart(v, s.charts[i], MakeColour(0, 0, 192), 15, true);
            perChart[i] += i > 0 ? Seconds(c0, Clock::now()) : 0;
        }
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
        const auto t2 = Clock::now();
        plain += Seconds(t0, t1);
        withCharts += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    const double n = static_cast<double>(state.iterations());
    const double others = perChart[1] + perChart[2] + perChart[3];
    perChart[0] = withCharts - plain - others;  // the en-route chart: the rest of the difference
    const double charts = withCharts - plain;
    state.counters["plain_ms"] = plain / n * 1000;
    state.counters["ratio"] = plain > 0 ? withCharts / plain : 0;
    for (size_t i = 0; i < 4; ++i)
        state.counters[std::string("share_") + kChartNames[i]] =
            charts > 0 ? perChart[i] / charts : 0;
}

BENCHMARK(BM_RepaintWithCharts)
    ->Arg(1)
    ->Arg(16)
    ->Arg(256)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace chart_draw_bench
