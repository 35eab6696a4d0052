// SPDX-License-Identifier: GPL-3.0-or-later
// The extended facility section of newer scenery files: airports with position, runways,
// ICAO code and frequencies, grouped under region records. Airports and runways get Source 8.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/scenery_tables.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"

namespace vp {

// Block-head ids that mark the head whose records are read.
inline constexpr uint32_t kFacilityHeadIdA = 0x04099999u;
inline constexpr uint32_t kFacilityHeadIdB = 0x00000409u;

struct FacilityTarget {
    Table1<AirportRecord>& Airports;
    Table1<RunwayRecord>& Runways;
    int32_t SimType = 0;  // 2: Combat Flight Simulator (lengths in metres)
    int32_t AreaId = 0;
    int32_t FileIndex = 0;
};

// Reads the section of a file that carries the facility marker. Every offset is checked
// against the file (subrecords against the file's leading bytes up to the first block
// head); what does not fit ends the chain or list it belongs to.
void ReadFacilitySection(ByteView file, const FacilityTarget& target);

// The section reader the scenery file reader calls (into the facility source pair).
void ReadFacilitySectionOfFile(BglFileContext& file, uint32_t sectionOffset);

}  // namespace vp
