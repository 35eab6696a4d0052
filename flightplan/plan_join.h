// SPDX-License-Identifier: GPL-3.0-or-later
// Joining the sections of the plan chart: trimming fixes that would need a too sharp turn
// or lie too close to the next section, then a connecting segment where the ends differ.
#pragma once

#include <cstdint>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "flightplan/plan_generation_context.h"

namespace vp {

// Ends closer than this in latitude and in longitude are one position (about 300 m).
inline constexpr float kSamePositionDegrees = 0.0026995277f;
bool SamePosition(const ChartWaypoint& a, const ChartWaypoint& b);

// Whether fix X can end the section before the segment G (from-fix F, true inbound course c):
// not when X lies apart from F and under 5 NM from it, or at most 70 NM away with a turn of at
// least as many degrees as NM.
bool SuitableJoinFix(const Chart& chart, int32_t fixX, int32_t segmentG, const ChartEnv& env);

void TrimLegEndToJoin(Chart& chart, int32_t sectionA, int32_t sectionB, ChartSegment& pattern,
                      const ChartEnv& env);
void TrimLegStartToJoin(Chart& chart, int32_t sectionA, int32_t sectionB, ChartSegment& pattern,
                        const ChartEnv& env);

void JoinPlanChartLegs(PlanGen& gen);

}  // namespace vp
