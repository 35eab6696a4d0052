// SPDX-License-Identifier: GPL-3.0-or-later
// A message box, a question or a small dialog opens over the window that asked for it: its
// frame (platform/ui/window_frame.h) centred on that window's frame and kept inside the screen.
// Such a window learns its final size only while it shows (a message box sizes itself to its
// text then), so it is placed as it shows and again at each size it takes before the desktop
// maps it: it never shows anywhere else first. A later showing is centred again, on where its
// owner is then.
#pragma once

#include <QPointer>

class QWidget;

namespace vp {

// The window that asks when a box opens now: the window an AskingAbout names, else the active
// window, else the topmost modal one, else the program's main window; null when none shows.
QWidget* AskingWindow();

// While it lives, the boxes that open are about window, whichever window is active: a window
// closing from behind (the window manager's close) or one the program closes from elsewhere
// (File > Exit) asks its question over itself.
class AskingAbout {
  public:
    explicit AskingAbout(QWidget* window);
    ~AskingAbout();
    AskingAbout(const AskingAbout&) = delete;
    AskingAbout& operator=(const AskingAbout&) = delete;

  private:
    QPointer<QWidget> before_;
};

// Opens window centred on owner's frame; on the available area of the screen when owner is
// null or not shown.
void OpenCentredOn(QWidget* window, QWidget* owner);

// A dialog that shows without a place the program gave it (a file, colour or printer chooser,
// a message box) opens centred on its parent's window, or on the window that asks when it has
// no parent. Called by the screen keeper for every window that shows.
void CentreUnplacedDialog(QWidget* window);

}  // namespace vp
