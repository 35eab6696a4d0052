// SPDX-License-Identifier: GPL-3.0-or-later
// One scenery file read apart from the others: its bytes read once, its sections other than the
// scenery code decoded into tables of its own, so that files can be read side by side and their
// tables appended in file order, as a scan reading them in turn would fill them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/records/scenery_tables.h"
#include "platform/held_messages.h"
#include "scenery/bgl/scenery_code_handlers.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

// The tables the sections other than the scenery code fill, by the side of the object section
// their sections lie on, and the messages their readers gave, held for the scan's own thread
// to show when it takes the file.
struct SectionTables {
    struct BeforeObjects {  // the radio sections
        HeldMessages Messages;
        Table1<NdbRecord> Ndbs;
        Table1<VorRecord> Vors;
        Table1<IlsRecord> Ils;
    } Before;
    struct AfterObjects {  // runway list, markers, exclusions and facility section
        HeldMessages Messages;
        Table1<MarkerRecord> Markers;
        Table1<ExclusionRecord> Exclusions;
        std::array<Table1<AirportRecord>, 2> Airports;  // runway-list and facility sources
        std::array<Table1<RunwayRecord>, 2> Runways;
    } After;
};

struct FileSections {
    bool readable = false;  // the bytes could be read
    bool header = false;    // and are at least a header long
    bool objects = false;   // the sections before the object section read whole, and it is there
    bool damaged = false;   // a section lay past the end or ended in a damaged record
    std::vector<uint8_t> bytes;  // kept for the scenery code when there is an object section
    SectionTables tables;
};

// What the sections are read under: the scan's options, simulator and variation grid.
struct SectionSettings {
    ScanOptions Options;
    int32_t SimType = 0;
    const MagVarGrid* MagVar = nullptr;
};

// What a reading thread keeps from file to file: the file's bytes and the tables the section
// readers fill, whose records then move to the file's own tables.
struct SectionReading {
    std::vector<uint8_t> bytes;
    SceneryTables tables;
    ScanState scan;
};

// Reads the file at path and its sections other than the scenery code into out, on any thread:
// what the readers would show is held in out's tables, never shown here.
void ReadFileSections(const std::string& path, int32_t areaId, int32_t fileIndex,
                      const SectionSettings& settings, const SceneryCodeHandlers& handlers,
                      SectionReading& reading, FileSections& out);

// Empties what the sections after the object section gave, their messages too (its scenery code
// ended in a damaged record, so a scan reading the file in turn would not have read them).
void DropSectionsAfterObjects(FileSections& file);

// Moves the files' section tables, in their order, behind those of tables and scan; each table
// grows once. The files' records are left moved from.
void AppendFileSections(std::span<const std::unique_ptr<FileSections>> files, SceneryTables& tables,
                        ScanState& scan);

}  // namespace vp
