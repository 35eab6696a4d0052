// SPDX-License-Identifier: GPL-3.0-or-later
// The two fixed scales printed pages use besides the map's degrees: centimetres and twips,
// counted from the top left corner of the drawing area.
#pragma once

#include "platform/canvas.h"

namespace vp {

inline double DrawingWidthTwips(const Canvas& c) {
    return c.DrawingPixelsX() * c.TwipsPerPixelX();
}
inline double DrawingHeightTwips(const Canvas& c) {
    return c.DrawingPixelsY() * c.TwipsPerPixelY();
}

inline void ScaleToCentimetres(Canvas& c) {
    c.SetScale(0, 0, DrawingWidthTwips(c) / kTwipsPerCm, DrawingHeightTwips(c) / kTwipsPerCm);
}

inline void ScaleToMillimetres(Canvas& c) {
    c.SetScale(0, 0, DrawingWidthTwips(c) / kTwipsPerMm, DrawingHeightTwips(c) / kTwipsPerMm);
}

inline void ScaleToTwips(Canvas& c) {
    c.SetScale(0, 0, DrawingWidthTwips(c), DrawingHeightTwips(c));
}

// A line width given in twips, in whole device pixels (at least one).
inline int TwipsToDrawWidth(const Canvas& c, double twips) {
    const int px = static_cast<int>(twips / c.TwipsPerPixelX() + 0.5);
    return px < 1 ? 1 : px;
}

}  // namespace vp
