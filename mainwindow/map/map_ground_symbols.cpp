// SPDX-License-Identifier: GPL-3.0-or-later
// Centre cross, exclusion rectangles, airports, buildings and ground surfaces.
#include <cmath>
#include <string>

#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {

// Draws the ground layer of the map: the centre cross, exclusion areas, airports, buildings and
// scenery surfaces. The painters work in degrees on ctx.surface, and filled shapes are converted
// to device points first. Apart from the centre cross, each painter returns early when its switch
// or the zoom level rules it out. Flat and elevated surfaces share one loop and one point buffer
// in ctx.buffers, whose contents last only until the next polygon. Only DrawExclusionAreas puts
// back the pen colour it found, so other painters must set their own.
const char* const kNameSeparator = " - ";
const char* const kAirportsCaption = " Airports";

// The surface's points as a closed device polygon in the shared buffer; false when the
// surface's point range does not lie in the point table.
bool SurfacePolygon(MapDrawContext& ctx, const SurfaceRecord& sr, const PixelScale& ps, int& n) {
    const auto& pts = ctx.scenery.SurfacePointTable;
    n = sr.PointCount;
    // The point table counts from 1, so a surface with FirstPoint 10 and 4 points needs entries 10
    // to 13. The test comes before the buffer is touched, and a record that fails it is skipped by
    // the caller.
    if (n <= 0 || sr.FirstPoint < 1 || sr.FirstPoint + n - 1 > pts.UpperBound()) return false;
    auto& buf = ctx.buffers.PolygonPoints;
    MapBuffers::Ensure(buf, static_cast<size_t>(n));  // n points and the first one again
    for (int k = 0; k < n; ++k) {
        const SurfacePoint& p = pts[sr.FirstPoint + k];
        buf[k] = ps.ToDevice(p.Lon, p.Lat);
    }
    // The caller counts this closing point too and draws n + 1 points.
    buf[n] = buf[0];
    return true;
}

// Draws one of the two kinds of surface per call, in table order, so a later record covers an
// earlier one where they overlap.
void DrawSurfaces(MapDrawContext& ctx, bool elevated) {
    Canvas& s = ctx.surface;
    const PixelScale ps = GetPixelScale(s);
    const float north = static_cast<float>(s.ScaleTop());
    // Latitude grows upwards, so ScaleHeight is negative here and adding it to the top gives the
    // southern edge.
    const float south = static_cast<float>(s.ScaleTop() + s.ScaleHeight());
    const float east = static_cast<float>(s.ScaleLeft() + s.ScaleWidth());
    const float west = static_cast<float>(s.ScaleLeft());
    const auto& surfaces = ctx.scenery.SurfaceTable;
    s.SetFillStyle(FillStyle::Solid);
    for (int32_t i = 1; i <= surfaces.UpperBound(); ++i) {
        const SurfaceRecord& sr = surfaces[i];
        // An altitude of exactly 0.1 still counts as flat. The same test serves both passes, so a
        // record belongs to one of them and is not drawn twice.
        const bool high = sr.Altitude > 0.1f;
        if (high != elevated) continue;
        if (elevated && sr.PointCount <= 1) continue;
        // The cheap box test runs before the outline is converted, which spares the point work for
        // surfaces out of view.
        if (!BoxIntersectsView(sr, north, south, east, west)) continue;
        int n = 0;
        if (!SurfacePolygon(ctx, sr, ps, n)) continue;
        // Only the low byte of the colour decides, and only in the flat pass: 0x010E has the low
        // byte 14 and takes the river colour.
        if (!elevated && (sr.Color & 0xFF) == 14) {
            s.SetForeColor(ctx.style.Colors.RiverColor);
            s.SetFillColor(ctx.style.Colors.RiverColor);
        } else {
            s.SetForeColor(0);
            s.SetFillColor(elevated ? ctx.style.Colors.ElevatedSurfaceColor
                                    : ctx.style.Colors.FlatSurfaceColor);
        }
        s.Polygon(ctx.buffers.PolygonPoints.data(), n + 1);
    }
    s.SetFillStyle(FillStyle::Transparent);
}

}  // namespace

// Both arms reach 1 mm from the centre. The vertical one is scaled by the cosine of the latitude,
// because a degree of longitude is shorter than a degree of latitude: at 60 degrees the factor is
// 0.5, and without it the upright arm would look twice as long.
void DrawCentreCross(MapDrawContext& ctx) {
    Canvas& s = ctx.surface;
    s.SetForeColor(0);
    s.SetDrawWidth(2);
    const double a = ctx.Mm(1);
    const double x = ctx.view.MapCentreLon, y = ctx.view.MapCentreLat;
    const double c = ctx.CosLat();
    s.Line(x - a, y, x + a, y);
    s.Line(x, y - a * c, x, y + a * c);
    s.SetDrawWidth(1);
}

void DrawExclusionAreas(MapDrawContext& ctx) {
    if (!ctx.style.ExclusionEditorOpen) return;
    Canvas& s = ctx.surface;
    const ViewRect ext = GetExtendedViewRect(s);
    const Colour fore = s.ForeColor();
    const int width = s.DrawWidth();
    s.SetDrawWidth(TwipsToPixels(s, 48));
    const auto& ex = ctx.scenery.ExclusionTable;
    for (int32_t i = 1; i <= ex.UpperBound(); ++i) {
        const ViewRect& r = ex[i].Rect;
        // Both stored corners must lie in the extended rectangle, so an area that reaches beyond
        // it is left out whole.
        if (!PointInRect(r.X1, r.Y1, ext) || !PointInRect(r.X2, r.Y2, ext)) continue;
        s.SetForeColor(i == ctx.style.SelectedExclusion ? ctx.style.Fixed.SelectedExclusionColor
                                                        : ctx.style.Fixed.ExclusionColor);
        s.Box(r.X1, r.Y1, r.X2, r.Y2);
    }
    s.SetForeColor(fore);
    s.SetDrawWidth(width);
}

// Half the side of an airport square: squares are 1 mm wide at level 0 and 2 mm wide otherwise.
float AirportSquareHalf(const MapDrawContext& ctx) {
    return ctx.Mm(ctx.level == 0 ? 0.5f : 1.0f);
}

// The level selects the form: squares at 0 and 1, a label per airport at 2 and 3, and above that a
// single caption for the airports in view.
void DrawAirportLabels(MapDrawContext& ctx, const Table1<AirportRecord>& airports, int percent) {
    if (!ctx.style.Menu.Airports) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Fixed.AirportColor);
    const bool icao = ctx.style.ShowAptNamesType != 0;
    const PixelScale ps = GetPixelScale(s);
    const float cosLat = ctx.CosLat();
    if (ctx.level <= 1) {
        const float half = AirportSquareHalf(ctx);
        SquareBatch& squares = ctx.buffers.Squares;
        // The half height is reduced by the cosine of the latitude so that the symbol looks square
        // on the map.
        squares.Start(s, ps, half, half * cosLat);
        for (int32_t i = 1; i <= airports.UpperBound(); ++i) {
            const AirportRecord& a = airports[i];
            if (PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), ctx.viewRect))
                squares.Add(a.Lon, a.Lat);
        }
        squares.Draw(s);
    } else if (ctx.level <= 3) {
        for (int32_t i = 1; i <= airports.UpperBound(); ++i) {
            const AirportRecord& a = airports[i];
            if (!PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), ctx.viewRect))
                continue;
            // Labels are centred on the airport's box and start at its northern edge, while the
            // visibility test above uses the airport's own position.
            const double mid = (static_cast<double>(a.Box.East) + a.Box.West) / 2;
            if (icao) {
                PrintTextClipped(s, mid - s.TextWidth(a.Icao) / 2, a.Box.North, a.Icao,
                                 ctx.viewRect);
                continue;
            }
            const double x = mid - s.TextWidth(a.Name) / 2;
            const auto p = a.Name.find(kNameSeparator);
            // A name that begins with the separator stays on one line, since its first part would
            // be empty.
            if (p == std::string::npos || p == 0) {
                PrintTextClipped(s, x, a.Box.North, a.Name, ctx.viewRect);
                continue;
            }
            const std::string first = a.Name.substr(0, p);
            // The separator is three characters long: in "Alpha - Beta" it is found at 5 and the
            // second line starts at 8. A name that ends with the separator gives an empty second
            // part, which is not printed.
            const std::string second = a.Name.substr(p + 3);
            PrintTextClipped(s, x, a.Box.North, first, ctx.viewRect);
            if (!second.empty())
                PrintTextClipped(s, x, a.Box.North + s.TextHeight(first), second, ctx.viewRect);
        }
    } else {
        // The variable only keeps the last match, so it names the right airport just when count is
        // 1.
        int32_t count = 0, only = 0;
        for (int32_t i = 1; i <= airports.UpperBound(); ++i) {
            const AirportRecord& a = airports[i];
            if (PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), ctx.viewRect)) {
                ++count;
                only = i;
            }
        }
        if (count > 0) {
            s.SetFontBold(true);
            std::string text;
            if (count == 1)
                text = icao ? " " + airports[only].Icao : airports[only].Name;
            else
                text = " " + std::to_string(count) + kAirportsCaption;
            double x, y;
            if (ctx.frame) {
                x = ctx.frame->Left + s.TextWidth("A") / 2;
                y = ctx.frame->Top + 1.5 * s.TextHeight("A");
            } else {
                x = s.ScaleLeft();
                y = s.ScaleTop() + s.TextHeight("A");
            }
            PrintTextClipped(s, x, y, text, ctx.viewRect);
            s.SetFontBold(false);
        }
    }
    ctx.Step(percent);
}

// Builds each outline by walking from corner to corner along the two footprint edge vectors, u and
// w, around the building's position.
void DrawBuildings(MapDrawContext& ctx) {
    if (ctx.style.Views.ScenBuildings < 1 || ctx.level != 4) return;
    Canvas& s = ctx.surface;
    const PixelScale ps = GetPixelScale(s);
    s.SetForeColor(0);
    s.SetFillColor(MakeColour(0, 0, 255));
    s.SetFillStyle(FillStyle::Solid);
    // In a regular octagon of width 1 each side is 1/f long and each cut corner takes 1/fr2. For a
    // width of 100 that is 29.3 + 41.4 + 29.3.
    const double f = 1 + std::sqrt(2.0);
    const double fr2 = f * std::sqrt(2.0);
    const auto& bs = ctx.scenery.BuildingTable;
    for (int32_t i = 1; i <= bs.UpperBound(); ++i) {
        const BuildingRecord& b = bs[i];
        // The test uses the extended rectangle, so a building whose position lies just outside the
        // view still shows the part that reaches in.
        if (!PointInRect(b.Lon, b.Lat, ctx.extRect)) continue;
        const double u1 = b.Footprint[0], u2 = b.Footprint[1];
        const double w1 = b.Footprint[2], w2 = b.Footprint[3];
        DevicePoint pts[8];
        int n;
        double x, y;
        auto put = [&](int k) { pts[k] = ps.ToDevice(x, y); };
        // With u = (4, 0) and w = (0, 2) the corners lie at (2, 1), (2, -1), (-2, -1) and (-2, 1)
        // from the centre. Any corner count other than 4 is drawn as an octagon.
        if (b.Corners == 4) {
            x = b.Lon + (u1 + w1) / 2;
            y = b.Lat + (u2 + w2) / 2;
            put(0);
            x -= w1, y -= w2, put(1);
            x -= u1, y -= u2, put(2);
            x += w1, y += w2, put(3);
            n = 4;
        } else {
            // Octagon inscribed in the footprint: each side keeps a middle piece of 1/f.
            x = b.Lon + (w1 + u1 / f) / 2;
            y = b.Lat + (w2 + u2 / f) / 2;
            put(0);
            // The steps alternate between a cut corner and a straight side. With u = (100, 0) and
            // w = (0, 100) the walk starts at (20.7, 50), goes to (50, 20.7), then to (50, -20.7),
            // and so on round to (-20.7, 50).
            x += (u1 - w1) / fr2, y += (u2 - w2) / fr2, put(1);
            x -= w1 / f, y -= w2 / f, put(2);
            x -= (u1 + w1) / fr2, y -= (u2 + w2) / fr2, put(3);
            x -= u1 / f, y -= u2 / f, put(4);
            x += (w1 - u1) / fr2, y += (w2 - u2) / fr2, put(5);
            x += w1 / f, y += w2 / f, put(6);
            x += (u1 + w1) / fr2, y += (u2 + w2) / fr2, put(7);
            n = 8;
        }
        s.Polygon(pts, n);
    }
    s.SetFillStyle(FillStyle::Transparent);
}

void DrawFlatSurfaces(MapDrawContext& ctx) {
    if (ctx.style.Views.ScenFlatSurfaces < 1 || ctx.level != 4) return;
    DrawSurfaces(ctx, false);
}

void DrawElevatedSurfaces(MapDrawContext& ctx) {
    if (ctx.style.Views.ScenElevSurfaces < 1 || ctx.level != 4) return;
    DrawSurfaces(ctx, true);
}

}  // namespace vp
