// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's default button, the one Return presses. Some desktop themes (GNOME's) make Return
// press the focused button or check box as Space does: a dialog that opened with the keyboard on
// a check box would tick it on Return instead of giving its answer. So the dialog opens with the
// keyboard on its default button wherever it would start on a control that may keep Return for
// itself: another button, a check box, a drop-down without a text box (such a theme opens its
// list), a text of several lines. One that starts on a box that hands Return on (a text box, a
// list) keeps it there. Such a theme also lets a frame (a group box) take Return as it would for
// its check box, even when it has none: in a dialog with a default button, Return typed in a box
// inside a frame reaches the dialog.
#pragma once

class QPushButton;
class QWidget;

namespace vp {

// Makes button its dialog's default and, each time the dialog opens while the button is still
// its default, puts the keyboard on it as above.
void SetDefaultButton(QPushButton* button);

// The control the keyboard starts on as the window opens: the one that had it, else the first
// that Tab reaches; none when nothing takes the keyboard.
QWidget* KeyboardStart(QWidget* window);

}  // namespace vp
