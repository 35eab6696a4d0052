// Shared helpers of the scenery-file tests: reading builder-made bytes into fresh tables and
// recording what the walker hands to geometry handlers.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/records/scenery_tables.h"
#include "scenery/bgl/scenery_code_handlers.h"
#include "scenery/bgl/scenery_file_reader.h"
#include "scenery/scan/scan_tables.h"
#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bgltest {

using bglbuild::Bytes;

inline constexpr double kLatUnitDeg = 1 / 55565.27777777;  // one 3-byte latitude unit
inline constexpr double kLonUnitDeg = 1 / 46603.37777777;

// Tables and scan state of one test, with the program's handlers unless told otherwise.
struct BglReader {
    SceneryTables tables;
    ScanState scan;
    SceneryCodeHandlers handlers = DefaultSceneryCodeHandlers();

    void Block(const Bytes& file, int32_t fileIndex = 1, int32_t areaId = 7) {
        ReadSceneryBytes(ByteView(file), "test.bgl", areaId, fileIndex, 0, tables, scan, handlers);
    }
    void Library(const Bytes& file, int32_t fileIndex = 1, int32_t areaId = 7) {
        ReadSceneryBytes(ByteView(file), "test.bgl", areaId, fileIndex, 1, tables, scan, handlers);
    }
    int64_t CountOf(int opcode) const { return scan.OpcodeCounts[opcode & 0xFF]; }
    int64_t TotalCount() const {
        int64_t n = 0;
        for (int64_t c : scan.OpcodeCounts) n += c;
        return n;
    }
};

// What a geometry handler saw.
struct SeenCommand {
    uint16_t Opcode = 0;
    int64_t Pos = 0;
    int64_t Length = 0;
    LocalFrame Frame;
    CodeState Code;
    int32_t Depth = 0;
    bool WaterTexture0 = false;
};

// Handlers that record every geometry command (one recorder at a time).
std::vector<SeenCommand>& Seen();
SceneryCodeHandlers RecordingHandlers();

// A file whose object section holds one band with one object of the given code.
Bytes FileWithCode(const Bytes& code, int objectType = 6);

}  // namespace vp::bgltest
