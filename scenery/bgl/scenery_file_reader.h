// Reads one scenery (BGL) file during a scan: the header, then its sections in a fixed order
// under the scan options. Beside it the bounds reader and the presence checks of scenery
// paths.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records/scenery_tables.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/coverage_record.h"
#include "scenery/bgl/scenery_code_handlers.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

// Results of CheckSceneryPath.
inline constexpr int kSceneryFileRead = 1;
inline constexpr int kSceneryAbort = 3;
inline constexpr int kScenerySkipped = 5;

// Attribute masks of SceneryPathExists and CheckSceneryPath.
inline constexpr int kPlainFileMask = 0;
inline constexpr int kDirectoryMask = 16;

// One pass over a scenery file in memory. libraryPass non-zero: the scan's first pass (library
// objects only); the scan checks the file's presence (CheckSceneryPath) and reads it once for
// both passes.
void ReadSceneryBytes(ByteView bytes, const std::string& path, int32_t areaId, int32_t fileIndex,
                      int libraryPass, SceneryTables& tables, ScanState& scan,
                      const SceneryCodeHandlers& handlers = DefaultSceneryCodeHandlers());

// The sections of the block pass in two parts around the object section, in the order the block
// pass reads them. The parts fill different tables, so a file's other sections can be read
// apart from its scenery code, which carries state from file to file.
void ReadSectionsBeforeObjects(BglFileContext& file);  // NDB, VOR/ILS
void ReadSectionsAfterObjects(BglFileContext& file);   // runway list, markers, exclusions, facility
// The section at a slot, when present and inside the file; a section past the end marks the
// file as damaged.
bool SectionInFile(BglFileContext& file, BglHeaderSlot slot);

// Both passes over the scenery code of a file already in memory: its library objects, then its
// object section's blocks, as ReadSceneryBytes reads them. False when a damaged record ended it
// (the block pass would then read no later section of the file).
bool ReadSceneryCode(ByteView bytes, const std::string& path, int32_t areaId, int32_t fileIndex,
                     SceneryTables& tables, ScanState& scan,
                     const SceneryCodeHandlers& handlers = DefaultSceneryCodeHandlers());

// Sets the record's folder and file name and, when the file's first 18 bytes can be read,
// its north, south, east and west edges; other fields stay. False when it could not be read.
bool ReadBglBounds(const std::string& folder, const std::string& fileName, CoverageRecord& record);

// True when the path is there (a plain file for mask 0; a file or folder for the directory
// mask). When missing and warn is set, says so first.
bool SceneryPathExists(const std::string& path, int attributeMask, bool warn);

// The Abort/Retry/Ignore question about a missing file where the path looked at is not the
// pilot's own file (the copy of a compressed file): the box names shown (a path as a message
// names it), and Retry runs beforeLookingAgain (which makes the copy again) first.
struct MissingFileQuestion {
    std::string shown;
    std::function<void()> beforeLookingAgain;
};

// 1 when the path exists; 5 when missing and warn is not set; else the answer to the
// Abort/Retry/Ignore question (3 Abort, 5 Ignore; Retry checks again).
int CheckSceneryPath(const std::string& path, int attributeMask, bool warn,
                     const MissingFileQuestion& question = {});

}  // namespace vp
