// SPDX-License-Identifier: GPL-3.0-or-later
// Labels and small symbols shared by the map and the chart drawing: navaid label texts and
// boxes, the ILS label box, square symbols, text rotated along a course, airway names along
// their segments and the intersection layer.
#pragma once

#include <string>

#include "core/geo/surface_figures.h"
#include "core/world/world_data.h"
#include "mainwindow/map/map_context.h"

namespace vp {

// Frequency and ident as the View menu's Frequency and Identifier switches ask.
std::string FormatNavaidLabel(float frequency, const std::string& ident, bool isNdb,
                              bool showFrequency, bool showIdent);

void DrawBoxedLabel(Canvas& s, std::string_view text, float direction, float xOffset, float margin,
                    double x, double y, const ViewRect& view);
void DrawTwoLineLabelBox(Canvas& s, std::string_view first, std::string_view second,
                         float direction, float xOffset, float margin, double x, double y,
                         const ViewRect& view);
// Rounded box 5 mm beside the point on the side away from the course; y is moved with it.
void DrawIlsLabelBox(Canvas& s, double x, double& y, float course, std::string_view title,
                     std::string_view body, const ViewRect& view, float cosLat);

void DrawSquareSymbol(Canvas& s, double x, double y, const PixelScale& ps, float halfWidth,
                      float halfHeight, bool filled);
bool BoxIntersectsView(const SurfaceRecord& r, float north, float south, float east, float west);
// Black frame of a scenery file's extent with its file name at the upper left corner.
void DrawCoverageBox(Canvas& s, const std::string& fileName, float south, float north, float west,
                     float east);

// Airway names along every segment leaving on-airway intersection i, drawn lonShift degrees
// east of the stored positions (360 for the part of a date-line view beyond 180).
void DrawAirwaySegmentLabels(MapDrawContext& ctx, int32_t i, int kindsMask, const PixelScale& ps,
                             float lonShift = 0);
void DrawAirwayIdentifiers(MapDrawContext& ctx, int kindsMask);
void DrawIntersections(MapDrawContext& ctx, const IntersectionSet& set, bool includeAtNavaids,
                       bool enabled);

// Fraction of the segment at which a label group sits: lower airways 3/7 (one-way 1/7), upper
// airways 4/7 (one-way 2/7).
float AirwayLabelFraction(int kind, bool allOneWay);

}  // namespace vp
