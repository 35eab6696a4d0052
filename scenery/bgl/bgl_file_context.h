// One scenery file being read: its bytes, its header, where its records go and the state that
// lives for that file only. Every section reader and the scenery-code walker receive it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/records/scenery_tables.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/scenery_code_state.h"
#include "scenery/scan/scan_tables.h"

namespace vp {

struct SceneryCodeHandlers;

// Index of a header dword in BglHeader::SectionOffsets.
enum BglHeaderSlot : int {
    kSlotVorIls = 0,           // 0x12
    kSlotObjects = 9,          // 0x3A
    kSlotRunwayList = 11,      // 0x42 (ATIS section)
    kSlotNdb = 14,             // 0x4E
    kSlotMarkers = 16,         // 0x66
    kSlotExclusions = 19,      // 0x72
    kSlotFacilityMarker = 20,  // 0x76
    kHeaderSlotCount = 22,
};

inline constexpr size_t kBglHeaderSize = 0x7E;
inline constexpr uint32_t kFacilityMarker = 0x87654321u;

// Byte position of a header slot: 0x12, then fifteen dwords from 0x1A, then six from 0x66.
constexpr size_t BglHeaderSlotPosition(int slot) {
    return slot == 0 ? 0x12 : slot <= 15 ? 0x1A + 4 * (slot - 1) : 0x66 + 4 * (slot - 16);
}

struct BglHeader {
    double North = 0, South = 0, East = 0, West = 0;  // degrees
    int32_t FirstChannel = 0, LastChannel = 0;        // VOR/ILS channel numbers
    // The 22 dwords: 0x12, fifteen from 0x1A, 0x66, 0x6A, 0x6E, 0x72, 0x76, 0x7A.
    std::array<uint32_t, kHeaderSlotCount> SectionOffsets{};

    uint32_t Offset(BglHeaderSlot slot) const { return SectionOffsets[slot]; }
    bool HasFacilitySection() const {
        return SectionOffsets[kSlotFacilityMarker] == kFacilityMarker;
    }
};

// Decodes the header; false when the file is shorter than the header.
bool ParseBglHeader(ByteView file, BglHeader& header);

// Limits that keep a damaged file's scenery code from running without end.
struct WalkLimits {
    int32_t MaxCallDepth = 64;
    // Steps allowed per object: StepsPerByte x object length + MinSteps.
    int64_t StepsPerByte = 64;
    int64_t MinSteps = 1024;
    // Bytes of geometry commands handed to their handlers per object (a routine called many
    // times hands its commands on each time): GeometryBytesPerByte x object length +
    // MinGeometryBytes. Bounds the records a damaged object can add.
    int64_t GeometryBytesPerByte = 4;
    int64_t MinGeometryBytes = 4096;
};

struct BglFileContext {
    ByteView File;  // the whole file (positions 1-based; file offset o is position o + 1)
    BglHeader Header;
    std::string Path;
    int32_t AreaId = 0;
    int32_t FileIndex = 0;
    SceneryTables& Tables;
    ScanState& Scan;
    const SceneryCodeHandlers& Handlers;
    CodeState Code;                                // reset for every file
    const LibraryObjectTables* Library = nullptr;  // this file's library tables
    WalkLimits Limits;
    bool Damaged = false;  // a section or a walk ran past what the file holds

    // The airport and runway tables of a source.
    Table1<AirportRecord>& Airports(ScanSource s) { return Scan.SourceAirportTables[s]; }
    Table1<RunwayRecord>& Runways(ScanSource s) { return Scan.SourceRunwayTables[s]; }
};

// A file's context before its header is read.
inline BglFileContext FileContextOf(ByteView bytes, const std::string& path, int32_t areaId,
                                    int32_t fileIndex, SceneryTables& tables, ScanState& scan,
                                    const SceneryCodeHandlers& handlers) {
    return BglFileContext{.File = bytes,
                          .Header = {},
                          .Path = path,
                          .AreaId = areaId,
                          .FileIndex = fileIndex,
                          .Tables = tables,
                          .Scan = scan,
                          .Handlers = handlers,
                          .Code = {},
                          .Library = nullptr,
                          .Limits = {}};
}

}  // namespace vp
