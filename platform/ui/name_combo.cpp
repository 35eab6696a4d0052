// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/name_combo.h"

#include <QComboBox>

namespace vp {

void MakeNameCombo(QComboBox& combo) {
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the box also matches a typed name to its entries case-sensitively.
    combo.setCompleter(nullptr);
}

}  // namespace vp
