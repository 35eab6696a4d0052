// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole-program tests read off map pictures: pixels that changed between two pictures
// around a point, and how much of a line a test holds true along it.
#pragma once

#include <QImage>
#include <QPointF>
#include <cmath>

namespace vp::testing {

// Per cent of the points along from-to (ends left out) where holds(x, y) is true within one
// pixel.
template <typename Holds>
int PercentAlong(QPointF from, QPointF to, Holds holds) {
    int looked = 0, found = 0;
    for (int i = 10; i <= 90; ++i) {
        const QPointF p = from + (to - from) * (i / 100.0);
        ++looked;
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx)
                hit = holds(static_cast<int>(std::lround(p.x())) + dx,
                            static_cast<int>(std::lround(p.y())) + dy);
        if (hit) ++found;
    }
    return found * 100 / looked;
}

// Per cent of the points along a-b where the shown picture differs from the map.
inline int PercentChangedAlong(const QImage& shown, const QImage& map, QPointF a, QPointF b) {
    return PercentAlong(a, b, [&](int x, int y) {
        return shown.valid(x, y) && map.valid(x, y) && shown.pixel(x, y) != map.pixel(x, y);
    });
}

// Per cent of the points along from-to with a pixel of the colour.
inline int PercentOfColourAlong(const QImage& image, QRgb colour, QPointF from, QPointF to) {
    return PercentAlong(from, to, [&](int x, int y) {
        return image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    });
}

// Pixels within radius of a point that differ between two pictures.
inline int ChangedAround(const QImage& a, const QImage& b, QPointF centre, int radius) {
    int changed = 0;
    const int cx = static_cast<int>(centre.x()), cy = static_cast<int>(centre.y());
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++changed;
    return changed;
}

// Pixels of the colour within radius of a point.
inline int ColouredAround(const QImage& image, QRgb colour, QPointF centre, int radius) {
    int found = 0;
    const int cx = static_cast<int>(centre.x()), cy = static_cast<int>(centre.y());
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++found;
    return found;
}

}  // namespace vp::testing
