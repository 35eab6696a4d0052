// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geo/surface_figures.h"

#include <cmath>

#include "core/units/angle_units.h"

namespace vp {

namespace {

// Font of labels along a course: 170 twips high, 85 twips average width.
FontSpec RotatedLabelFont(double escapement) {
    FontSpec f;
    f.name = "Arial Narrow";
    f.sizePoints = 170 / kTwipsPerPoint;
    f.widthPoints = 85 / kTwipsPerPoint;
    f.escapementDegrees = escapement;
    f.bold = false;
    // No background from the font itself; DrawRotatedLabel paints a turned white box instead.
    f.transparent = true;
    return f;
}

void Trim(std::string& s) {
    const auto b = s.find_first_not_of(' ');
    // A text of blanks only becomes empty; without this exit substr would be given npos as its
    // start and throw. Tabs are not trimmed.
    if (b == std::string::npos) {
        s.clear();
        return;
    }
    const auto e = s.find_last_not_of(' ');
    s = s.substr(b, e - b + 1);
}

}  // namespace

void DrawMapCircle(Canvas& s, double x, double y, double radius, Colour colour, int width,
                   DrawStyle style, double aspect) {
    // A named local, so that the pen settings last through the drawing call and are put back on
    // return.
    ReversiblePen pen(s, colour, width, style);
    s.Circle(x, y, radius, aspect);
}

void DrawMapLine(Canvas& s, const ViewRect& line, Colour colour, int width, DrawStyle style) {
    ReversiblePen pen(s, colour, width, style);
    s.Line(line.X1, line.Y1, line.X2, line.Y2);
}

void DrawRotatedLabel(Canvas& s, float course, std::string& text, Colour colour, double x, double y,
                      const ViewRect& view, const PixelScale& ps, float cosLat) {
    Trim(text);
    // Keeps the text from standing on its head: course 270 becomes 90 and the label lies level,
    // course 225 becomes 45 and it rises at 45 degrees.
    const double c = course > 180 ? course - 180 : course;
    const double e = 90 - c;
    const FontSpec previous = s.Font();
    // Sized in points, so that the label keeps its size on paper as on screen.
    s.SetFont(RotatedLabelFont(e));
    // Half extents, measured after the font is set and the text trimmed, since both affect the
    // size.
    const double tw = s.TextWidth(text) / 2;
    const double th = -s.TextHeight(text) / 2;
    const double C = std::cos(e * kDegToRadExact), S = std::sin(e * kDegToRadExact);
    // Steps back from the centre to the corner where printing starts. Vertical offsets carry
    // cosLat here and again in w2 and w4, so box and text stay aligned.
    const double x0 = x - (tw * C + th * S);
    const double y0 = y - (tw * S - th * C) * cosLat;
    // A label whose starting corner is outside the view is dropped whole, box included.
    if (PointInRect(static_cast<float>(x0), static_cast<float>(y0), view)) {
        s.SetFillStyle(FillStyle::Solid);
        s.SetForeColor(MakeColour(255, 255, 255));
        s.SetFillColor(MakeColour(255, 255, 255));
        const DevicePoint p = ps.ToDevice(x0, y0);
        const int32_t w1 = RoundHalfEven(ps.kx * tw * C);
        const int32_t w2 = RoundHalfEven(ps.ky * tw * S * cosLat);
        const int32_t w3 = RoundHalfEven(ps.kx * th * S);
        const int32_t w4 = RoundHalfEven(ps.ky * (-th * C));
        // The half extents are rounded first and then doubled, so opposite sides of the box stay
        // exactly parallel.
        const DevicePoint box[4] = {{p.x, p.y},
                                    {p.x + 2 * w1, p.y + 2 * w2},
                                    {p.x + 2 * (w1 + w3), p.y + 2 * (w2 + w4)},
                                    {p.x + 2 * w3, p.y + 2 * w4}};
        // The box goes first, or it would cover the text.
        s.Polygon(box, 4);
        s.SetFillStyle(FillStyle::Transparent);
        s.SetForeColor(colour);
        PrintTextClipped(s, x0, y0, text, view);
    }
    // Restores the font on both paths. The colours and the fill style keep the values set above.
    s.SetFont(previous);
}

}  // namespace vp
