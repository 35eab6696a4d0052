// SPDX-License-Identifier: GPL-3.0-or-later
// Enter on a focused button of a window that is not a dialog presses it, as on the desktops
// the pilots came from (Qt leaves Enter to a dialog's default button only).
#pragma once

class QWidget;

namespace vp {

// From now on Enter or Return on an enabled push button inside window clicks it.
void EnterPressesFocusedButton(QWidget* window);

}  // namespace vp
