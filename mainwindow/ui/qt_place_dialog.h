// SPDX-License-Identifier: GPL-3.0-or-later
// PlaceDialog for windows: reads owner, window and screen in twips and moves the window.
#pragma once

class QWidget;

namespace vp {

void PlaceDialog(const QWidget* owner, QWidget* window, int mode, int openDesignWindows = 0);

}  // namespace vp
