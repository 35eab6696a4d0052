// SPDX-License-Identifier: GPL-3.0-or-later
// Putting chart legs into the plan chart: a fresh plan chart of eight sections, copying
// positions, legs with what they continue into, transitions back to the leg they branch from,
// and the navaids they use.
#pragma once

#include <cstdint>

#include "core/charts/chart_record.h"
#include "flightplan/plan_generation_context.h"

namespace vp {

// Clears the plan chart, copies both airports, gives it sections 1..8 (empty), Kind 1, clears
// the work charts and the join patterns and draws one number and discards it.
void InitPlanChart(PlanGen& gen);

// Copies the source leg's positions first..last into the destination leg from position on
// (clamped to 1..n+1); position ends behind the last copied one. Fixes equal in position,
// display name and altitude are stored once; navaids are found or appended. Segments without
// a from-fix are skipped; a leg's opening row with a holding or procedure turn at its fix is
// kept aside in the pool, unlisted, for CarryFixFigures.
void CopyLegFixes(Chart& dest, int32_t destLeg, int32_t& position, const Chart& source,
                  int32_t sourceLeg, int32_t first, int32_t last);

// Copies a leg from startPosition and the legs it runs into, up to the segment ending at
// stopFix (0: to the end of the chain). A leg met a second time ends the walk.
void CopyLegToPlanChart(Chart& dest, int32_t destLeg, int32_t startPosition, const Chart& source,
                        int32_t sourceLeg, int32_t stopFix);

// Copies a transition (positions 1..position) and the legs it branches from, backwards, until
// a leg of stopTypeA or stopTypeB, which is returned with position set to where the copied
// chain leaves it. Without a previous leg the last copied leg is returned with position 2. A
// leg met a second time ends the walk there (returned as if it had no previous leg).
int32_t CopyTransitionToPlanChart(Chart& dest, int32_t destLeg, int32_t& position,
                                  const Chart& source, int32_t sourceLeg, int32_t stopTypeA,
                                  int32_t stopTypeB);

// Appends every source navaid the destination does not hold yet.
void MergeChartNavaids(const Chart& source, Chart& dest);

// Highest section k..1 with segments, lowest k..8; 0 when none.
int32_t PrevUsedLeg(const Chart& chart, int32_t k);
int32_t NextUsedLeg(const Chart& chart, int32_t k);

// Number of positions of a leg (0 for a missing leg).
int32_t LegLength(const Chart& chart, int32_t leg);
// Segment at a position, nullptr when there is none.
const ChartSegment* SegmentAtPosition(const Chart& chart, int32_t leg, int32_t position);
ChartSegment* SegmentAtPosition(Chart& chart, int32_t leg, int32_t position);

}  // namespace vp
