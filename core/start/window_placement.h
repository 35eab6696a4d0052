// The main window's placement, kept in the program's registry key in twips.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vp {

struct WindowPlacement {
    int32_t Left = 285;
    int32_t Top = 465;
    int32_t Width = 11385;
    int32_t Height = 7980;
};

// Keeps a placement on a screen of the given size (twips): a negative corner becomes 0, one
// beyond the screen moves to 2000 before its edge; a window reaching past the edge shrinks to
// the room left, but not below 2000.
WindowPlacement ClampWindowPlacement(WindowPlacement p, int32_t screenWidth, int32_t screenHeight);

// Reads Left, Top, Width and Height (defaults when missing or not numeric) as stored.
WindowPlacement ReadWindowPlacement();
// The same clamped to the screen.
WindowPlacement RestoreWindowPlacement(int32_t screenWidth, int32_t screenHeight);

// Writes Top, Left, Width and Height; nothing when the window is minimised or maximised.
// Failures (such as a missing program key, which is never created) are ignored.
void SaveWindowPlacement(const WindowPlacement& p, bool minimisedOrMaximised);

}  // namespace vp
