// SPDX-License-Identifier: GPL-3.0-or-later
// A window too tall (or too wide) for its screen even at its least size: its body, everything
// but the row of buttons at its foot, goes into a scroll area, so that the window fits the
// screen and its buttons stay in view. Lists, trees and grids give way first, down to their
// least height (platform/ui/whole_rows_holder.h); only what is still too tall scrolls.
// The screen keeper (platform/ui/screen_fit.h) does it for every window of the program.
// In a body that scrolls the wheel scrolls the body: a slider, spin box, drop-down or tab strip
// under the pointer takes the wheel only when a turn begins over it while it has the keyboard,
// as in the common desktop programs, so that a turn meant for the body changes no value the
// pilot is not looking at (platform/ui/scrolled_body_wheel.h).
#pragma once

#include <QSize>

class QWidget;

namespace vp {

// Puts the window's body into a scroll area when its least frame is larger than room (the
// screen's available size), once; a window of a fixed size keeps its width and takes the
// room's height. True when the body scrolls (now or since an earlier call). Each call gives the
// body's value controls the wheel rule, also those added since the last one.
bool ScrollBodyToFit(QWidget* window, const QSize& room);

// Takes the window's body out of its scroll area again where room (a screen grown back) holds
// the window's least frame without scrolling: the window is laid out as it was before, without a
// scroll bar's room, at the size it wants within the room. True when it did.
bool UnscrollBodyWhereItFits(QWidget* window, const QSize& room, const QSize& wanted);

// The size without the scroll bar's strip: where size has the width the window took for the
// strip as its body began to scroll, the width it had before; else size itself. A size taken for
// the window's own while its body scrolls (a window manager may report the least width the
// scroll bar asks for before the height the window was given with it) gives the strip back when
// the body stops scrolling, whatever order the window system reported its sizes in.
QSize WithoutScrollStrip(const QWidget* window, const QSize& size);

// The scroll area that holds the window's body, or none.
QWidget* ScrolledBody(const QWidget* window);

}  // namespace vp
