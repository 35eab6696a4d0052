// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geo/surface_geometry.h"

#include <cmath>

namespace vp {

int TwipsToPixels(const Canvas& s, double twips) {
    return RoundHalfEven(twips / s.TwipsPerPixelX());
}

DevicePoint PixelScale::ToDevice(double x, double y) const {
    // The offset is subtracted before rounding, so each coordinate is rounded just once.
    return DevicePoint{RoundHalfEven(x * kx - offsetX), RoundHalfEven(y * ky - offsetY)};
}

float MmToScaleUnits(const Canvas& s, float mm) {
    // Scale units per millimetre of usable width, times mm: with 10 units across 200 mm, 5 mm give
    // 0.25. The absolute values keep the size positive on a reversed scale.
    return static_cast<float>(mm * std::fabs(s.ScaleWidth()) /
                              ((std::fabs(s.Width()) - 60) / kTwipsPerMm));
}

PixelScale GetPixelScale(const Canvas& s) {
    const double tx = s.TwipsPerPixelX(), ty = s.TwipsPerPixelY();
    PixelScale p;
    // Pixels per scale unit without the border: 6000 twips at 15 per pixel, 4 border pixels and a
    // scale width of 9 give 5940 / 135 = 44. The scale sizes must not be zero; a negative one
    // flips the axis.
    p.kx = static_cast<float>((s.Width() - s.BorderPixelsX() * tx) / (s.ScaleWidth() * tx));
    p.ky = static_cast<float>((s.Height() - s.BorderPixelsY() * ty) / (s.ScaleHeight() * ty));
    p.offsetX = static_cast<float>(p.kx * s.ScaleLeft());
    p.offsetY = static_cast<float>(p.ky * s.ScaleTop());
    return p;
}

void PrintTextClipped(Canvas& s, double x, double y, std::string_view text, const ViewRect& r) {
    if (!PointInRect(static_cast<float>(x), static_cast<float>(y), r)) return;
    // On a printer the end corner must fit as well, otherwise nothing is printed.
    if (s.IsPrinter() && !PointInRect(static_cast<float>(x + s.TextWidth(text)),
                                      static_cast<float>(y + s.TextHeight(text)), r))
        return;
    s.PrintAt(x, y, text);
}

}  // namespace vp
