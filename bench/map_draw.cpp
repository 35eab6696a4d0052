// SPDX-License-Identifier: GPL-3.0-or-later
// Full map drawing and repaint into a 1600 x 1000 pane: the shipped world data (built from
// data/ into a temporary home folder, with airways and intersections shown) and a loaded area of
// 3000 airports, 8000 runways and 8000 navaids, at zoom 1, 16 and 256.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <sstream>

#include "core/world/world_files.h"
#include "mainwindow/map/map_renderer.h"
#include "platform/ui/painter_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/worlddata/demo_world.h"

namespace {

using namespace vp;

struct Scene {
    ImageCanvas canvas{1600, 1000};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};

    std::filesystem::path temp;

    Scene() {
        const auto repo = std::filesystem::path(__FILE__).parent_path().parent_path();
        temp = std::filesystem::temp_directory_path() /
               ("vp_bench_map_" + std::to_string(static_cast<long>(getpid())));
        std::ostringstream report;
        BuildDemoWorld(repo, temp / "home", temp / "sim", report, true);
        LoadWorldData(temp / "home" / "db" / "System", world);
        BuildSyntheticArea(scenery, 3000, 8000, 8000, ViewRect{0, 40, 20, 55});
        style.Menu.Runways = true;
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
    }
    ~Scene() {
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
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
