// SPDX-License-Identifier: GPL-3.0-or-later
// The passes of a scan over its files: finding them, then reading each once, in turn or side by
// side on a few threads, into the scan's work tables.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "scenery/scan/area_scan.h"

namespace vp {

// A file of the scan: its path on this system, and whether it is to be read (false: missing,
// and the user went past it).
struct ScanFile {
    std::string path;
    bool read = false;
};

// First pass: each file's path, checked once; a missing file asks Abort/Retry/Ignore (Abort
// cancels the scan), naming the pilot's own file; Retry makes a missing copy again first.
// Stops before a file once the scan is cancelled.
std::vector<ScanFile> FindScanFiles(ScanContext& c, const SceneryArea& area,
                                    DecompressedFiles& files);

// Second pass: the files found, each read once for its library objects and its blocks, on
// c.readingThreads threads (0: ReadingThreadCount()). Stops before a file once the scan is
// cancelled. Returns the thread that frees what the reading left behind (the files' emptied
// tables); the caller merges meanwhile and lets it end.
std::jthread ReadScanFiles(ScanContext& c, const SceneryArea& area,
                           const std::vector<ScanFile>& found);

}  // namespace vp
