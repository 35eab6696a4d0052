// SPDX-License-Identifier: GPL-3.0-or-later
// Questions asked of a chart's legs and segments without changing it.
#pragma once

#include <cstdint>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "core/charts/design_state.h"

namespace vp {

// First position 1..n of the leg whose segment ends at fix; -1 when none.
int32_t FindFixInLeg(const Chart& chart, int32_t leg, int32_t fix);
// Position in leg A of the fix where leg B's segment at positionB starts; -1 when leg A has no
// such fix, 0 when legA is below 1.
int32_t FindJoinPosition(const Chart& chart, int32_t legA, int32_t legB, int32_t positionB);
int32_t CountLegsOfType(const Chart& chart, int32_t legType);
// Waypoint index of the leg's last fix: the last segment's ToFix, or its FromFix when it has
// none; 0 for a leg without segments.
int32_t LastFixOfLeg(const Chart& chart, int32_t leg);

// Flown length of a segment in metres.
float SegmentLength(const Chart& chart, int32_t segment, const ChartEnv& env);
// Rhumb course (true) from fix A to fix B.
float BearingBetweenFixes(const ChartWaypoint& fixA, const ChartWaypoint& fixB);
// |height / tan(angle)|; kNoSlopeDistance for a flat slope (no position).
float GlidePathDistance(float height, float angleRad);
// A final-approach segment that holds the chart's approach ILS in a locked slot.
bool SegmentOnGlideSlope(const Chart& chart, int32_t leg, int32_t segment);
// The from-fix of the row's segment and the to-fix of the next row's segment into the fix
// edit state (longitude and latitude 500 for a missing fix).
void RowEndpoints(FixEditState& state, const Chart& chart, const GridRowList& gridRowIndex,
                  int32_t row);

}  // namespace vp
