// SPDX-License-Identifier: GPL-3.0-or-later
// Full map drawing and repaint into a 1600 x 1000 pane: the world outlines of data/world and a
// loaded area of 3000 airports, 8000 runways and 8000 navaids, at zoom 1, 16 and 256.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "mainwindow/map/map_renderer.h"
#include "platform/ui/painter_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"

namespace {

using namespace vp;

struct Scene {
    ImageCanvas canvas{1600, 1000};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};

    Scene() {
        const auto dataDir =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "world";
        LoadDataBankOutlines(world, dataDir);
        BuildSyntheticArea(scenery, 3000, 8000, 8000, ViewRect{0, 40, 20, 55});
        style.Menu.Runways = true;
    }
};

Scene& TheScene() {
    static int argc = 1;
    static char name[] = "bench_map_draw";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static Scene scene;
    return scene;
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
