// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/usable_area.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

namespace vp {

namespace {

// One axis, relative to the screen's origin: the available area's start and extent in program
// pixels, each the nearest whole number to the device pixels divided by the scale.
struct Span {
    int start, end;  // end exclusive
};

Span InwardSpan(int start, int extent, double scale) {
    // Where the area ends at the least in device pixels: its start and extent each the least
    // number of device pixels that rounds to them.
    const double deviceEnd = std::ceil((start - 0.5) * scale) + std::ceil((extent - 0.5) * scale);
    // A frame ending at program pixel e ends in device pixels at most half a pixel past e x scale
    // for its place, its size and its border each: e x scale + 1.5 stays at or before deviceEnd.
    const int end = static_cast<int>(std::ceil((deviceEnd - 0.5) / scale)) - 1;
    // The screen's own edge is device pixel 0 itself; a panel's edge may lie up to a device pixel
    // further in than its rounded start says.
    int first = start;
    if (start != 0) {
        const double deviceStart = std::ceil((start + 0.5) * scale) - 1;
        first = static_cast<int>(std::floor(deviceStart / scale)) + 1;
    }
    return {first, std::max(first, end)};
}

}  // namespace

QRect UsableAreaAt(const QRect& available, const QPoint& origin, double scale) {
    if (scale <= 0 || std::abs(scale - std::round(scale)) < 1e-9) return available;
    const Span x = InwardSpan(available.x() - origin.x(), available.width(), scale);
    const Span y = InwardSpan(available.y() - origin.y(), available.height(), scale);
    return {origin.x() + x.start, origin.y() + y.start, x.end - x.start, y.end - y.start};
}

QRect UsableArea(const QScreen* screen) {
    if (!screen) return {};
    return UsableAreaAt(screen->availableGeometry(), screen->geometry().topLeft(),
                        screen->devicePixelRatio());
}

}  // namespace vp
