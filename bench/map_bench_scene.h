// SPDX-License-Identifier: GPL-3.0-or-later
// The map scene the drawing benchmarks share: a 1600 x 1000 pane, the shipped world data built
// from data/ into a temporary home folder, and a loaded area of 3000 airports, 8000 runways and
// 8000 navaids with runways shown. Each benchmark derives its own scene from it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_application.h"
#include "core/world/world_files.h"
#include "mainwindow/map/map_renderer.h"
#include "platform/ui/painter_canvas.h"
#include "tools/mapfixtures/map_fixtures.h"
#include "tools/worlddata/demo_world.h"

namespace vp {

// The repository the benchmark was built from: its data/ holds the sources of the converters.
inline std::filesystem::path Repository() {
    return std::filesystem::path(__FILE__).parent_path().parent_path();
}

struct MapBenchScene {
    ImageCanvas canvas{1600, 1000};
    MapView view;
    MapStyle style;
    SceneryTables scenery;
    WorldData world;
    MapRenderer renderer{view, style, scenery, world};
    std::filesystem::path temp;

    // tag names the temporary home folder of this benchmark.
    explicit MapBenchScene(const std::string& tag) {
        temp = std::filesystem::temp_directory_path() /
               ("vp_bench_" + tag + "_" + std::to_string(static_cast<long>(getpid())));
        std::ostringstream report;
        BuildDemoWorld(Repository(), temp / "home", temp / "sim", report, true);
        LoadWorldData(temp / "home" / "db" / "System", world);
        BuildSyntheticArea(scenery, 3000, 8000, 8000, ViewRect{0, 40, 20, 55});
        style.Menu.Runways = true;
    }
    ~MapBenchScene() {
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
    }
    MapBenchScene(const MapBenchScene&) = delete;
    MapBenchScene& operator=(const MapBenchScene&) = delete;
};

// The one scene of its kind in a benchmark program, built on first use behind the
// QApplication its canvas needs.
template <typename Scene>
Scene& TheBenchScene() {
    BenchApplication();
    static Scene scene;
    return scene;
}

}  // namespace vp
