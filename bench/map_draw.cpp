// SPDX-License-Identifier: GPL-3.0-or-later
// Full map drawing and repaint into a 1600 x 1000 pane at zoom 1, 16 and 256, with airways and
// intersections shown, of two scenes: the shipped world data (built from data/ into a
// temporary home folder) with a loaded area of 3000 airports, 8000 runways and 8000 navaids,
// and the whole demo world: the same world data with the demo scenery scanned as the
// program's Load Area does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/map_bench_scene.h"
#include "core/areas/area_catalogue.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "tools/demoscenery/demo_scenery.h"

namespace map_draw_bench {

using namespace vp;

struct Scene : MapBenchScene {
    explicit Scene(const std::string& tag = "map") : MapBenchScene(tag) {
        style.Menu.AirwaysLower = style.Menu.AirwaysUpper = true;
        style.Menu.Intersections = true;
    }
};

// The demo scenery's area scanned into the scene's tables in place of the synthetic area.
struct DemoWorldScene : Scene {
    DemoWorldScene() : Scene("map_demo") {
        std::string error;
        if (!demo::BuildDemoScenery(Repository(), temp / "home", temp / "sim", &error))
            throw std::runtime_error("demo scenery: " + error);
        ScopedScriptedMessages messages;
        AreaState areas;
        ReadAreaCatalogue(temp / "home", areas);
        scenery = SceneryTables{};
        ScanState scan;
        ScanDefaults options;
        ScanWindow window;
        ScanContext c{areas, scenery, scan, options, window, {}, nullptr};
        c.decompress.home = temp / "home";
        if (ScanSceneryArea(c, 1, false) != ScanOutcome::Completed)
            throw std::runtime_error("demo scenery: the scan did not complete");
    }
};

void Show(Scene& s, double lon, double lat, double zoom) {
    s.view.MapCentreLon = lon;
    s.view.MapCentreLat = lat;
    s.view.ZoomFactor = zoom;
    ApplyMapView(s.view, s.canvas, s.canvas.Width(), s.canvas.Height());
}

void FullDrawing(benchmark::State& state, Scene& s, double lon, double lat) {
    const double zoom = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Show(s, lon, lat, zoom);
        s.renderer.DrawMap(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
    }
}

void BM_FullDrawing(benchmark::State& state) {
    FullDrawing(state, TheBenchScene<Scene>(), 10, 47.5);
}

// Zoom 1 shows the whole world; the closer views are centred on central Europe.
void BM_FullDrawingDemoWorld(benchmark::State& state) {
    DemoWorldScene& s = TheBenchScene<DemoWorldScene>();
    const bool world = state.range(0) == 1;
    FullDrawing(state, s, world ? 0 : 10, world ? 0 : 47.5);
    state.counters["airports"] = static_cast<double>(s.scenery.AirportTable.Count());
    state.counters["runways"] = static_cast<double>(s.scenery.RunwayTable.Count());
}

void BM_Repaint(benchmark::State& state) {
    Scene& s = TheBenchScene<Scene>();
    Show(s, 10, 47.5, static_cast<double>(state.range(0)));
    s.renderer.DrawMap(s.canvas);
    for (auto _ : state) {
        s.renderer.Repaint(s.canvas);
        benchmark::DoNotOptimize(s.canvas.ScreenImage().constBits());
    }
}

BENCHMARK(BM_FullDrawing)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullDrawingDemoWorld)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace map_draw_bench
