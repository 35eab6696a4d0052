// SPDX-License-Identifier: GPL-3.0-or-later
// The frame an X11 window manager reports for a window: the window's _NET_FRAME_EXTENTS, which
// the manager sets once it has framed the window. Read afresh at each call, so that what the
// window system has guessed or kept from before is never taken for it. A window the manager has
// let go (hidden) keeps the extents it left there, openbox's all zero: they are taken only while
// the manager manages the window, as its WM_STATE says.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace vp {

// The frame's borders in the program's pixels, each rounded up to whole pixels at the window's
// scale (a border covers whole device pixels); none when the program does not run under X11,
// the window has no window of the window system yet, or the window manager has reported nothing.
std::optional<QMargins> X11FrameExtents(const QWidget& window);

}  // namespace vp
