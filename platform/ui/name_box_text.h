// SPDX-License-Identifier: GPL-3.0-or-later
// A text the program writes into a one-line box (a name, a path, a value) is shown from its
// start, as a name is read, also when it is longer than the box: a line edit otherwise scrolls to
// its end, where writing leaves the cursor. Only the program's own writing comes here: what the
// pilot types, pastes, drops, undoes or picks from a completion list stays as the box handles it.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

namespace vp {

// Writes text into box, its cursor at the start. A box that already holds text is left as it
// is: a window showing its controls again after the pilot's edit keeps the pilot's cursor,
// selection and undo steps.
void ShowNameText(QLineEdit* box, const QString& text);

// Chooses entry index of a combo box; an editable one shows the entry's text from its start.
void ShowChosenEntry(QComboBox* box, int index);

}  // namespace vp
