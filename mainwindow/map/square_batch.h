// SPDX-License-Identifier: GPL-3.0-or-later
// The square symbols of one map layer gathered and drawn with one call. The squares of a layer
// are all of one size, so a square whose centre pixel is taken already would set the very
// pixels again: it is left out.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geo/surface_geometry.h"
#include "platform/canvas.h"

namespace vp {

// The square around (x, y) with half sides in map units, as the map's square symbols are drawn.
DeviceRect SquareAround(const PixelScale& ps, double x, double y, float halfWidth,
                        float halfHeight);

class SquareBatch {
  public:
    // Empties the batch for squares of these half sides (map units) on surface s.
    void Start(const Canvas& s, const PixelScale& ps, float halfWidth, float halfHeight);
    void Add(double x, double y);
    // For a square the caller draws itself (a filled one): whether it is the first of the
    // layer on its centre pixel, which it takes.
    bool TakePixel(double x, double y) { return Take(ps_.ToDevice(x, y)); }
    // Draws the gathered squares in the surface's pen and empties the batch.
    void Draw(Canvas& s);

  private:
    // Takes the pixel for a square; false when one was there already.
    bool Take(DevicePoint c);
    void ClearTaken();

    PixelScale ps_;
    int32_t hx_ = 0, hy_ = 0;
    int32_t width_ = 0, height_ = 0;
    std::vector<DeviceRect> rects_;
    std::vector<DevicePoint> taken_;
    std::vector<uint64_t> bits_;  // one bit per pixel of the surface, row by row
};

}  // namespace vp
