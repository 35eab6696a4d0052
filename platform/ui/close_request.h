// SPDX-License-Identifier: GPL-3.0-or-later
// What a window's close request does: the close button of its title bar, Alt+F4 or any other
// close of the window manager, and QWidget::close() from outside, all of which reach the window
// as one QCloseEvent. A window whose close request is its own command runs that command instead
// of merely hiding, so the request leaves the program as the command leaves it; a window without
// a close box asks the window manager for no close button and refuses the request (window
// managers that ignore that ask still send it).
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace vp {

// From now on a close request to window runs command instead of hiding the window. The request
// is granted when the command has hidden the window (by hide() or a dialog's done(), never by
// close(), which does nothing while the request runs) and refused when the window stays open.
void SetCloseCommand(QWidget& window, std::function<void()> command);

// The close request clicks button, when it is shown and enabled; else it changes nothing.
void SetCloseButton(QWidget& window, QAbstractButton& button);

// A window without a close box: no close, minimise or maximise button in its title bar (to be
// called before the window is first shown), and a close request that changes nothing.
void RemoveCloseBox(QWidget& window);

// A window without a close box whose close request runs its Cancel button (when it is shown
// and enabled; else the request changes nothing).
void RemoveCloseBox(QWidget& window, QAbstractButton& cancel);

// True when the window asks the window manager for a close button.
bool AsksForCloseButton(const QWidget& window);

}  // namespace vp
