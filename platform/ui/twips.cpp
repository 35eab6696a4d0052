// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/twips.h"

#include <QScreen>
#include <cmath>

namespace vp {

double TwipsPerPixel(const QScreen* screen) {
    double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // A dpi of zero or less never reaches the division; 120 dpi gives 12.
    return dpi > 0 ? 1440.0 / dpi : kTwipsPerPixel;
}

int TwipsToPixels(double twips, const QScreen* screen) {
    // Rounding to the nearest pixel loses the remainder: at 96 dpi 100 twips give 7, which convert
    // back to 105.
    return static_cast<int>(std::lround(twips / TwipsPerPixel(screen)));
}

int PixelsToTwips(double pixels, const QScreen* screen) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixel(screen)));
}

}  // namespace vp
