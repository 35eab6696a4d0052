// SPDX-License-Identifier: GPL-3.0-or-later
// Markers, NDB, VOR and ILS symbols with their labels.
#include <cmath>

#include "core/records/navaid_kinds.h"
#include "core/text/number_format.h"
#include "core/text/text_formats.h"
#include "core/units/angle_units.h"
#include "mainwindow/map/map_labels.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {
// Paints navaids from record tables onto the context's surface; a painter whose switch is off
// returns before it touches the canvas. The context's detail level picks the form, from small
// squares up to ringed symbols, tick roses and ILS feathers with label boxes. The squares go
// through one batch kept in the context's buffers and shared by the painters, so each painter
// starts it with its own symbol size before use and draws it before returning. Painters that take
// a percentage pass it to Step once their drawing is done, and a switched-off one passes nothing.
constexpr double kFeatherMetres = 18518.52;           // 10 NM
constexpr double kFeatherNotchMetres = 17592.592594;  // 9.5 NM
constexpr float kFeatherHalfAngle = 2.5f;
constexpr double kMaxZoomForIlsLabel = 1500;

// The Frequency and Identifier menu switches decide what the text holds. It can come back empty,
// which DrawIls tests for. Only the NDB painter passes isNdb as true; VOR and ILS share the other
// form.
std::string NavaidLabel(const MapDrawContext& ctx, float freq, const std::string& ident,
                        bool isNdb) {
    return FormatNavaidLabel(freq, ident, isNdb, ctx.style.Menu.Frequency,
                             ctx.style.Menu.Identifier);
}
}  // namespace

// Needs level 3 or higher and has no simpler form below that. Tables are read from index 1 up to
// and including UpperBound, here and in the other painters.
void DrawMarkers(MapDrawContext& ctx, const Table1<MarkerRecord>& markers) {
    if (!ctx.style.Menu.Markers || ctx.level < 3) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Fixed.MarkerColor);
    const float r = ctx.Mm(2);
    for (int32_t i = 1; i <= markers.UpperBound(); ++i) {
        const MarkerRecord& m = markers[i];
        // Only kinds 4 to 6 are drawn; records of other kinds in the same table are passed over.
        if (m.Kind < 4 || m.Kind > 6) continue;
        if (!PointInRect(m.Lon, m.Lat, ctx.extRect)) continue;
        s.Circle(m.Lon, m.Lat, r);
        s.Circle(m.Lon, m.Lat, r / 2);
    }
}

void DrawNdbs(MapDrawContext& ctx, const Table1<NdbRecord>& ndbs, int percent) {
    if (!ctx.style.Menu.Ndb) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Fixed.NdbColor);
    const PixelScale ps = GetPixelScale(s);
    const DrawStyle before = s.GetDrawStyle();
    const float cosLat = ctx.CosLat();
    const float mm = ctx.Mm(1);
    SquareBatch& squares = ctx.buffers.Squares;
    // The vertical half side is scaled by cosLat because map units are degrees: without it the
    // square would look stretched in height away from the equator.
    if (ctx.level == 0) squares.Start(s, ps, 0.5f * mm, 0.5f * mm * cosLat);
    for (int32_t i = 1; i <= ndbs.UpperBound(); ++i) {
        const NdbRecord& n = ndbs[i];
        if (!PointInRect(n.Lon, n.Lat, ctx.viewRect)) continue;
        if (ctx.level == 0) {
            squares.Add(n.Lon, n.Lat);
        } else if (ctx.level == 1) {
            s.Circle(n.Lon, n.Lat, mm);
            DrawBoxedLabel(s, NavaidLabel(ctx, n.Frequency, n.Ident, true), -1, 1.3f * mm, mm,
                           n.Lon, n.Lat, ctx.viewRect);
        } else {
            s.SetDrawStyle(DrawStyle::Dot);
            s.Circle(n.Lon, n.Lat, 2.5f * mm);
            s.Circle(n.Lon, n.Lat, 1.875f * mm);
            s.Circle(n.Lon, n.Lat, 1.25f * mm);
            // The earlier style comes back before the label, so the label box is not drawn with
            // the dotted pen of the rings.
            s.SetDrawStyle(before);
            DrawTwoLineLabelBox(s, n.Name, NavaidLabel(ctx, n.Frequency, n.Ident, true), -1, 5 * mm,
                                1.5f * mm, n.Lon, n.Lat, ctx.viewRect);
        }
    }
    if (ctx.level == 0) squares.Draw(s);
    s.SetDrawStyle(before);
    ctx.Step(percent);
}

void DrawVors(MapDrawContext& ctx, const Table1<VorRecord>& vors, int percent) {
    if (!ctx.style.Menu.Vor) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Fixed.VorColor);
    const PixelScale ps = GetPixelScale(s);
    const float cosLat = ctx.CosLat();
    const float mm = ctx.Mm(1);
    const float R = 4 * mm;
    if (ctx.level >= 2) s.SetDrawWidth(TwipsToPixels(s, 15));
    SquareBatch& squares = ctx.buffers.Squares;
    if (ctx.level == 0) squares.Start(s, ps, 0.5f * mm, 0.5f * mm * cosLat);
    for (int32_t i = 1; i <= vors.UpperBound(); ++i) {
        const VorRecord& v = vors[i];
        if (!PointInRect(v.Lon, v.Lat, ctx.viewRect)) continue;
        if (ctx.level == 0) {
            squares.Add(v.Lon, v.Lat);
            continue;
        }
        if (ctx.level == 1) {
            s.Circle(v.Lon, v.Lat, mm);
            DrawBoxedLabel(s, NavaidLabel(ctx, v.Frequency, v.Ident, false), 1, 1.3f * mm, mm,
                           v.Lon, v.Lat, ctx.viewRect);
            continue;
        }
        // A station without bearing gets no rose, but can still get the DME ring at 0.6 R, which
        // is 2.4 mm with R at 4 mm.
        if (VorHasBearing(v)) {
            s.Circle(v.Lon, v.Lat, R);
            for (int n = 0; n < 360; n += 30) {
                // MagVar turns the whole rose, so the ticks follow the station's own variation and
                // not the map's grid.
                const double t = (n + v.MagVar - 90) * kDegToRadExact;
                // Ticks run from inner out to the circle: every 90 degrees 0.3 R long (1.2 mm),
                // the others 0.15 R (0.6 mm).
                const double inner = (n % 90 == 0 ? 0.7 : 0.85) * R;
                const double c = std::cos(t), sn = std::sin(t);
                s.Line(v.Lon + inner * c, v.Lat + inner * sn * cosLat, v.Lon + R * c,
                       v.Lat + R * sn * cosLat);
            }
        }
        if (VorHasDme(v)) s.Circle(v.Lon, v.Lat, 0.6f * R);
        if (v.Flags < 8) s.Circle(v.Lon, v.Lat, 0.1f * R);
        DrawTwoLineLabelBox(s, v.Name, NavaidLabel(ctx, v.Frequency, v.Ident, false), 1, 5 * mm,
                            1.5f * mm, v.Lon, v.Lat, ctx.viewRect);
    }
    if (ctx.level == 0) squares.Draw(s);
    ctx.Step(percent);
}

// The feather lies on the approach side, so it is laid out along the reverse of the course. Course
// 90 gives back 270, A at 272.5, B at 267.5 and M on 270 itself. M is half a mile nearer than the
// corners, which makes the notch in the tail.
IlsFeather ComputeIlsFeather(const IlsRecord& ils) {
    IlsFeather f;
    f.P = GeoPoint{ils.Lon, ils.Lat};
    const float back = Normalize360(ils.Course + 180);
    RhumbDestination(f.A, ils.Lon, ils.Lat, kFeatherMetres, back + kFeatherHalfAngle);
    RhumbDestination(f.B, ils.Lon, ils.Lat, kFeatherMetres, back - kFeatherHalfAngle);
    RhumbDestination(f.M, ils.Lon, ils.Lat, kFeatherNotchMetres, back);
    return f;
}

void DrawIls(MapDrawContext& ctx, const Table1<IlsRecord>& ilsList, bool shown, int percent) {
    if (!shown) return;
    Canvas& s = ctx.surface;
    const Colour colour = ctx.style.Fixed.IlsColor;
    s.SetForeColor(colour);
    const PixelScale ps = GetPixelScale(s);
    const float cosLat = ctx.CosLat();
    if (ctx.level <= 1) {
        const float half = ctx.Mm(0.25f);
        s.SetFillColor(colour);
        // Filled squares go one by one; only the first on a pixel is drawn.
        SquareBatch& squares = ctx.buffers.Squares;
        squares.Start(s, ps, half, half * cosLat);
        for (int32_t i = 1; i <= ilsList.UpperBound(); ++i) {
            const IlsRecord& il = ilsList[i];
            // The view test comes first, so a position outside the view never claims a pixel.
            if (PointInRect(il.Lon, il.Lat, ctx.viewRect) && squares.TakePixel(il.Lon, il.Lat))
                DrawSquareSymbol(s, il.Lon, il.Lat, ps, half, half * cosLat, true);
        }
        squares.Draw(s);
        ctx.Step(percent);
        return;
    }
    s.SetFillColor(colour);
    for (int32_t i = 1; i <= ilsList.UpperBound(); ++i) {
        const IlsRecord& il = ilsList[i];
        // Tested against extRect, not the view: a feather reaches 10 NM from its position and can
        // cross the view while that position lies outside.
        if (!PointInRect(il.Lon, il.Lat, ctx.extRect)) continue;
        const IlsFeather f = ComputeIlsFeather(il);
        const DevicePoint P = ps.ToDevice(f.P.Lon, f.P.Lat);
        const DevicePoint A = ps.ToDevice(f.A.Lon, f.A.Lat);
        const DevicePoint B = ps.ToDevice(f.B.Lon, f.B.Lat);
        const DevicePoint M = ps.ToDevice(f.M.Lon, f.M.Lat);
        // The half on B's side is hatched and the half on A's side is outline only; both share the
        // centre line from P to M.
        const DevicePoint hatched[4] = {P, B, M, P};
        s.SetFillStyle(FillStyle::UpwardDiagonal);
        s.Polygon(hatched, 4);
        const DevicePoint open[3] = {P, A, M};
        s.SetFillStyle(FillStyle::Transparent);
        s.Polygon(open, 3);
        // The label sits at the notch, 9.5 NM from the tested position, so M needs its own check
        // against the view.
        if (ctx.view.ZoomFactor < kMaxZoomForIlsLabel &&
            PointInRect(f.M.Lon, f.M.Lat, ctx.viewRect)) {
            const std::string label = NavaidLabel(ctx, il.Frequency, il.Ident, false);
            // Without label text the course is left out too; the feather is already drawn by then.
            if (label.empty()) continue;
            // The hook is optional; without it the variation counts as 0 and the stored course is
            // shown.
            const float var = ctx.hooks.MagVarAt ? ctx.hooks.MagVarAt(il.Lon, il.Lat) : 0.0f;
            // Course plus variation can leave 0..360 (365 would be shown otherwise).
            const float magnetic = Normalize360(il.Course + var);
            int whole = RoundHalfEven(magnetic);
            // Rounding can bring back 360 after the normalizing: 359.6 rounds to 360 and is shown
            // as 0.
            if (whole >= 360) whole -= 360;
            const std::string body = FormatWhole(whole, 3) + kDegreeSign + " " + label;
            double y = f.M.Lat;
            DrawIlsLabelBox(s, f.M.Lon, y, Normalize360(il.Course + 180), IlsKindText(il), body,
                            ctx.viewRect, cosLat);
        }
    }
    ctx.Step(percent);
}

}  // namespace vp
