// The one dispatch point from the scenery-code walker and the file reader to the readers of
// geometry commands (runways, surfaces, vertices, buildings, ribbons, water grids) and of the
// runway-list and facility sections. The walker computes each command's length, checks that
// the whole command lies in the band and then calls the handler registered for its opcode;
// a handler only acts, it never moves the walk on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/scenery_code_state.h"

namespace vp {

// Largest opcode word with a handling of its own; every word above it ends a walk.
inline constexpr uint16_t kLastHandledOpcode = 0xAC;

// One command of the scenery code as the walker hands it over. Positions are 1-based in the
// band text, as the core decoders (core/units/scenery_units.h) count them: the word at +k of
// the command is ReadInt16At(command.Band, command.At(k)).
struct SceneryCommand {
    ByteView Band;       // the whole band text
    int64_t Pos = 1;     // position of the opcode
    int64_t Length = 0;  // bytes of the command; Band.Has(Pos, Length) holds
    uint16_t Opcode = 0;
    int64_t BandFileOffset = 0;  // 0-based file offset of the band's first byte

    int64_t At(int64_t offset) const { return Pos + offset; }
    // True when k bytes from +offset lie inside the band (for commands whose reading goes
    // beyond their length, such as the later runway command).
    bool Has(int64_t offset, size_t k) const { return Band.Has(Pos + offset, k); }
};

// One walk (an object's code or a called routine).
struct SceneryWalk {
    BglFileContext& File;
    LocalFrame Frame;
    GeometryWalkState Geometry;  // starts empty for every walk, calls included
    int32_t Depth = 0;
    bool Stop = false;  // a handler sets it to end this walk
};

using SceneryCodeHandler = void (*)(const SceneryCommand& command, SceneryWalk& walk);
// A section reader: the section's absolute file offset (inside the file, not 0).
using SceneryFileSectionReader = void (*)(BglFileContext& file, uint32_t sectionOffset);

struct SceneryCodeHandlers {
    // Indexed by the full opcode word 0..kLastHandledOpcode. Only the geometry opcodes are
    // consulted; an empty entry passes the command over by its length.
    std::array<SceneryCodeHandler, kLastHandledOpcode + 1> ByOpcode{};
    SceneryFileSectionReader RunwayList = nullptr;  // header slot 0x42
    SceneryFileSectionReader Facility = nullptr;    // facility marker set; called with offset 0
};

// The handlers of the program (scenery_code_handlers.cpp fills it).
const SceneryCodeHandlers& DefaultSceneryCodeHandlers();

}  // namespace vp
