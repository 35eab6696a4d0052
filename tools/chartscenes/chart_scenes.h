// SPDX-License-Identifier: GPL-3.0-or-later
// Charts for drawing tests and benchmarks, laid over the small test world around 10 E 46 N:
// an approach with a DME arc, an intercept, a fly-over turn, a holding and a procedure turn; a
// SID with a runway leg and a transition; a STAR with a transition into its main leg; and an
// en-route chart with a route leg of any number of airway segments.
#pragma once

#include <cstdint>
#include <string>

#include "core/charts/chart_record.h"

namespace vp {

// Appends to a chart's pools; each returns the new index.
int32_t AddSceneFix(Chart& chart, const std::string& ident, float lon, float lat);
int32_t AddSceneNavaid(Chart& chart, const std::string& ident, float lon, float lat,
                       float rangeMetres);
int32_t AddSceneLeg(Chart& chart, int32_t legType, const std::string& name, int32_t colour);
// A segment of the given type from fix to fix at the end of the leg.
int32_t AddSceneSegment(Chart& chart, int32_t leg, int32_t segmentType, int32_t fromFix,
                        int32_t toFix);

// The VOR "VTR" at 10 E 46 N (navaid 1) and the runway threshold "RW09" 3 NM east of it.
void BuildApproachScene(Chart& chart);
void BuildSidScene(Chart& chart);
void BuildStarScene(Chart& chart);
// Departure-airport leg, a route leg of routeSegments segments on airway "UL12" from 5 E 44 N
// to 15 E 49 N, destination-airport leg.
void BuildEnRouteScene(Chart& chart, int32_t routeSegments = 40);

}  // namespace vp
