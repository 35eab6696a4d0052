// SPDX-License-Identifier: GPL-3.0-or-later
// The frame an X11 window manager reports for a window: the window's _NET_FRAME_EXTENTS, which
// the manager sets once it has framed the window. Read afresh at each call, so that what the
// window system has guessed or kept from before is never taken for it. A window the manager has
// let go (hidden) keeps the extents it left there, openbox's all zero: they are taken only while
// the manager manages the window, as its WM_STATE says.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;
class QWindow;

namespace vp {

// The frame's borders in the program's pixels, each rounded up to whole pixels at the window's
// scale (a border covers whole device pixels); none when the program does not run under X11,
// the window has no window of the window system yet, or the window manager has reported nothing.
std::optional<QMargins> X11FrameExtents(const QWidget& window);

// From now on, while owner lives, calls changed for a window of the program's each time the
// window manager changes what it reports of the window's frame (its extents or its WM_STATE),
// once the event loop has handled the change. A busy manager may map a window before it sets
// them, so that they come after the window has shown. Does nothing where the program does not
// run under X11.
void WatchX11FrameReports(QObject* owner, std::function<void(QWindow*)> changed);

}  // namespace vp
