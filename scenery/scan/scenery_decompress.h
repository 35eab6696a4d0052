// SPDX-License-Identifier: GPL-3.0-or-later
// Expanding the compressed scenery of Flight Simulator 2000 areas before a scan: the files are
// copied into the home folder's temp folder and expanded there by the outside decompressor.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"

namespace vp {

class ScanProgress;

struct DecompressSettings {
    std::filesystem::path home;
    // Fixed pauses around the decompressor, and the longest wait for it to end (the wait for
    // the process replaces the fixed pause after its start).
    std::chrono::milliseconds pauseBeforeStart{2000};
    std::chrono::milliseconds pauseAfterEnd{2000};
    std::chrono::milliseconds timeout{std::chrono::minutes(10)};
    ScanProgress* progress = nullptr;   // top line of the progress window; may be null
    std::function<void()> yieldEvents;  // lets windows repaint once before the start
};

struct DecompressedFiles {
    // Paths to read, 1..n (element 0 empty).
    std::vector<std::string> paths = std::vector<std::string>(1);
    // The copies made in the temp folder; only these are deleted afterwards.
    std::vector<std::filesystem::path> copies;
    // For a Flight Simulator 2000 area, the pilot's own file of each path (1..n, program
    // paths); empty for other areas, whose paths are the pilot's files.
    std::vector<std::string> sources = std::vector<std::string>(1);
};

// The decompressor's command line, run in the temp folder.
inline constexpr const char* kDecompressorArguments[] = {"-d", "-a", "bgl"};

std::filesystem::path TempFolder(const std::filesystem::path& home);

// DecompressSceneryFiles: for areas other than Flight Simulator 2000 the area's own files; for
// those the expanded copies in the temp folder.
DecompressedFiles DecompressSceneryFiles(const SceneryArea& area, const DecompressSettings& s);

// Copies file i of a Flight Simulator 2000 area again, after the pilot was told it is missing,
// and has the decompressor expand the copy alone (the other copies are expanded already).
// False when the pilot's file is still missing or cannot be copied.
bool CopySceneryFileAgain(DecompressedFiles& files, int32_t i, const DecompressSettings& s);

// ClearTempBgl: deletes the copies made for a Flight Simulator 2000 area, and nothing else.
void ClearTempBgl(const SceneryArea& area, const DecompressedFiles& files);

}  // namespace vp
