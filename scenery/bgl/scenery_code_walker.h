// The scenery-code walker: follows one object's code once in file order, with its calls,
// jumps and position frame, counts every opcode and hands geometry commands to their
// handlers (scenery_code_handlers.h).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/units/scenery_units.h"
#include "scenery/bgl/bgl_file_context.h"
#include "scenery/bgl/scenery_code_state.h"

namespace vp {

// What one object's walk, its calls included, may still spend.
struct ObjectWalkBudget {
    int64_t ObjectStart = 1;
    int64_t StepsLeft = 0;
    int64_t GeometryBytesLeft = 0;
    bool Exhausted = false;  // a bound was reached: the object's walk ends
};

// Walks the code of one object, positions start up to end (exclusive, 1-based in band),
// with the identity frame.
void WalkSceneryObject(BglFileContext& file, ByteView band, int64_t bandFileOffset, int64_t start,
                       int64_t end);

// One walk: from start until a stop rule applies or the position leaves start..end.
void WalkSceneryCode(BglFileContext& file, ByteView band, int64_t bandFileOffset, int64_t start,
                     int64_t end, const LocalFrame& frame, int32_t depth, ObjectWalkBudget& budget);

}  // namespace vp
