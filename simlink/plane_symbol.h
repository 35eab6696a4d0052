// SPDX-License-Identifier: GPL-3.0-or-later
// The aircraft symbol: a small outline (fuselage, wings, tailplanes) turned to the heading and
// drawn in XOR mode, so that drawing the same points again removes it.
#pragma once

#include "core/records/scenery_tables.h"
#include "mainwindow/map/map_context.h"

namespace vp {

inline constexpr int kPlaneSymbolPartCount = 5;
inline constexpr int kPlaneSymbolPointCount = 100;
inline constexpr float kPlaneSymbolMm = 6;  // 100 symbol units
inline constexpr int kPlaneSymbolWidthTwips = 15;

struct PlaneSymbol {
    Table1<PolylineHeader> Parts;    // 5 closed outlines with the whole-world box
    Table1<PolylinePoint> Template;  // Lat = forward, Lon = right, in symbol units
    Table1<PolylinePoint> Points;    // the template as last drawn, to erase it again
};

// Fills the three lists; the left side is the right side mirrored.
void BuildPlaneSymbol(PlaneSymbol& symbol);

// Erases the last drawn outline and/or draws it at (lon, lat) turned to heading (degrees true).
void DrawPlaneSymbol(MapDrawContext& ctx, PlaneSymbol& symbol, float lon, float lat, float heading,
                     bool erase, bool draw);

}  // namespace vp
