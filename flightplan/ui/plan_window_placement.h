// SPDX-License-Identifier: GPL-3.0-or-later
// Where the flight-plan window stands while its pages change its width. It opens at a screen
// edge beside the main window; the weather page widens it toward the screen's centre, keeping
// the edge it stands at, so that it neither leaves the screen nor jumps over the main window,
// and a narrow page brings it back to where it stood. Its height never changes with a page.
#pragma once

#include <QRect>

class QWidget;

namespace vp {

// The frame at a new width: the side that lies toward its nearer screen edge stays, the other
// side moves, and the frame is kept inside the available area. Top and height stay.
QRect FrameAtWidth(const QRect& frame, int width, const QRect& available);

class PlanWindowPlacement {
  public:
    // The frame for the weather page, from the frame of the narrow page it leaves.
    QRect Widened(const QRect& narrow, int width, const QRect& available);
    // The frame for a narrow page: where the window stood before it was widened, while it
    // still stands as widened; else the current frame at the new width.
    QRect Narrowed(const QRect& current, int width, const QRect& available) const;

  private:
    QRect narrow_;
    QRect wide_;
};

// Gives the window that frame (its position and its frame's size).
void SetFrame(QWidget& window, const QRect& frame);

}  // namespace vp
