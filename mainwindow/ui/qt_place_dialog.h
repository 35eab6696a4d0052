// SPDX-License-Identifier: GPL-3.0-or-later
// PlaceDialog for windows: reads owner, window and screen in twips and moves the window.
#pragma once

#include <functional>

#include "mainwindow/services/place_dialog.h"

class QSize;
class QWidget;

namespace vp {

// openDesignWindows: the chart design windows open before this one (mode 5 shifts by them);
// kNoDesignCascade for the other modes.
void PlaceDialog(const QWidget* owner, QWidget* window, int mode, int openDesignWindows);

// Runs grown, which lays the window out for the size it returns (widened for the names it
// shows, platform/ui/text_box_room.h) while the window keeps its present size, and gives the
// window that size. A shown window that grew stands again where mode places it on owner, if it
// stood there before; one the pilot has moved elsewhere keeps its place: its frame grows around
// the centre he gave it, within the screen, and does not jump back under his eyes while he types.
// Size and place are asked of the window system at once.
void GrowInPlace(const QWidget* owner, QWidget* window, int mode,
                 const std::function<QSize()>& grown);

}  // namespace vp
