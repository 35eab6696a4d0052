// SPDX-License-Identifier: GPL-3.0-or-later
// Full map drawing and repaint into a 1600 x 1000 pane: the shipped world data (built from
// data/ into a temporary home folder, with airways and intersections shown) and a loaded area of
// 3000 airports, 8000 runways and 8000 navaids, at zoom 1, 16 and 256.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/map_bench_scene.h"

namespace {

using namespace vp;

struct Scene : MapBenchScene {
    Scene() : MapBenchScene("map") {
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
    }
};

Scene& TheScene() {
    return TheBenchScene<Scene>();
}

void Show(Scene& s, double zoom) {
    s.view.MapCentreLon = 10;
    s.view.MapCentreLat = 47.5;
    s.view.ZoomFactor = zoom;
    ApplyMapView(s.view, s.canvas, s.canvas.Width(), s.canvas.Height());
}

void BM_FullDrawing(benchmark::State& state) {
    Scene& s = TheScene();
    const double zoom = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Show(s, zoom);
        s.renderer.DrawMap(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
    }
}

void BM_Repaint(benchmark::State& state) {
    Scene& s = TheScene();
    Show(s, static_cast<double>(state.range(0)));
    s.renderer.DrawMap(s.canvas);
    for (auto _ : state) {
        s.renderer.Repaint(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
    }
}

BENCHMARK(BM_FullDrawing)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
