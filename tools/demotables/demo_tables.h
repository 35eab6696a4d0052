// SPDX-License-Identifier: GPL-3.0-or-later
// The whole demo world in memory, as the program holds it after a start and a scan of the
// area "Demo World": the shipped world data (intersections, airways) and the scanned scenery
// tables. Built under a temporary folder; for tests and benchmarks of the map.
#pragma once

#include <filesystem>
#include <string>

#include "core/areas/scenery_area.h"
#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"

namespace vp::demo {

struct DemoTables {
    WorldData World;
    SceneryTables Scenery;
    AreaState Areas;
};

// Builds into folder (home and sim below it) and loads; false with the reason in *error.
bool LoadDemoTables(const std::filesystem::path& repoRoot, const std::filesystem::path& folder,
                    DemoTables& out, std::string* error);

}  // namespace vp::demo
