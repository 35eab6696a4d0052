// SPDX-License-Identifier: GPL-3.0-or-later
// Small geometry shared by every map drawing and search: view rectangles of a surface, point
// and box tests, clipping of polygons to a rectangle, pixel and millimetre conversions, the
// grid step and text printed only inside a rectangle.
#pragma once

#include <cmath>
#include <vector>

#include "core/geo/surface_geometry.h"
#include "core/records/scenery_records.h"
#include "platform/canvas.h"

namespace vp {

struct MapView;

inline ViewRect MakeRect(float a, float b, float c, float d) {
    return ViewRect{a, b, c, d};
}

// Normalised rectangle of the surface's current scale.
ViewRect GetMapViewRect(const Canvas& surface);
// Normalised rectangle around the view with margins: centred on the view, four view widths
// and heights across, and at least 5000 m from the centre each way.
ViewRect GetExtendedViewRect(const Canvas& surface);

// The whole bounding box of the line lies inside the rectangle (edges included).
bool LineBoxInsideRect(const PolylineHeader& line, const ViewRect& rect);

struct ClipVertex {
    float T = 0;
    bool Inside = false;
    int32_t ClampX = 0;
    int32_t ClampY = 0;
    float X = 0, Y = 0;
};

// Crossings of the edge a->b with the rectangle's four border lines, written to crossings[1..];
// returns how many (0..4). crossings must have at least 5 elements.
int ClipEdgeToRect(const PolylinePoint& a, const PolylinePoint& b, const ViewRect& rect,
                   ClipVertex* crossings);

// Output of polygon clipping: element 0 is the start marker, vertices 1..Count.
struct ClipOutput {
    std::vector<ClipVertex> V = std::vector<ClipVertex>(1001);
    int32_t Count = 0;
    // Starts a polygon: marker at (1000, 1000), and the first point when it is inside.
    void Start(const PolylinePoint& first, const ViewRect& insideRect);
};

// Clips the edge points[from] -> points[to] and appends the result to out.
void ClipPolygonToRect(const PolylinePoint* points, int32_t from, int32_t to, ClipOutput& out,
                       const ViewRect& clipRect, const ViewRect& insideRect);

// Length of the rectangle's diagonal in twips on the surface.
float RectDiagonalOnScreen(const Canvas& surface, const ViewRect& rect);

struct GridStep {
    float Step = 1;
    int32_t LabelWidth = 5;
};
GridStep ChooseGridStep(float span);

// Box (minimum latitude, maximum latitude, minimum longitude, maximum longitude) overlaps the
// band; touching edges count.
bool ShapeIntersectsView(float minLat, float maxLat, float minLon, float maxLon, float north,
                         float south, float east, float west);

}  // namespace vp
