// SPDX-License-Identifier: GPL-3.0-or-later
// One scenery file read apart from the others: its bytes read once, its sections other than the
// scenery code decoded into tables of its own, so that files can be read side by side and their
// tables appended in file order, as a scan reading them in turn would fill them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "scenery/bgl/scenery_code_handlers.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

struct FileSections {
    bool readable = false;  // the bytes could be read
    bool header = false;    // and are at least a header long
    bool objects = false;   // the sections before the object section read whole, and it is there
    bool damaged = false;   // a section lay past the end or ended in a damaged record
    std::vector<uint8_t> bytes;  // kept for the scenery code when there is an object section
    SceneryTables tables;        // radio aids, markers and exclusions
    ScanState scan;              // the runway-list and facility pairs
};

// What the sections are read under: the scan's options, simulator and variation grid.
struct SectionSettings {
    ScanOptions Options;
    int32_t SimType = 0;
    const MagVarGrid* MagVar = nullptr;
};

// Reads the file at path and its sections other than the scenery code into out. buffer is the
// caller's, kept for its next file.
void ReadFileSections(const std::string& path, int32_t areaId, int32_t fileIndex,
                      const SectionSettings& settings, const SceneryCodeHandlers& handlers,
                      std::vector<uint8_t>& buffer, FileSections& out);

// Empties what the sections after the object section gave (its scenery code ended in a damaged
// record, so a scan reading the file in turn would not have read them).
void DropSectionsAfterObjects(FileSections& file);

// Moves the files' section tables, in their order, behind those of tables and scan; each table
// grows once. The files' records are left moved from.
void AppendFileSections(std::span<FileSections> files, SceneryTables& tables, ScanState& scan);

}  // namespace vp
