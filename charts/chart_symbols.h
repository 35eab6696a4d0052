// SPDX-License-Identifier: GPL-3.0-or-later
// Chart drawing the map borrows for its own layers: the great-circle line (route line) and the
// reporting-point symbol of a fix with its identifier (intersections layer).
#pragma once

#include <cstdint>
#include <string>

#include "core/geo/surface_geometry.h"
#include "core/records/scenery_records.h"
#include "platform/canvas.h"

namespace vp {

// Great circle from (X1, Y1) to (X2, Y2), drawn eastwards in straight pieces of stepNm of arc;
// the last sample stays 40 NM before the end. A piece that crosses the east edge of the world
// is drawn to the edge and on from the west edge. markWidth above 0 marks every sample.
// West and east are the map's world bounds (-179.95 and 179.95, or 0.05 and 359.95 while the
// map is centred on the date line).
void DrawGreatCircle(Canvas& surface, const ViewRect& points, float stepNm, int markWidth,
                     double west, double east);

// What a fix symbol needs of the map: pixel scale, symbol size in horizontal and vertical map
// units, detail level, the Identifier switch and the visible rectangle.
struct FixSymbolView {
    PixelScale Scale;
    float SizeX = 0, SizeY = 0;
    int Level = 0;
    bool ShowIdents = true;
    ViewRect View{};
};

// Reporting-point symbol (0 always: filled triangle with a white dot; 1 on request: outlined
// triangle with a dot; 2 never: outlined triangle; 3: circle; others none) and the ident.
void DrawFixSymbol(Canvas& surface, float lat, float lon, const FixSymbolView& view,
                   int32_t reportingPoint, const std::string& ident, Colour colour);

// Identifier ending 3 gap units left of the fix, top at its latitude; nothing at level 0,
// without identifiers or without text.
void DrawFixIdent(Canvas& surface, float lon, float lat, const std::string& ident, float gapUnit,
                  const FixSymbolView& view);

}  // namespace vp
