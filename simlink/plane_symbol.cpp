// SPDX-License-Identifier: GPL-3.0-or-later
#include "simlink/plane_symbol.h"

#include <cmath>

#include "core/units/angle_units.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {

// (forward, right) of the points each part's builder writes before mirroring.
struct TemplatePoint {
    float Forward, Right;
};
// Nine points down the right edge from nose to tail fill points 1..9. The first and last have
// Right 0, so the mirrored half needs just the seven between them.
constexpr TemplatePoint kFuselageHalf[] = {{50, 0},   {47, 4},  {32, 9},  {28, 10}, {-4, 11},
                                           {-30, 10}, {-46, 8}, {-49, 3}, {-50, 0}};
constexpr TemplatePoint kRightWing[] = {{18, 10}, {-10, 50}, {-20, 50}, {-6, 11}};
constexpr TemplatePoint kRightTailplane[] = {{-30, 10}, {-41, 25}, {-50, 25}, {-46, 8}};

// Part k (1..5): its first and last template point.
constexpr int kPartFirst[] = {0, 1, 17, 21, 25, 29};
constexpr int kPartLast[] = {0, 16, 20, 24, 28, 32};

void Put(Table1<PolylinePoint>& t, int i, float forward, float right) {
    t[i].Level = 5;
    t[i].Lat = forward;
    t[i].Lon = right;
}

// Mirroring negates Right and keeps the point order, so a left part runs round the opposite way
// from its right twin.
void PutSide(Table1<PolylinePoint>& t, int first, const TemplatePoint (&side)[4], bool mirrored) {
    for (int k = 0; k < 4; ++k)
        Put(t, first + k, side[k].Forward, mirrored ? -side[k].Right : side[k].Right);
}

void DrawParts(MapDrawContext& ctx, const PlaneSymbol& symbol) {
    const FixedColors& c = ctx.style.Fixed;
    DrawShapeLayer(ctx, c.PlaneOutlineColor, c.PlaneFillColor, symbol.Parts, symbol.Points, true,
                   kPlaneSymbolWidthTwips, true);
}

}  // namespace

void BuildPlaneSymbol(PlaneSymbol& symbol) {
    symbol.Parts = Table1<PolylineHeader>();
    symbol.Parts.resize(kPlaneSymbolPartCount + 1);
    for (int k = 1; k <= kPlaneSymbolPartCount; ++k) {
        PolylineHeader& h = symbol.Parts[k];
        // The box still holds after DrawPlaneSymbol has moved the points, so it needs no update
        // there.
        h.MinLat = -90;
        h.MaxLat = 90;
        h.MinLon = -180;
        h.MaxLon = 360;
        h.FirstPoint = kPartFirst[k];
        h.LastPoint = kPartLast[k];
    }
    Table1<PolylinePoint>& t = symbol.Template;
    t = Table1<PolylinePoint>();
    t.resize(kPlaneSymbolPointCount + 1);
    // The five parts end at point 32; points 33..100 stay zero and no part refers to them.
    for (int i = 1; i <= kPlaneSymbolPointCount; ++i) Put(t, i, 0, 0);
    for (int k = 0; k < 9; ++k) Put(t, 1 + k, kFuselageHalf[k].Forward, kFuselageHalf[k].Right);
    // Points 10..16: 8 down to 2 mirrored.
    for (int i = 10; i <= 16; ++i) Put(t, i, t[18 - i].Lat, -t[18 - i].Lon);
    PutSide(t, 17, kRightWing, false);
    PutSide(t, 21, kRightWing, true);
    PutSide(t, 25, kRightTailplane, false);
    PutSide(t, 29, kRightTailplane, true);
    // Gives Points its full size before DrawPlaneSymbol writes to it. Until the first draw it
    // holds symbol units, not map positions, so an erase belongs after a draw.
    symbol.Points = t;
}

void DrawPlaneSymbol(MapDrawContext& ctx, PlaneSymbol& symbol, float lon, float lat, float heading,
                     bool erase, bool draw) {
    Canvas& s = ctx.surface;
    s.SetDrawMode(DrawMode::XorPen);
    // The old outline goes first, while Points still holds it; the loop below overwrites those
    // positions.
    if (erase) DrawParts(ctx, symbol);
    if (draw) {
        const double h = heading * kDegToRad;
        const double sn = std::sin(h), cs = std::cos(h);
        // One symbol unit in map scale: the nose at 50 lands 3 mm from the centre.
        const double a = MmToScaleUnits(s, kPlaneSymbolMm) / 100.0;
        // With MapCosLat 0.5 an eastward unit takes twice the degrees of a northward one.
        const double b = a / ctx.view.MapCosLat;
        for (int i = 1; i <= kPlaneSymbolPointCount; ++i) {
            const PolylinePoint& t = symbol.Template[i];
            PolylinePoint& p = symbol.Points[i];
            p.Level = t.Level;
            // Heading 90 gives cs 0 and sn 1: the nose (50, 0) moves 50 * b east, the right wing
            // tip (-10, 50) moves 50 * a south and 10 * b west.
            p.Lat = static_cast<float>(lat + a * (t.Lat * cs - t.Lon * sn));
            p.Lon = static_cast<float>(lon + b * (t.Lon * cs + t.Lat * sn));
        }
        DrawParts(ctx, symbol);
    }
    s.SetDrawMode(DrawMode::CopyPen);
}

}  // namespace vp
