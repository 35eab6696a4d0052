// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/chart_symbols.h"

#include <array>
#include <cmath>

#include "core/geo/geodesy.h"
#include "core/units/angle_units.h"
#include "core/units/length_units.h"

namespace vp {

namespace {

// Draws a great circle as short straight pieces, and the symbol of a fix with its identifier. The
// line is walked by arc length from the point where its circle crosses the equator; each sample is
// turned back into latitude and longitude and joined to the one before. The triangle of a symbol
// is laid out in device pixels, its dot and text in map units. Width and colours are canvas state,
// so the order of the Set calls matters.
constexpr double kPiSingle = 3.1415927410125732;
constexpr double kTwoPiSingle = 6.2831854820251465;
constexpr double kEndMarginArc = 0.011633493735136252;  // 40 NM before the end
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr double kSymbolLineTwips = 15;

// v - west into 0..360 by whole turns, plus west.
double WrapFromWest(double v, double west) {
    double r = std::fmod(v - west, 360.0);
    // fmod keeps the sign of its first operand: -185 with west at -179.95 gives -5.05, becomes
    // 354.95 here and ends as 175.
    if (r < 0) r += 360;
    return r + west;
}

}  // namespace

void DrawGreatCircle(Canvas& s, const ViewRect& points, float stepNm, int markWidth, double west,
                     double east) {
    float x1 = points.X1, y1 = points.Y1, x2 = points.X2, y2 = points.Y2;
    const double delta = GreatCircleAngle(x1, y1, x2, y2);
    // The loop steps east, so the end from which the shorter way runs eastwards comes first. 20 to
    // 10 is swapped; 170 to -170 stays, as it goes east over the date line.
    if ((x1 > x2) != (std::fabs(x2 - x1) > 180)) SwapPoints(x1, y1, x2, y2);
    float finalCourse = 0;
    const float alpha = GreatCircleCourse(finalCourse, x1, y1, x2, y2);
    // Along a meridian or the equator the line is straight on the map; the course computed in
    // single precision can come out a fraction of a degree off north there.
    const bool meridian = x1 == x2;
    // On the equator k would be 1 and sk 0, leaving a division by zero below.
    const bool equator = y1 == 0 && y2 == 0;
    // Without a positive step the samples would never advance.
    if (meridian || equator || std::fmod(alpha, 90.0f) == 0 || !(stepNm > 0)) {
        s.Line(x1, y1, x2, y2);
        return;
    }
    if (markWidth > 0) s.SetDrawWidth(markWidth);
    const double phi1 = y1 * kDegToRad;
    const double a = alpha * kDegToRad;
    const double step = stepNm * kDegreesPerNm * kDegToRad;
    const double k = std::sin(a) * std::cos(phi1);
    const double sk = std::sqrt(1 - k * k);
    // sigma is the arc from the equator crossing behind the start. Starting at 45 north on course
    // 45, k is 0.5, sk 0.866 and sigma1 54.7 degrees, with the crossing 35.3 degrees west of the
    // start. A southern start is computed mirrored to the north, and the loop negates its
    // latitudes.
    double sigma1 = ArcCos((k / sk) * (std::cos(a) / std::sin(a)));
    if (phi1 < 0) sigma1 = kPi - sigma1;
    double dLambda1 = ArcSin(std::sin(sigma1) * std::sin(a));
    if (phi1 < 0) dLambda1 = kPi - dLambda1;
    const double lambda1 = x1 * kDegToRad;
    const double lambda0 = a <= kPi / 2 ? lambda1 - dLambda1 : lambda1 - (kPi - dLambda1);

    double curX = WrapFromWest(x1, west), curY = y1;
    double prevX = curX, prevY = curY;
    double sigma = sigma1 + step;
    const double sigmaEnd = sigma1 + delta;
    while (sigma < sigmaEnd - kEndMarginArc) {
        double lat = ArcSin(sk * std::sin(sigma));
        if (phi1 < 0) lat = -lat;
        const double quarter = (sigma - kPi / 2) / kPi;
        double dLambda = quarter == std::floor(quarter) ? sigma : std::atan(k * std::tan(sigma));
        // atan stays within 90 degrees of zero, so half turns bring the result into the same half
        // circle as sigma: at 120 degrees it is negative and gains 180.
        if (dLambda < 0) dLambda += kPi;
        if (sigma > kPiSingle) dLambda += kPi;
        if (sigma > kTwoPiSingle) dLambda += kPi;
        const double x = WrapFromWest((lambda0 + dLambda) * kRadToDeg, west);
        const double y = lat * kRadToDeg;
        if (prevX < x) {
            s.Line(curX, curY, x, y);
        } else {
            const double mid = (prevY + y) / 2;
            s.Line(prevX, prevY, east, mid);
            s.Line(west, mid, x, y);
        }
        curX = x;
        curY = y;
        if (markWidth > 0) {
            s.SetDrawWidth(markWidth);
            s.Line(x, y, x, y);
            s.SetDrawWidth(markWidth);
        }
        sigma += step;
        prevX = x;
        prevY = y;
    }
    // Covers the margin at the end; a line too short for one sample is drawn whole here.
    s.Line(curX, curY, x2, y2);
}

void DrawFixSymbol(Canvas& s, float lat, float lon, const FixSymbolView& v, int32_t reportingPoint,
                   const std::string& ident, Colour colour) {
    const PixelScale& ps = v.Scale;
    const int32_t px = RoundHalfEven(lon * ps.kx - ps.offsetX);
    const int32_t py = RoundHalfEven(lat * ps.ky - ps.offsetY);
    const int32_t d = RoundHalfEven(ps.kx * v.SizeX * 1.2);
    // Carries the sign of ky, so the tip points to rising latitude: with ky -100 and SizeY 0.1, e
    // is -7, the tip lies at py - 12 and the base at py + 7.
    const int32_t e = RoundHalfEven(ps.ky * v.SizeY * 2.4 * 0.8660254037844 / 3);
    const std::array<DevicePoint, 3> triangle = {DevicePoint{px, RoundHalfEven(1.7 * e + py)},
                                                 DevicePoint{px - d, py - e},
                                                 DevicePoint{px + d, py - e}};
    const int widthBefore = s.DrawWidth();
    s.SetDrawWidth(TwipsToPixels(s, kSymbolLineTwips));
    s.SetForeColor(colour);
    const double dot = 0.15 * v.SizeX;
    switch (reportingPoint) {
        case 0:  // always
            s.SetForeColor(kWhite);
            s.SetFillColor(colour);
            s.Polygon(triangle.data(), 3);
            s.SetFillColor(kWhite);
            s.Circle(lon, lat, dot);
            break;
        case 1:  // on ATC request
            s.SetFillColor(kWhite);
            s.Polygon(triangle.data(), 3);
            s.SetFillColor(colour);
            s.Circle(lon, lat, dot);
            break;
        case 2:  // never
            s.SetFillColor(kWhite);
            s.Polygon(triangle.data(), 3);
            break;
        case 3:
            s.SetFillColor(kWhite);
            s.Circle(lon, lat, 0.5 * v.SizeX);
            break;
        default:
            break;
    }
    // Case 0 leaves the foreground white, which the identifier would otherwise take over.
    s.SetForeColor(colour);
    DrawFixIdent(s, lon, lat, ident, v.SizeX / 2, v);
    s.SetDrawWidth(widthBefore);
}

void DrawFixIdent(Canvas& s, float lon, float lat, const std::string& ident, float gapUnit,
                  const FixSymbolView& v) {
    if (!v.ShowIdents || ident.empty() || v.Level == 0) return;
    PrintTextClipped(s, lon - (s.TextWidth(ident) + 3 * gapUnit), lat, ident, v.View);
}

}  // namespace vp
