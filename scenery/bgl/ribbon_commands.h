// SPDX-License-Identifier: GPL-3.0-or-later
// Taxiways, roads and rivers drawn as ribbons by the scenery code: a start command with a
// centre point and a width, continue commands with the next centre points. Each ribbon
// becomes one closed outline (right-hand side forward, left-hand side back).
#pragma once

#include <cstdint>

#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

// Starts a ribbon (start true) or adds one segment to the walk's ribbon of that kind. A
// continue in a walk that has started no ribbon of the kind adds nothing.
void AddRibbonSegment(SceneryWalk& walk, RibbonKind kind, int32_t x, int32_t y, bool start,
                      int32_t width);

// Closes the ribbon of each kind that is still being built (its left-hand side is appended),
// so the last ribbon of a file is a closed outline too. The reader calls it after each file.
void CloseOpenRibbons(ScanState& scan);

// Walker handler of 6E, 6F, 69, 6A, 78, 6B, 6C, 79 and A8.
void HandleRibbonCommand(const SceneryCommand& command, SceneryWalk& walk);

}  // namespace vp
