// SPDX-License-Identifier: GPL-3.0-or-later
// Runways: squares and circles at low zoom, outlines with designators, and at the highest
// detail the runway in its surface colour with displaced thresholds and overruns.
#include <cmath>

#include "core/units/angle_units.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {
// Draws each runway in a form chosen by the detail level, from plain boxes up to a true-width
// polygon with end areas and centre line. DrawRunways walks the table, gets four pixel corners
// from RunwayOutline and passes them to DrawRunwayEndAreas, which relies on their order. Lengths
// arrive in feet and are turned into degrees of latitude; their east-west parts are then divided
// by the cosine of the latitude. Pen and fill settings carry over from step to step, so the order
// of the Set calls matters.
constexpr double kDesignatorGapFeet = 300;
constexpr int kOutlineWidening = 7;  // levels 2 and 3 show the runway seven times as wide
constexpr double kWideOutlineZoom = 4000;

// Map offset of a length d (degrees of latitude) along heading h.
struct Offset {
    double x, y;
};
// Headings run clockwise from north, so the sine gives the east part and the cosine the north
// part. With cosLat 0.5 and heading 90, a d of 0.01 gives x 0.02 and y 0. cosLat must not be 0.
Offset Along(double d, double sinH, double cosH, double cosLat) {
    return {d * sinH / cosLat, d * cosH};
}

// Designators beyond both ends, each only when the runway centre, moved west by half the
// text, lies in the view.
void DrawDesignators(Canvas& s, const RunwayRecord& r, double ext0, double ext1, double sinH,
                     double cosH, float cosLat, const ViewRect& view) {
    for (int e = 0; e < 2; ++e) {
        const std::string& text = r.Designator[e];
        if (!PointInRect(static_cast<float>(r.Lon - s.TextWidth(text) / 2),
                         static_cast<float>(r.Lat), view))
            continue;
        // The extent spans the whole runway and is halved below: 6000 feet plus the gap of 300
        // puts the text 3150 feet from the centre, 150 beyond the end.
        const Offset d = Along(e == 0 ? ext0 : ext1, sinH, cosH, cosLat);
        const double sign = e == 0 ? -0.5 : 0.5;
        float dir = r.Heading;
        // The far end is read from the opposite direction: heading 270 gives 450, then 90.
        if (e == 1) dir = static_cast<float>(RoundHalfEven(r.Heading + 180.0) % 360);
        DrawRunwayNumber(s, text, dir, r.Lon + sign * d.x, r.Lat + sign * d.y, view);
    }
}
}  // namespace

ThresholdParts SplitThreshold(float threshold) {
    ThresholdParts t;
    // The whole feet are the displaced part and the fraction is the overrun: 500.02 gives 500 and
    // 200.
    t.Displaced = std::trunc(threshold);
    // The overrun is stored as feet / 10000 behind the whole feet: round away the Single's
    // representation error (500.02 holds 500.0199...).
    t.Overrun = static_cast<float>(std::nearbyint((threshold - t.Displaced) * 10000.0));
    return t;
}

Colour RunwaySurfaceColour(const RunwaySurfaceTable& table, int32_t surface) {
    // The surface code comes from area files: a code outside the table is not trusted.
    if (surface < 0 || surface >= static_cast<int32_t>(table.size())) return table[0].Color;
    return table[static_cast<size_t>(surface)].Color;
}

// Shifts the text away from the runway end by a share of its size that follows the heading. At
// heading 0 a is 90 and b is 0, so the text is centred across and not shifted in height. At 90 a
// is 180, so it ends at x and is centred in height. Past 180 the shares fall again, which avoids a
// jump at 360. The added full turn keeps the remainders from going negative at a heading such as
// -10.
void DrawRunwayNumber(Canvas& s, std::string_view text, float heading, double x, double y,
                      const ViewRect& rect) {
    const double w = s.TextWidth(text), t = s.TextHeight(text);
    const int a = RoundHalfEven(heading + 450.0) % 360;
    const int b = RoundHalfEven(heading + 360.0) % 360;
    double ox = a * w / 180;
    if (a > 180) ox = 2 * w - ox;
    double oy = b * t / 180;
    if (b > 180) oy = 2 * t - oy;
    PrintTextClipped(s, x - ox, y - oy, text, rect);
}

RunwayQuad RunwayOutline(const RunwayRecord& r, float lengthDeg, float widthDeg, float cosLat,
                         const PixelScale& ps) {
    const double h = r.Heading * kDegToRadExact;
    const double sinH = std::sin(h), cosH = std::cos(h);
    const double dLx = lengthDeg * sinH / cosLat, dLy = lengthDeg * cosH;
    // The width vector is the length vector turned a quarter clockwise, so adding it moves to the
    // right-hand side as seen along the heading.
    const double dWx = widthDeg * cosH / cosLat, dWy = -widthDeg * sinH;
    const double p1x = r.Lon + (dLx + dWx) / 2, p1y = r.Lat + (dLy + dWy) / 2;
    const double p2x = p1x - dWx, p2y = p1y - dWy;
    const double p3x = p2x - dLx, p3y = p2y - dLy;
    const double p4x = p3x + dWx, p4y = p3y + dWy;
    // DrawRunwayEndAreas depends on this order: corners 0 and 1 are the far end along the heading,
    // right then left; 2 and 3 are the near end, left then right.
    return RunwayQuad{{ps.ToDevice(p1x, p1y), ps.ToDevice(p2x, p2y), ps.ToDevice(p3x, p3y),
                       ps.ToDevice(p4x, p4y)}};
}

void DrawRunwayEndAreas(MapDrawContext& ctx, const RunwayRecord& r, int end, const RunwayQuad& q,
                        const PixelScale& ps) {
    ThresholdParts t = SplitThreshold(r.Threshold[end]);
    if (r.Threshold[end] == 0) return;
    // Seen from the far end both directions turn round. With the signs changed, the steps below
    // still lead into the runway for the displaced part and away from it for the overrun.
    if (end == 1) {
        t.Displaced = -t.Displaced;
        t.Overrun = -t.Overrun;
    }
    Canvas& s = ctx.surface;
    const double h = r.Heading * kDegToRadExact;
    const double sinH = std::sin(h), cosH = std::cos(h);
    const DevicePoint A = end == 0 ? q.P[2] : q.P[0];
    const DevicePoint B = end == 0 ? q.P[3] : q.P[1];
    // The step is rounded to pixels once and added to both corners, so the new edge stays parallel
    // to the runway end and equally long.
    auto step = [&](double feet) {
        const double d = feet * kDegreesPerFoot;
        return DevicePoint{RoundHalfEven(d * sinH / ctx.CosLat() * ps.kx),
                           RoundHalfEven(d * cosH * ps.ky)};
    };
    s.SetFillColor(ctx.style.Colors.TaxiColor);
    if (t.Displaced != 0) {
        const DevicePoint d = step(t.Displaced);
        const DevicePoint quad[4] = {A, B, {B.x + d.x, B.y + d.y}, {A.x + d.x, A.y + d.y}};
        s.Polygon(quad, 4);
    }
    if (t.Overrun != 0) {
        const DevicePoint o = step(t.Overrun);
        const DevicePoint quad[4] = {A, B, {B.x - o.x, B.y - o.y}, {A.x - o.x, A.y - o.y}};
        s.Polygon(quad, 4);
        // The hatch goes over the solid area just drawn, so the taxi colour shows between its
        // lines.
        s.SetFillColor(MakeColour(255, 255, 0));
        s.SetFillStyle(FillStyle::CrossHatch);
        s.Polygon(quad, 4);
        // The call for the other end sets the fill colour but not the style, so solid must be back
        // by then.
        s.SetFillStyle(FillStyle::Solid);
        s.SetFillColor(ctx.style.Colors.TaxiColor);
    }
}

void DrawRunways(MapDrawContext& ctx, const Table1<RunwayRecord>& runways, int percent) {
    const int level = ctx.level;
    // From level 3 up runways are drawn whatever the menu says.
    if (level < 3 && !ctx.style.Menu.Runways) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Fixed.RunwayColor);
    const float cosLat = ctx.CosLat();
    const PixelScale ps = GetPixelScale(s);
    const bool ident = ctx.style.Menu.Identifier;

    if (level == 0) {
        DrawRunwayBoxes(ctx, runways);
        ctx.Step(percent);
        return;
    }
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        const RunwayRecord& r = runways[i];
        const float lon = static_cast<float>(r.Lon), lat = static_cast<float>(r.Lat);
        if (level == 1) {
            if (PointInRect(lon, lat, ctx.viewRect)) s.Circle(r.Lon, r.Lat, ctx.Mm(1));
            continue;
        }
        // An outline can reach into the view while its centre lies outside, hence extRect in place
        // of the view used for circles.
        if (!PointInRect(lon, lat, ctx.extRect)) continue;
        const float L = static_cast<float>(r.Length * kDegreesPerFoot);
        const float W = static_cast<float>(r.Width * kDegreesPerFoot);
        const double h = r.Heading * kDegToRadExact;
        const double sinH = std::sin(h), cosH = std::cos(h);
        if (level <= 3) {
            s.SetDrawStyle(DrawStyle::Solid);
            const RunwayQuad q = RunwayOutline(r, L, W * kOutlineWidening, cosLat, ps);
            // A polyline does not close itself, so the first corner is repeated as the fifth
            // point.
            const DevicePoint ring[5] = {q.P[2], q.P[3], q.P[0], q.P[1], q.P[2]};
            s.Polyline(ring, 5);
            if (ident) {
                const double ext = L + kDesignatorGapFeet * kDegreesPerFoot;
                DrawDesignators(s, r, ext, ext, sinH, cosH, cosLat, ctx.viewRect);
            }
            continue;
        }
        // Level 4.
        const bool lighted = (r.Lights & 1) != 0;
        // Only bit 0 of Lights counts: 5 is lighted, 4 is not. A Source below 2 gets a dotted,
        // unfilled outline even when lighted.
        if (r.Source >= 2 && lighted) {
            // On a 96 dpi screen 15 twips are one pixel and 30 are two.
            s.SetDrawWidth(TwipsToPixels(s, ctx.view.ZoomFactor > kWideOutlineZoom ? 30 : 15));
            s.SetDrawStyle(DrawStyle::Solid);
            s.SetFillStyle(FillStyle::Solid);
        } else {
            s.SetDrawWidth(TwipsToPixels(s, 15));
            const bool known = r.Source >= 2;
            s.SetDrawStyle(known ? DrawStyle::Solid : DrawStyle::Dot);
            s.SetFillStyle(known ? FillStyle::Solid : FillStyle::Transparent);
        }
        s.SetFillColor(RunwaySurfaceColour(ctx.world.RunwaySurfaces, r.Surface));
        s.SetForeColor(MakeColour(197, 197, 197));
        const RunwayQuad q = RunwayOutline(r, L, W, cosLat, ps);
        s.Polygon(q.P, 4);
        // A runway with Source below 2 left the fill transparent, and the end areas need it solid.
        s.SetFillStyle(FillStyle::Solid);
        s.SetFillColor(ctx.style.Colors.TaxiColor);
        DrawRunwayEndAreas(ctx, r, 0, q, ps);
        DrawRunwayEndAreas(ctx, r, 1, q, ps);
        if (r.Source >= 2 && lighted) {
            // Keeps the white dotted pen of the centre line inside this block.
            const CanvasStateGuard keep(s);
            s.SetForeColor(MakeColour(255, 255, 255));
            s.SetDrawWidth(1);
            s.SetDrawStyle(DrawStyle::Dot);
            const Offset dL = Along(L, sinH, cosH, cosLat);
            s.Line(r.Lon + dL.x / 2, r.Lat + dL.y / 2, r.Lon - dL.x / 2, r.Lat - dL.y / 2);
        }
        if (ident) {
            s.SetForeColor(0);
            // The text moves out with the overrun: 200 feet of it put the text 250 feet beyond the
            // end instead of 150.
            const double e0 =
                L + (SplitThreshold(r.Threshold[0]).Overrun + kDesignatorGapFeet) * kDegreesPerFoot;
            const double e1 =
                L + (SplitThreshold(r.Threshold[1]).Overrun + kDesignatorGapFeet) * kDegreesPerFoot;
            DrawDesignators(s, r, e0, e1, sinH, cosH, cosLat, ctx.viewRect);
        }
    }
    // Level 4 changed width, fill and colour for each runway; the layers after this one start from
    // a thin black pen without fill.
    if (level == 4) {
        s.SetForeColor(0);
        s.SetFillStyle(FillStyle::Transparent);
        s.SetDrawWidth(1);
        s.SetDrawStyle(DrawStyle::Solid);
    }
    ctx.Step(percent);
}

}  // namespace vp
