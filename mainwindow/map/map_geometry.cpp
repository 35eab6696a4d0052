// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_geometry.h"

#include <cmath>
#include <utility>

#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

namespace {
// Holds the geometry of map drawing: view rectangles taken from a canvas scale, clipping of
// polygons to a rectangle, and small tests and choices of size. Clipping runs edge by edge:
// ClipOutput::Start sets up the vertex list, then ClipPolygonToRect is called for the edges in
// turn and appends to it, using ClipEdgeToRect to find the crossings. Each call compares its
// results with the last vertex kept, so the edges must come in order.
constexpr double kMinMarginMetres = 5000;
}  // namespace

ViewRect GetMapViewRect(const Canvas& s) {
    float x1 = static_cast<float>(s.ScaleLeft());
    float x2 = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
    float y1 = static_cast<float>(s.ScaleTop());
    float y2 = static_cast<float>(s.ScaleTop() + s.ScaleHeight());
    // A scale may run backwards, as when latitude grows upwards; PointInRect and the other tests
    // need the smaller value first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return MakeRect(x1, y1, x2, y2);
}

// Reaches twice the view's size from the centre to each side: a view 10 degrees wide around 0
// gives -20 to 20. Each reach is at least kMinMarginMetres, so a strongly zoomed view still has
// surroundings.
ViewRect GetExtendedViewRect(const Canvas& s) {
    const double L = s.ScaleLeft(), T = s.ScaleTop(), SW = s.ScaleWidth(), SH = s.ScaleHeight();
    const double cx = L + SW / 2, cy = T + SH / 2;
    // A degree of longitude shrinks with the cosine of the latitude, so the same minimum in metres
    // needs more degrees away from the equator.
    const double c = std::cos(cy * kDegToRadExact);
    double w = 2 * std::fabs(SW);
    if (w * kMetresPerDegreeRounded / c < kMinMarginMetres)
        w = kMinMarginMetres / c * kDegreesPerMetre;
    double h = 2 * std::fabs(SH);
    if (h * kMetresPerDegreeRounded < kMinMarginMetres) h = kMinMarginMetres * kDegreesPerMetre;
    return MakeRect(static_cast<float>(cx - w), static_cast<float>(cy - h),
                    static_cast<float>(cx + w), static_cast<float>(cy + h));
}

bool LineBoxInsideRect(const PolylineHeader& l, const ViewRect& r) {
    return l.MaxLon <= r.X2 && l.MaxLat <= r.Y2 && l.MinLon >= r.X1 && l.MinLat >= r.Y1;
}

// Fills crossings[1] to crossings[n], leaving element 0 alone, so the array needs five elements.
// The crossings are with the four side lines extended without end, ordered along the edge from a
// to b.
int ClipEdgeToRect(const PolylinePoint& a, const PolylinePoint& b, const ViewRect& rect,
                   ClipVertex* crossings) {
    const float dLon = b.Lon - a.Lon, dLat = b.Lat - a.Lat;
    // Positions on the edge run from 0 at a to 1 at b, so 2 stands for no crossing and also covers
    // an edge parallel to a side. From longitude 0 to 10, a side at 5 gives 0.5.
    float t[4] = {2, 2, 2, 2};
    if (dLon != 0) {
        t[0] = (rect.X1 - a.Lon) / dLon;
        t[1] = (rect.X2 - a.Lon) / dLon;
    }
    if (dLat != 0) {
        t[2] = (rect.Y1 - a.Lat) / dLat;
        t[3] = (rect.Y2 - a.Lat) / dLat;
    }
    for (float& v : t)
        if (v < 0) v = 2;
    // Selection sort of the four positions, values of 2 staying behind.
    for (int i = 0; i < 4; ++i) {
        int best = i;
        for (int j = i + 1; j < 4; ++j)
            if (t[j] < t[best]) best = j;
        if (t[best] < 2) std::swap(t[i], t[best]);
    }
    int n = 0;
    for (float pos : t) {
        if (pos > 1) continue;
        // A crossing beyond the rectangle is moved to its corner, which lets a filled polygon
        // follow the border round. With a rectangle from 0 to 10 both ways, a crossing at (-4, 0)
        // becomes (0, 0) with ClampX 1 and is not Inside.
        ClipVertex& v = crossings[++n];
        v.T = pos;
        v.X = a.Lon + pos * dLon;
        v.Y = a.Lat + pos * dLat;
        v.ClampX = 1;
        v.ClampY = 1;
        if (v.X < rect.X1)
            v.X = rect.X1;
        else if (v.X > rect.X2)
            v.X = rect.X2;
        else
            v.ClampX = 0;
        if (v.Y < rect.Y1)
            v.Y = rect.Y1;
        else if (v.Y > rect.Y2)
            v.Y = rect.Y2;
        else
            v.ClampY = 0;
        v.Inside = v.ClampX == 0 && v.ClampY == 0;
    }
    return n;
}

void ClipOutput::Start(const PolylinePoint& first, const ViewRect& insideRect) {
    // Element 0 is a sentinel outside all longitudes and latitudes, so the comparison with the
    // last vertex also works while Count is 0 and never matches there.
    V[0] = ClipVertex{0, false, 0, 0, 1000, 1000};
    Count = 0;
    if (PointInRect(first.Lon, first.Lat, insideRect)) {
        Count = 1;
        V[1] = ClipVertex{0, true, 0, 0, first.Lon, first.Lat};
    }
}

void ClipPolygonToRect(const PolylinePoint* points, int32_t from, int32_t to, ClipOutput& out,
                       const ViewRect& clipRect, const ViewRect& insideRect) {
    // The vertices below are stored by index, so room is made before any is written.
    if (static_cast<int64_t>(out.V.size()) - 1 < static_cast<int64_t>(out.Count) + 4)
        out.V.resize(static_cast<size_t>(out.Count) + 1001);
    const PolylinePoint& a = points[from];
    const PolylinePoint& b = points[to];
    const bool inTo = PointInRect(b.Lon, b.Lat, insideRect);
    const bool inFrom = PointInRect(a.Lon, a.Lat, insideRect);
    // An edge with both ends inside a rectangle cannot leave it, so the crossings are skipped.
    if (!(inTo && inFrom)) {
        ClipVertex cross[5];
        const int n = ClipEdgeToRect(a, b, clipRect, cross);
        for (int k = 1; k <= n; ++k) {
            const ClipVertex& v = cross[k];
            ClipVertex& last = out.V[out.Count];
            if (v.Inside || v.X != last.X || v.Y != last.Y) {
                out.V[++out.Count] = v;
            } else if ((last.ClampX + v.ClampX) % 2 == 0 && (last.ClampY + v.ClampY) % 2 == 0) {
                --out.Count;  // a corner reached and left again: both cancel
            } else {
                // Clamps of (1, 0) and (0, 1) add up to 1 and 1, both odd, so the corner stays as
                // one vertex carrying both. Two of (1, 0) add up to 2 and 0 and cancel instead.
                last.ClampX += v.ClampX;
                last.ClampY += v.ClampY;
            }
        }
    }
    if (inTo) out.V[++out.Count] = ClipVertex{0, true, 0, 0, b.Lon, b.Lat};
}

float RectDiagonalOnScreen(const Canvas& s, const ViewRect& r) {
    const double dx = (r.X2 - r.X1) * s.Width() / s.ScaleWidth();
    const double dy = (r.Y2 - r.Y1) * s.Height() / s.ScaleHeight();
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

GridStep ChooseGridStep(float span) {
    struct Row {
        float above;
        float step;
    };
    // The rows must run from large to small because the first match wins. The comparison is
    // strict: a span of 30 gets step 10, and 1/30 or less keeps 1/60.
    static const Row kSteps[] = {{30, 30},
                                 {10, 10},
                                 {5, 5},
                                 {2, 2},
                                 {1, 1},
                                 {0.5f, 0.5f},
                                 {1 / 6.f, 1 / 6.f},
                                 {1 / 12.f, 1 / 12.f},
                                 {1 / 30.f, 1 / 30.f}};
    float step = 1 / 60.f;
    for (const Row& r : kSteps) {
        if (span > r.above) {
            step = r.step;
            break;
        }
    }
    return GridStep{step, step < 1 ? 7 : 5};
}

bool ShapeIntersectsView(float minLat, float maxLat, float minLon, float maxLon, float north,
                         float south, float east, float west) {
    // Boxes that only touch count as intersecting. West must not exceed east, so a view over the
    // seam has to come in continuous longitudes.
    return !(maxLat < south || minLat > north || maxLon < west || minLon > east);
}

}  // namespace vp
