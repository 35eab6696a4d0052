// SPDX-License-Identifier: GPL-3.0-or-later
// The runway-list (ATIS) section of a scenery file: runway ends with position, heading, ATIS
// and ILS frequencies and a free text, grouped under city names. Each record becomes one
// runway of default size and one airport around it, both with Source 1.
#pragma once

#include <cstdint>
#include <string>

#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"

namespace vp {

struct RunwayListTarget {
    Table1<AirportRecord>& Airports;
    Table1<RunwayRecord>& Runways;
    const MagVarGrid& MagVar;  // turns the records' magnetic headings into true ones
    int32_t AreaId = 0;
    int32_t FileIndex = 0;
};

// Reads the section at the 0-based file offset. Entries and records that reach past the
// end of the file, or whose size would not move the reading on, end the reading.
void ReadAtisSection(ByteView file, int64_t sectionOffset, const RunwayListTarget& target);
// One entry's record list at the 0-based file offset, under the entry's city text.
void ReadAtisRecords(ByteView file, int64_t listOffset, const std::string& city,
                     const RunwayListTarget& target);

// The section reader the scenery file reader calls (into the runway-list source pair).
void ReadRunwayListSection(BglFileContext& file, uint32_t sectionOffset);

}  // namespace vp
