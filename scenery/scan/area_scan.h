// SPDX-License-Identifier: GPL-3.0-or-later
// Scanning the scenery files of one scenery area into the scenery tables: the options, the
// library pass and the block pass over every file, and the merge of what they read.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/areas/scenery_area.h"
#include "core/records/scenery_tables.h"
#include "core/start/program_settings.h"
#include "scenery/bgl/scenery_code_handlers.h"
#include "scenery/scan/scan_tables.h"
#include "scenery/scan/scan_window.h"
#include "scenery/scan/scenery_decompress.h"

namespace vp {

struct ScanContext {
    AreaState& areas;
    SceneryTables& tables;
    ScanState& scan;
    ScanDefaults& options;  // the held scan options of the settings
    ScanWindow& window;
    DecompressSettings decompress;                  // home folder and the decompressor's timing
    const SceneryCodeHandlers* handlers = nullptr;  // the reader's default when null
    const MagVarGrid* magVar = nullptr;  // the program's variation grid; kept in the scan
    // Threads the files are read on: 0 one per processor the program may run on
    // (ReadingThreadCount); 1 each file in turn on the calling thread. The tables and the
    // messages come out the same either way.
    int readingThreads = 0;
};

enum class ScanOutcome {
    Completed,   // every file was read and merged
    Cancelled,   // stopped early: what was read is merged and loaded, the tables changed
    NotStarted,  // empty area or options cancelled: nothing changed
};

// ScanSceneryArea: True of the original is Completed.
ScanOutcome ScanSceneryArea(ScanContext& c, int32_t index, bool adding);

// The merge after the reading (also after a cancel), from the work tables into the tables.
void MergeScannedTables(ScanContext& c, bool adding);

}  // namespace vp
