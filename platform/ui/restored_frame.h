// SPDX-License-Identifier: GPL-3.0-or-later
// A window restored from maximised gets back the place and size it had before, however it is
// restored: its title bar's button, the desktop's keyboard shortcut or task bar (which send the
// window manager's state change), or the program. Window managers tell the maximised size before
// the state, so a window's own record of its normal size can already hold the maximised one, and
// some then restore a frame of their own (at the screen's edge).
#pragma once

class QWidget;

namespace vp {

// From now on, while the window lives, it is given back its last normal place and size whenever
// it leaves the maximised state for the normal one.
void KeepFrameThroughMaximise(QWidget* window);

}  // namespace vp
