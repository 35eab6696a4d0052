// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window that is about to open goes: by a mode relative to its owner or the screen,
// kept on the screen and clear of its upper left corner. All values are twips of the screen.
#pragma once

namespace vp {

// Every placed window keeps at least this far from the screen's left and top edges.
inline constexpr double kPlaceMinLeft = 400;
inline constexpr double kPlaceMinTop = 330;
// Mode 5 shifts by this many pixels per open chart design window.
inline constexpr double kDesignWindowShiftPixels = 20;
// The count of open design windows for the modes that do not shift by it.
inline constexpr int kNoDesignCascade = 0;

enum PlaceMode : int {
    kPlaceCentreOnOwner = -1,
    kPlaceBesideOwner = 0,
    kPlaceScreenCentre = 1,
    kPlaceRightEdge = 2,
    kPlaceTopLeft = 3,
    kPlaceScreenEdge = 4,
    kPlaceDesignWindow = 5,
};

struct TwipRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PlaceScreen {
    double Width = 0, Height = 0;
    double TwipsPerPixelX = 15, TwipsPerPixelY = 15;
};

struct TwipPoint {
    double Left = 0, Top = 0;
};

// PlaceDialog: the new upper left corner of a window of the given size; its size is kept.
// openDesignWindows counts the chart design windows already open (mode 5 shifts by it; the
// other modes pass kNoDesignCascade).
TwipPoint PlaceDialog(const TwipRect& owner, double width, double height, int mode,
                      const PlaceScreen& screen, int openDesignWindows);

}  // namespace vp
