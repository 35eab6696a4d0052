// SPDX-License-Identifier: GPL-3.0-or-later
// PlaceDialog for windows: reads owner, window and screen in twips and moves the window.
#pragma once

#include "mainwindow/services/place_dialog.h"

class QWidget;

namespace vp {

// openDesignWindows: the chart design windows open before this one (mode 5 shifts by them);
// kNoDesignCascade for the other modes.
void PlaceDialog(const QWidget* owner, QWidget* window, int mode, int openDesignWindows);

}  // namespace vp
