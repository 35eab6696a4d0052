// SPDX-License-Identifier: GPL-3.0-or-later
// The runway command of the scenery code (classic 42/44 and later AA): one runway and one
// placeholder airport covering it, into the scenery-code source pair.
#pragma once

#include <cstdint>

#include "core/records/scenery_tables.h"
#include "core/units/scenery_units.h"
#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

enum RunwayCommandLayout : int {
    kRunwayClassic = 0,  // 42, 44: fields from the opcode
    kRunwayLater = 4,    // AA: the record starts 3 bytes after the opcode
};

// Reads the runway whose command starts at 1-based position pos of the band; false (nothing
// added) when the fields of the layout do not lie within limit bytes from pos.
bool ReadRunwayCommand(ByteView band, int64_t pos, int64_t limit, Table1<AirportRecord>& airports,
                       Table1<RunwayRecord>& runways, int32_t areaId, int32_t fileIndex,
                       RunwayCommandLayout layout);

// Walker handlers of 42, 44 and AA.
void HandleRunwayCommand(const SceneryCommand& command, SceneryWalk& walk);

}  // namespace vp
