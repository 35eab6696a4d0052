// The cancel button of a window that is not a dialog: Esc presses it, as a dialog's Esc
// rejects it, wherever the focus is inside the window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QWidget;

namespace vp {

// From now on Esc in window clicks button (while the button is enabled).
void SetCancelButton(QWidget* window, QAbstractButton* button);

}  // namespace vp
