// SPDX-License-Identifier: GPL-3.0-or-later
// Map coordinates on a drawing surface: points in a view rectangle, device pixels of a map
// point, twips as pixels and text printed only inside a rectangle. Shared by the map and the
// chart drawing.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/records/scenery_records.h"
#include "platform/canvas.h"

namespace vp {

// Rounding of the platform: nearest whole number, halves to even.
inline int32_t RoundHalfEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

inline bool PointInRect(float x, float y, const ViewRect& r) {
    return r.X1 <= x && x <= r.X2 && r.Y1 <= y && y <= r.Y2;
}

// Twips to whole device pixels of the surface (halves to even).
int TwipsToPixels(const Canvas& surface, double twips);

// Device pixel of map point (x, y) = (x * kx - offsetX, y * ky - offsetY).
struct PixelScale {
    float kx = 1, ky = 1, offsetX = 0, offsetY = 0;
    DevicePoint ToDevice(double x, double y) const;
};
PixelScale GetPixelScale(const Canvas& surface);

// Millimetres as horizontal map units of the surface.
float MmToScaleUnits(const Canvas& surface, float mm);

// Prints text with its top left corner at (x, y) when that point lies in rect; on the printer
// only when the far corner lies in rect too.
void PrintTextClipped(Canvas& surface, double x, double y, std::string_view text,
                      const ViewRect& rect);

}  // namespace vp
