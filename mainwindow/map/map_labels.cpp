// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/map_labels.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "core/text/number_format.h"

namespace vp {

namespace {}  // namespace

// Builds navaid label texts and draws label boxes, square symbols and coverage frames in the
// surface's scale units. Text heights carry the sign of the vertical scale, so adding one moves a
// line down the map. Box painters measure the text first, derive the frame from it, and print
// through PrintTextClipped, while the frame lines themselves are not clipped to the view here.
// With both switches off the label text is empty, and DrawBoxedLabel then draws nothing.
std::string FormatNavaidLabel(float frequency, const std::string& ident, bool isNdb,
                              bool showFrequency, bool showIdent) {
    std::string freq;
    if (showFrequency) {
        const bool whole = std::floor(frequency) == frequency;
        freq = (isNdb && whole) ? FormatDecimal(frequency, 3, 0, 0)
                                : FormatDecimal(frequency, 3, 1, 2);
        if (frequency < 0) freq = "-" + freq;
    }
    if (showIdent) return showFrequency ? freq + " " + ident : ident;
    return freq;
}

// The sign of direction decides on which side of y the box grows. The text is printed from its
// upper edge, which is y - th for a positive direction and y itself for a negative one. Half the
// margin is left at each end.
void DrawBoxedLabel(Canvas& s, std::string_view text, float direction, float xOffset, float margin,
                    double x, double y, const ViewRect& view) {
    if (text.empty()) return;
    const double th = s.TextHeight(text) * direction;
    const double tw = s.TextWidth(text);
    const double u = x + xOffset;
    s.Box(u, y - th, u + tw + margin, y);
    PrintTextClipped(s, u + margin / 2, direction >= 0 ? y - th : y, text, view);
}

// The first text sits in a gap in the top edge and the second inside the box. If either is empty,
// nothing is drawn.
void DrawTwoLineLabelBox(Canvas& s, std::string_view first, std::string_view second,
                         float direction, float xOffset, float margin, double x, double y,
                         const ViewRect& view) {
    if (first.empty() || second.empty()) return;
    const double w1 = s.TextWidth(first), h1 = s.TextHeight(first);
    const double w2 = s.TextWidth(second), h2 = s.TextHeight(second);
    const double m = margin, u = x + xOffset;
    const double l = m + std::max(w1, w2);
    const double t = direction == 1.0f ? h1 + h2 : -h1 / 2;
    const double yt = y - t, yb = yt + (h1 + h2);
    // With w1 = 60, w2 = 100 and m = 10 the box is 120 wide and each stub 25, which leaves a gap
    // of 70: the first text and its margin.
    const double stub = (l - w1) / 2;
    s.Line(u, yt, u + stub, yt);
    s.Line(u, yt, u, yb);
    s.Line(u, yb, u + l + m, yb);
    s.Line(u + l + m, yb, u + l + m, yt);
    s.Line(u + l + m, yt, u + l + m - stub, yt);
    PrintTextClipped(s, u + (l + m) / 2 - w1 / 2, y - direction * (h1 / 2 + t), first, view);
    PrintTextClipped(s, u + (l + m) / 2 - w2 / 2, y - (t - h1 / 2), second, view);
}

void DrawIlsLabelBox(Canvas& s, double x, double& y, float course, std::string_view title,
                     std::string_view body, const ViewRect& view, float cosLat) {
    const double wT = s.TextWidth(title), hT = s.TextHeight(title);
    const double wB = s.TextWidth(body), hB = s.TextHeight(body);
    const double W = std::max(wT, wB);
    const double d = MmToScaleUnits(s, 5);
    // The quadrant places the box: course 45 gives 0, to the right and below, and course 200 gives
    // 2, to the left and above. On the left the box width is subtracted too, because x is its left
    // end.
    const int q = RoundHalfEven(Normalize360(course)) / 90;
    if (q % 4 < 2)
        x = x + d;
    else
        x = x - d - W;
    if (q % 3 == 0)
        y = y - d;
    else
        y = y + d;
    // Half the box height, divided by the cosine of the latitude to turn it into longitude units,
    // so that the arcs meet the upper and lower lines.
    const double r = std::fabs(hB / 4 + hT) / (2 * cosLat);
    const double yc = y + (hT - hB / 4) / 2;
    const double stub = (W - wT) / 2;
    s.Line(x, y - hB / 4, x + stub, y - hB / 4);
    s.Arc(x, yc, r, 90, 270);
    s.Line(x, y + hT, x + W, y + hT);
    s.Arc(x + W, yc, r, 270, 90);
    s.Line(x + W, y - hB / 4, x + W - stub, y - hB / 4);
    // With both text heights 16, counted downwards, the upper edge is at y - 4, the title runs
    // from y - 14 to y + 2, the body from y - 1 to y + 15, and the lower edge is at y + 16.
    PrintTextClipped(s, x + W / 2 - wT / 2, y - 0.875 * hB, title, view);
    PrintTextClipped(s, x + W / 2 - wB / 2, y - hB / 16, body, view);
}

void DrawSquareSymbol(Canvas& s, double x, double y, const PixelScale& ps, float halfWidth,
                      float halfHeight, bool filled) {
    DevicePoint pts[5];
    RectangleRing(SquareAround(ps, x, y, halfWidth, halfHeight), pts);
    if (filled) {
        s.SetFillStyle(FillStyle::Solid);
        s.Polygon(pts, 4);
        s.SetFillStyle(FillStyle::Transparent);
    } else {
        s.Polyline(pts, 5);
    }
}

// Each axis overlaps when either box edge lies within the view or the box spans it. A box from 5
// to 25 over a view from 10 to 20 has no edge inside and is caught only by the third test.
bool BoxIntersectsView(const SurfaceRecord& r, float north, float south, float east, float west) {
    const bool lat = (r.MaxLat >= south && r.MaxLat <= north) ||
                     (r.MinLat >= south && r.MinLat <= north) ||
                     (r.MinLat <= south && r.MaxLat >= north);
    const bool lon = (r.MaxLon >= west && r.MaxLon <= east) ||
                     (r.MinLon >= west && r.MinLon <= east) ||
                     (r.MinLon <= west && r.MaxLon >= east);
    return lat && lon;
}

void DrawCoverageBox(Canvas& s, const std::string& fileName, float south, float north, float west,
                     float east) {
    s.SetForeColor(0);
    s.Box(west, north, east, south);
    s.PrintAt(west, north, fileName);
}

}  // namespace vp
