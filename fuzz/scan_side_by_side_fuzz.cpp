// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: two to four scenery files scanned as an area with the files read side by
// side on two to four threads, under the scripted message service that stops the run on a box
// asked for off the scan's own thread. The same area read in turn must show the same boxes and
// fill the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/areas/area_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/scan_files_input.h"
#include "scenery/scan/area_scan.h"

namespace {

struct Scanned {
    std::vector<std::string> boxes;
    std::vector<uint8_t> tables;
};

Scanned ScanArea(const vp::AreaState& areaState, int threads) {
    vp::ScriptedMessages& messages = vp::fuzz::Messages();
    vp::AreaState areas = areaState;
    vp::SceneryTables tables;
    vp::ScanState scan;
    vp::ScanDefaults options;
    vp::ScanWindow window;
    vp::ScanContext c{areas, tables, scan, options, window, {}, nullptr};
    c.decompress.home = vp::fuzz::ScratchFolder();
    c.readingThreads = threads;
    if (vp::ScanSceneryArea(c, 1, false) != vp::ScanOutcome::Completed) {
        std::fprintf(stderr, "the scan on %d threads did not complete\n", threads);
        std::abort();
    }
    Scanned s;
    for (const auto& box : messages.shown()) s.boxes.push_back(box.text);
    s.tables = vp::WriteAreaFile(tables, true, vp::SilentProgress());
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vp::fuzz::ScanFilesInput in = vp::fuzz::SplitScanFiles(data, size);
    vp::SceneryArea area;
    area.Name = "Fuzz";
    area.AreaId = 1;
    area.SimType = vp::kAreaSimFs98;
    for (size_t k = 0; k < in.files.size(); ++k) {
        const std::string name = "F" + std::to_string(k + 1) + ".BGL";
        const auto path = vp::fuzz::PutFile("scan/" + name, in.files[k]);
        area.FileNames.push_back(name);
        area.Directories.push_back(path.parent_path().string());
        area.FileCount += 1;
    }
    vp::AreaState areas;
    areas.AreaList.push_back(area);
    const Scanned sideBySide = ScanArea(areas, in.threads);
    const Scanned inTurn = ScanArea(areas, 1);
    if (sideBySide.boxes != inTurn.boxes || sideBySide.tables != inTurn.tables) {
        std::fprintf(stderr,
                     "side by side on %d threads: %zu boxes, %zu bytes of tables; in turn "
                     "%zu boxes, %zu bytes\n",
                     in.threads, sideBySide.boxes.size(), sideBySide.tables.size(),
                     inTurn.boxes.size(), inTurn.tables.size());
        std::abort();
    }
    ++vp::fuzz::AcceptedCount();
    return 0;
}
