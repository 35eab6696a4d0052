// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the desktop's window manager adds around a top-level window: its title bar and
// borders. What the pilot sees of a window is its frame, so windows are placed and kept on the
// screen by it. The window manager tells the frame only once a window shows; until then a window
// is taken to get the frame the program's windows of its kind (fixed or resizable) already shown
// got, else a usual desktop's.
// Where no window manager adds one (the tests' offscreen screens), the usual frame is assumed,
// so that what fits there fits on a desktop.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vp {

// A usual desktop's frame: a title bar and thin borders (left, top, right, bottom).
inline constexpr QMargins kUsualWindowFrame{2, 24, 2, 5};

// The frame the window has or is going to get around its body; none for pop-ups, frameless
// windows and windows the desktop maximises (which it fits itself).
QMargins WindowFrameMargins(const QWidget* window);
// The body of the window with that frame around it, in screen coordinates; of a maximised
// window, the frame the desktop fits to the screen (its title bar over its body).
QRect SeenFrameGeometry(const QWidget* window);
// The frame of a window whose body would have the given size.
QSize FrameSizeFor(const QWidget* window, const QSize& body);
// The same for a window that is to be of a fixed size once it is laid out: the frame it is
// going to get as such (many window managers give it no grip along its lower edge).
QSize FixedFrameSizeFor(const QWidget* window, const QSize& body);
// Moves and sizes the window so that its frame covers frame: the body is set, which every
// window manager keeps where it is asked, whether it has framed the window yet or not.
void SetFrameGeometry(QWidget* window, const QRect& frame);
// The window's frame centred on the owner's frame, at the window's present size.
void CentreFrameOn(QWidget* window, const QWidget* owner);

}  // namespace vp
