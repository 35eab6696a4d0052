// SPDX-License-Identifier: GPL-3.0-or-later
// Shape layers: countries, rivers, lakes, airways, scenery roads, rivers and taxiways.
#include <cstdlib>

#include "mainwindow/map/map_painters.h"

namespace vp {

// Draws lines and areas kept as headers, each with a bounding box and a range of indices into a
// point table. DrawShapeLayer drops shapes outside the view, then either clips a shape or thins
// its points by the rank found here, and sends the pixels to the surface. The rank falls from 4 at
// zoom 5 or less to 1 above 50, so more points survive as the zoom factor rises. DrawGroundSurface
// draws one surface in XOR mode. Both reuse buffers of the context, which must be grown before
// they are filled.
int ShapePointRank(double zoomFactor) {
    if (zoomFactor <= 5) return 4;
    if (zoomFactor <= 15) return 3;
    if (zoomFactor <= 50) return 2;
    return 1;
}

void DrawShapeLayer(MapDrawContext& ctx, Colour lineColour, Colour fillColour,
                    const Table1<PolylineHeader>& headers, const Table1<PolylinePoint>& points,
                    bool fill, int widthTwips, bool visible) {
    if (!visible) return;
    Canvas& s = ctx.surface;
    const PixelScale ps = GetPixelScale(s);
    const float north = static_cast<float>(s.ScaleTop());
    const float south = static_cast<float>(s.ScaleTop() + s.ScaleHeight());
    const float east = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
    const float west = static_cast<float>(s.ScaleLeft());
    ViewRect viewBox = MakeRect(west, south, east, north);
    // A view starting exactly half a degree inside the world's west bound is clipped at the bound
    // itself: with a bound of -180, -179.5 becomes -180.
    if (viewBox.X1 == static_cast<float>(ctx.view.WorldBounds.West + 0.5))
        viewBox.X1 = static_cast<float>(ctx.view.WorldBounds.West);
    const int rank = ShapePointRank(ctx.view.ZoomFactor);
    const bool clipping = ctx.view.ZoomFactor >= 30;

    s.SetDrawWidth(TwipsToPixels(s, widthTwips));
    s.SetForeColor(lineColour);
    if (fill) {
        // Without colour fill on paper or in the preview, areas turn white rather than unfilled,
        // so they still cover what lies under them.
        Colour fc = fillColour;
        if ((s.IsPrinter() || ctx.style.PrintPreviewShown) && !ctx.style.PrintColourFill)
            fc = MakeColour(255, 255, 255);
        s.SetFillStyle(FillStyle::Solid);
        s.SetFillColor(fc);
    }

    auto& buf = ctx.buffers.ShapePoints;
    ClipOutput& clip = ctx.buffers.Clip;
    // Lines of the layer go to the surface together, in one pen; filled shapes one by one, as
    // each fill covers the outlines before it.
    auto& linePoints = ctx.buffers.LinePoints;
    auto& lineCounts = ctx.buffers.LineCounts;
    // The buffers outlive the call, so the lines of the layer before must be dropped.
    linePoints.clear();
    lineCounts.clear();
    const int32_t lastPoint = points.UpperBound();
    for (int32_t i = 1; i <= headers.UpperBound(); ++i) {
        const PolylineHeader& h = headers[i];
        if (!ShapeIntersectsView(h.MinLat, h.MaxLat, h.MinLon, h.MaxLon, north, south, east, west))
            continue;
        const int32_t first = h.FirstPoint;
        // Indices come from files: a line reaching outside its point table is not drawn.
        if (h.LastPoint < first || first < 1 || h.LastPoint > lastPoint) continue;
        const int32_t n = h.LastPoint - first;
        // buf is filled from index 1. Points 10 to 14 give n = 4 and use indices 1 to 5, so n + 1
        // is the highest index needed.
        MapBuffers::Ensure(buf, static_cast<size_t>(n) + 1);
        int32_t count = 0;
        // A shape wholly inside the box needs no clipping and is thinned at high zoom too. Clipped
        // shapes use their points of every level.
        if (clipping && !LineBoxInsideRect(h, viewBox)) {
            clip.Start(points[first], ctx.viewRect);
            for (int32_t t = 1; t <= n; ++t)
                ClipPolygonToRect(points.data(), first + t - 1, first + t, clip, viewBox,
                                  ctx.viewRect);
            // Only an area has an edge from its last point back to the first; a line must stay
            // open.
            if (fill)
                ClipPolygonToRect(points.data(), first + n, first, clip, viewBox, ctx.viewRect);
            // Clipping can change the number of points, so the room made above may not be enough.
            MapBuffers::Ensure(buf, static_cast<size_t>(clip.Count));
            for (int32_t k = 1; k <= clip.Count; ++k)
                buf[k] = ps.ToDevice(clip.V[k].X, clip.V[k].Y);
            count = clip.Count;
        } else {
            int32_t kept = 0;
            for (int32_t j = first; j <= first + n; ++j) {
                const PolylinePoint& p = points[j];
                // At zoom 10 the rank is 3, so points of level 1 and 2 are left out.
                if (p.Level < rank) continue;
                ++kept;
                // Points on the pixel of the one before add nothing to the figure (long
                // recorded routes have many per pixel).
                const DevicePoint d = ps.ToDevice(p.Lon, p.Lat);
                if (count > 0 && d.x == buf[count].x && d.y == buf[count].y) continue;
                buf[++count] = d;
            }
            // Several points within one pixel still mark that pixel; a single point left by
            // the thinning is no figure at all.
            if (count == 1 && kept >= 2) buf[++count] = buf[1];
        }
        if (count < 2) continue;
        if (fill) {
            s.Polygon(&buf[1], count);
        } else {
            linePoints.insert(linePoints.end(), buf.begin() + 1, buf.begin() + 1 + count);
            lineCounts.push_back(count);
        }
    }
    if (!lineCounts.empty())
        s.Polylines(linePoints.data(), lineCounts.data(), static_cast<int>(lineCounts.size()));
    // Runs for line layers too, so whatever is drawn next starts without a fill.
    s.SetFillStyle(FillStyle::Transparent);
    s.SetFillColor(0);
}

void DrawGroundSurface(MapDrawContext& ctx, int32_t index) {
    if (!ctx.style.Menu.Airports || ctx.level != 4) return;
    const auto& surfaces = ctx.scenery.SurfaceTable;
    const auto& points = ctx.scenery.SurfacePointTable;
    if (index < 1 || index > surfaces.UpperBound()) return;
    const SurfaceRecord& sr = surfaces[index];
    Canvas& s = ctx.surface;
    if (!PointInRect(sr.CentreLon, sr.CentreLat, GetExtendedViewRect(s))) return;
    // The count may be stored negative; only its size matters here.
    const int32_t n = std::abs(sr.PointCount);
    if (n < 1 || sr.FirstPoint < 1 || sr.FirstPoint + n - 1 > points.UpperBound()) return;
    const PixelScale ps = GetPixelScale(s);
    auto& buf = ctx.buffers.PolygonPoints;
    MapBuffers::Ensure(buf, static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        const SurfacePoint& p = points[sr.FirstPoint + k];
        buf[k] = ps.ToDevice(p.Lon, p.Lat);
    }
    // Repeating the first point closes the figure, which is why n + 1 points are drawn.
    buf[n] = buf[0];
    CanvasStateGuard guard(s);
    // In XOR mode a pen of 0 changes no pixel, so the outline adds nothing to the fill.
    s.SetForeColor(0);
    // XOR with this mix turns pixels of the taxi colour into exactly the handle colour; other
    // pixels change to something else.
    s.SetFillColor(ctx.style.Colors.TaxiColor ^ ctx.style.Fixed.FixHandleColor);
    s.SetFillStyle(FillStyle::Solid);
    s.SetDrawMode(DrawMode::XorPen);
    s.Polygon(buf.data(), n + 1);
}

}  // namespace vp
