// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/services/place_dialog.h"

#include <cmath>

namespace vp {

namespace {

// Integer division of two values rounded to whole numbers first (halves to even).
double WholeDiv(double a, double b) {
    // Both operands are rounded before the division, and the quotient is cut toward zero: 5 by 2
    // gives 2, -5 by 2 gives -2.
    const double ra = std::nearbyint(a), rb = std::nearbyint(b);
    if (rb == 0) return 0;
    return std::trunc(ra / rb);
}

}  // namespace

// The mode picks a wished corner, then the limits at the end correct it for every mode. Example:
// on a screen 15360 wide, an owner at 3000 with width 6000 has more room on its right, so mode 0
// wishes for 9000; a window 8000 wide would end at 17000 and is moved back to 7360.
TwipPoint PlaceDialog(const TwipRect& owner, double width, double height, int mode,
                      const PlaceScreen& screen, int openDesignWindows) {
    const double SW = screen.Width, SH = screen.Height;
    // On equal room the left side is taken.
    const bool moreRoomRight = SW - (owner.Left + owner.Width) > owner.Left;
    double left = 0, top = 0;
    switch (mode) {
        case kPlaceCentreOnOwner:
            left = owner.Left + WholeDiv(owner.Width - width, 2);
            top = owner.Top + WholeDiv(owner.Height - height, 2);
            break;
        case kPlaceBesideOwner:
            left = moreRoomRight ? owner.Left + owner.Width : owner.Left - width;
            top = owner.Top;
            break;
        case kPlaceScreenCentre:
            left = WholeDiv(SW - width, 2) + kPlaceMinLeft;
            top = WholeDiv(SH - height, 2) + kPlaceMinTop;
            break;
        case kPlaceRightEdge:
            left = SW - width;
            top = kPlaceMinTop;
            break;
        case kPlaceTopLeft:
            left = kPlaceMinLeft;
            top = kPlaceMinTop;
            break;
        case kPlaceScreenEdge:
            // The 0 for the left side is raised to kPlaceMinLeft by the corner rule below.
            left = moreRoomRight ? SW - width : 0;
            top = owner.Top;
            break;
        case kPlaceDesignWindow: {
            // Each open window adds one step away from the owner: three of them at 15 twips per
            // pixel shift by 3 * 20 * 15 = 900 twips, to the left when the window goes on the left
            // side.
            const double dx = openDesignWindows * kDesignWindowShiftPixels * screen.TwipsPerPixelX;
            const double dy = openDesignWindows * kDesignWindowShiftPixels * screen.TwipsPerPixelY;
            left = moreRoomRight ? owner.Left + owner.Width + dx : owner.Left - width - dx;
            top = owner.Top + dy;
            break;
        }
        // An unknown mode keeps 0, 0 and so ends at the minimum corner.
        default:
            break;
    }
    // The right and bottom limits must come first, since they can push the corner below the
    // minimum, which the last two checks then restore.
    if (left + width > SW) left = SW - width;
    if (top + height > SH) top = SH - height;
    // The corner rule wins when the window is larger than the screen.
    if (left < kPlaceMinLeft) left = kPlaceMinLeft;
    if (top < kPlaceMinTop) top = kPlaceMinTop;
    return {left, top};
}

}  // namespace vp
