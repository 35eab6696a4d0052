// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed legs of an approach chart built for one runway end: the missed approach, the final
// approach on the glide path past the markers to the touchdown point, and initial-approach
// legs joining the final approach at its FAF.
#pragma once

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"

namespace vp {

// Missed approach (leg 1) then final approach (leg 2). markers: the markers on the approach
// course, farthest first, used from index 1.
void BuildRunwayLegs(Chart& chart, const Table1<MarkerRecord>& markers, const ChartEnv& env);
void BuildMissedApproachLeg(Chart& chart, const ChartEnv& env);
void BuildFinalApproachLeg(Chart& chart, const Table1<MarkerRecord>& markers, const ChartEnv& env);
// Appends "IA" n joining leg 2 at its FAF; returns the new leg.
int32_t AddInitialApproachLeg(Chart& chart, const ChartEnv& env);

// The glide path's angle (radians): the approach ILS's glide slope, else 3 degrees (also for a
// glide slope of 0).
float ApproachGlideAngle(const Chart& chart);
// Distance of the FAF from the touchdown point: on the glide path, else 5 NM when the FAF
// altitude is not above the runway.
float FafDistance(float fafAltitude, float elevation, float angle);

}  // namespace vp
