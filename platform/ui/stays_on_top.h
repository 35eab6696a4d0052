// SPDX-License-Identifier: GPL-3.0-or-later
// A window made topmost (above the program's other windows) or topmost no more. The window
// system takes the change only on a window made anew, and Qt puts the new window back by the
// corner of its frame, taken from the frame the window system knew of the old one: on a window
// not shown yet, or whose frame the window manager had not reported, that is its body's corner,
// and the window manager puts the frame there, the body a title bar lower than the program had
// placed it. The window keeps its place and size instead, its body where it was.
#pragma once

class QWidget;

namespace vp {

// Sets or clears the window's stay-on-top hint; a shown window shows again where it was.
void SetStaysOnTop(QWidget* window, bool on);

}  // namespace vp
