// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a screen a window's frame may cover: the screen's available area (its panels left
// out), in the program's pixels. At a fractional scale (1.25 from a desktop's 120 dpi) a program
// pixel is not a whole number of the screen's device pixels: the screen's size in program pixels
// is rounded, and the window system rounds a window's place and its size to device pixels each
// on its own, so a frame placed at the available area's edge can end a device pixel past the
// screen. Each edge is rounded inward: to the last program pixel from which no rounding reaches
// past the screen's device pixels. At a whole-number scale the area is the available one.
#pragma once

#include <QPoint>
#include <QRect>

class QScreen;

namespace vp {

QRect UsableArea(const QScreen* screen);

// The same for a screen's available area in program pixels, its origin (which stays in device
// pixels) and its scale.
QRect UsableAreaAt(const QRect& available, const QPoint& origin, double scale);

}  // namespace vp
