// SPDX-License-Identifier: GPL-3.0-or-later
// The weather map's cost: a full map drawing into a 1600 x 1000 pane (the shipped world data and
// a loaded area) with and without the weather overlay of 10,000 stations with reports, at zoom 1
// and 16. One run times both drawings and reports their ratio (goal: at most 2).
#include "weather/weather_overlay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "bench/map_bench_scene.h"
#include "mainwindow/map/map_view.h"

namespace weather_overlay_bench {

using namespace vp;

constexpr int kStations = 10000;

struct Scene : MapBenchScene {
    std::vector<WxStation> reports = std::vector<WxStation>(1);
    std::vector<StationPosition> positions = std::vector<StationPosition>(1);
    std::vector<int32_t> wxIndex = std::vector<int32_t>(1);

    Scene() : MapBenchScene("wx") {
        // Stations over the view of zoom 16 and beyond, every one with a report of two wind
        // layers; one in ten with a thunderstorm.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> lon(-10, 30), lat(35, 60), qnh(980, 1040);
        for (int i = 1; i <= kStations; ++i) {
            positions.push_back({"S" + std::to_string(i), lat(random), lon(random), 0});
            WxStation r(3, 2, 1);
            r.StationIndex = i;
            r.Qnh = qnh(random);
            r.SurfaceCount = 1;
            r.AloftCount = 1;
            r.Winds[1] = {0, 15, 0, static_cast<float>(i % 360)};
            r.Winds[2] = {5000, 40, 0, static_cast<float>((i * 7) % 360)};
            r.CloudCount = 1;
            r.Clouds[1].CloudType = i % 10 == 0 ? kCumulonimbus : 3;
            reports.push_back(r);
            wxIndex.push_back(i);
        }
        renderer.Hooks().DrawWeatherOverlay = [this](Canvas& c, float fl, const ViewRect& v) {
            DrawWeatherOverlay(c, static_cast<int32_t>(fl), {reports, positions, wxIndex}, v,
                               {view.ZoomFactor, GetZoomLevel(view), view.MapCosLat});
        };
    }
};

Scene& TheScene() {
    return TheBenchScene<Scene>();
}

double DrawSeconds(Scene& s, double zoom, bool weather) {
    s.style.Menu.WeatherMap = weather;
    s.view.MapCentreLon = 10;
    s.view.MapCentreLat = 47.5;
    s.view.ZoomFactor = zoom;
    ApplyMapView(s.view, s.canvas, s.canvas.Width(), s.canvas.Height());
    const auto start = std::chrono::steady_clock::now();
    s.renderer.DrawMap(s.canvas);
    benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plain and weather drawings alternate; the ratio of their sums is the result.
void BM_WeatherOverlayRatio(benchmark::State& state) {
    Scene& s = TheScene();
    const double zoom = static_cast<double>(state.range(0));
    double plain = 0, weather = 0;
    for (auto _ : state) {
        plain += DrawSeconds(s, zoom, false);
        weather += DrawSeconds(s, zoom, true);
    }
    state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["weather_ms"] = weather * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = plain > 0 ? weather / plain : 0;
}

BENCHMARK(BM_WeatherOverlayRatio)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace weather_overlay_bench
