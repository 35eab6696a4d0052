// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes where the pilot types a name to add (templates, call signs): the name is taken
// exactly as typed. A completion from the list would turn "mytemplate" into "MyTemplate" and so
// pick another entry; names that differ only in case are different names.
#pragma once

class QComboBox;

namespace vp {

// Makes combo editable for names: no completion from the list, and a typed name is never added
// to the list by the box itself (the page adds it with its own rules).
void MakeNameCombo(QComboBox& combo);

}  // namespace vp
