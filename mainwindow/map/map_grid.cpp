// SPDX-License-Identifier: GPL-3.0-or-later
// Latitude and longitude grid, and the reversible figures drawn between repaints.
#include <algorithm>
#include <cmath>

#include "core/text/text_formats.h"
#include "mainwindow/map/map_measure.h"
#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {
// A grid never needs more lines than this; it guards the walk against a degenerate scale.
constexpr int kMaxGridLines = 2000;
constexpr double kBandWithoutExtentZoom = 524289;

}  // namespace

void DrawLatLonGrid(MapDrawContext& ctx) {
    if (!ctx.style.Menu.Grid) return;
    Canvas& s = ctx.surface;
    s.SetForeColor(ctx.style.Colors.GridColor);
    s.SetDrawWidth(TwipsToPixels(s, 15));
    s.SetFontBold(s.IsPrinter());
    const double L = s.ScaleLeft(), T = s.ScaleTop(), W = s.ScaleWidth(), H = s.ScaleHeight();
    const MapWorldBounds& wb = ctx.view.WorldBounds;
    const bool degMin = ctx.style.DegreesAndMinutes;

    // Lines lie on whole multiples of the step inside both the surface and the world's bounds
    // (a printed page continues the map past them), so each label names the line it marks.
    GridStep g = ChooseGridStep(static_cast<float>(W / 2));
    double x = std::ceil(std::max(L, wb.West) / g.Step) * g.Step;
    if (x <= wb.West) x += g.Step;
    const double east = std::min(L + W, wb.East);
    const double row = ctx.frame ? ctx.frame->Top : T;
    for (int n = 0; x <= east && n < kMaxGridLines; ++n) {
        const std::string label = LeftChars(FormatLon(x, 0, degMin), g.LabelWidth);
        s.Line(x, row + s.TextHeight(label), x, T + H);
        s.PrintAt(x - s.TextWidth(label) / 2, row, label);
        x += g.Step;
    }

    g = ChooseGridStep(static_cast<float>(-H / 1.5));
    const int width = g.LabelWidth - 1;  // a latitude has one degree digit less
    double y = std::floor(std::min(T, wb.North) / g.Step) * g.Step;
    const double south = std::max(T + H, wb.South);
    const double col = ctx.frame ? ctx.frame->Left : L;
    for (int n = 0; y >= south && y > wb.South && n < kMaxGridLines; ++n) {
        const std::string label = LeftChars(FormatLat(y, 0, degMin), width);
        s.PrintAt(col, y - s.TextHeight(label) / 2, label);
        s.Line(col + s.TextWidth(label + " "), y, L + W, y);
        y -= g.Step;
    }
    s.SetFontBold(false);
}

void DrawRouteLine(MapDrawContext& ctx, const ViewRect& line, Colour colour, int width,
                   DrawStyle style) {
    Canvas& s = ctx.surface;
    const double nm = FlatDistance(line.X1, line.Y1, line.X2, line.Y2) * kMetresToNm;
    if (nm < kGreatCircleFromNm || !ctx.hooks.DrawGreatCircle) {
        DrawMapLine(s, line, colour, width, style);
        return;
    }
    ReversiblePen pen(s, colour, 2, style);
    const float stepNm = static_cast<float>(s.ScaleWidth() * kNmPerDegree / 60);
    ctx.hooks.DrawGreatCircle(s, line, stepNm);
}

double ZoomOfBand(const ViewRect& band) {
    const double dx = std::fabs(static_cast<double>(band.X1) - band.X2);
    const double dy = std::fabs(static_cast<double>(band.Y1) - band.Y2);
    if (dx > 0 && dy > 0) return dx < 2 * dy ? 360 / dx : 180 / dy;
    return kBandWithoutExtentZoom;
}

bool DrawZoomRect(Canvas& s, const ViewRect& band, Colour colour) {
    {
        ReversiblePen pen(s, colour, 2, s.GetDrawStyle());
        s.Box(band.X1, band.Y1, band.X2, band.Y2);
    }
    return ZoomOfBand(band) <= kMaxZoomFactor;
}

}  // namespace vp
