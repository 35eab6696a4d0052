// SPDX-License-Identifier: GPL-3.0-or-later
// A box the program fills shows the start of its text, as a name is read, also when the text is
// longer than the box: a line edit otherwise scrolls to its end, where filling it leaves the
// cursor. What the pilot types, clicks or drops into a box is left as the box handles it, and
// a box that gets the keyboard with its whole text selected keeps the selection from its start.
#pragma once

class QLineEdit;

namespace vp {

// From now on every line edit of the program, the editable combo boxes' included. Once per
// program; later calls do nothing.
void ShowFilledTextsFromTheirStart();

// A box that shows the end of a path on purpose (the folder it names) is left as it is.
void LetBoxShowItsEnd(QLineEdit* box);

}  // namespace vp
