// SPDX-License-Identifier: GPL-3.0-or-later
// The legs the plan's map draws held against the legs the plan's rows fly: every straight line
// a drawing put on a recording canvas, each row's leg from the row before, and the segments of a
// plan-chart section the rows leave out (the missed approach is drawn but makes no rows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_env.h"
#include "core/charts/chart_record.h"
#include "flightplan/plan_rows.h"
#include "platform/recording_canvas.h"

namespace vp::planfix {

struct MapLeg {
    double FromLon = 0, FromLat = 0, ToLon = 0, ToLat = 0;
};

// Every line drawn on the canvas between two fixes of the chart, from its first point to its
// second (not the lines of holdings and procedure turns, which end away from the fixes).
std::vector<MapLeg> DrawnLegs(const RecordingCanvas& canvas, const Chart& chart);
// The legs of the plan chart drawn as the plan's map draws it, in a north-up view over all of
// it.
std::vector<MapLeg> DrawnPlanChart(const Chart& chart, const ChartEnv& env);
// Row i - 1 to row i, for every row after the take-off row.
std::vector<MapLeg> RowLegs(const PlanWaypointList& rows);
// The segments of one section of the plan chart, from-fix to to-fix.
std::vector<MapLeg> SectionLegs(const Chart& chart, int32_t section);

// What the drawing and the rows do not share, as lines of text (empty when they agree): the
// rows' legs no drawn line joins (either way round), and the drawn lines that are neither a
// row's leg nor one of also. Ends within 1e-6 degrees are the same point.
std::string LegsApart(const std::vector<MapLeg>& drawn, const std::vector<MapLeg>& rows,
                      const std::vector<MapLeg>& also = {});

}  // namespace vp::planfix
