// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demotables/demo_tables.h"

#include <sstream>

#include "core/areas/area_catalogue.h"
#include "core/world/world_files.h"
#include "platform/message_service.h"
#include "scenery/scan/area_scan.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/worlddata/demo_world.h"

namespace vp::demo {

// Builds the demo world on disk under folder, then reads it into out: world data first, then the
// scenery and its area catalogue, and last a scan of area 1 into out.Scenery. When a later step
// fails, out.World is already loaded, so out counts only after a true result. The world builder's
// report text is dropped.
bool LoadDemoTables(const std::filesystem::path& repoRoot, const std::filesystem::path& folder,
                    DemoTables& out, std::string* error) {
    const std::filesystem::path home = folder / "home", sim = folder / "sim";
    std::ostringstream report;
    if (!TryBuildDemoWorld(repoRoot, home, sim, report, error)) return false;
    LoadWorldData(home / "db" / "System", out.World);
    if (!BuildDemoScenery(repoRoot, home, sim, error)) return false;
    if (ReadAreaCatalogue(home, out.Areas) != AreaCatalogueResult::Read) {
        if (error) *error = "the demo area catalogue cannot be read";
        return false;
    }
    // Lives until the function returns and so covers the whole scan.
    ScopedScriptedMessages messages;
    ScanState scan;
    ScanDefaults options;
    ScanWindow window;
    ScanContext c{out.Areas, out.Scenery, scan, options, window, {}, nullptr};
    c.decompress.home = home;
    ScanSceneryArea(c, 1, false);
    return true;
}

}  // namespace vp::demo
