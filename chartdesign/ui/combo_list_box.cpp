// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartdesign/ui/combo_list_box.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/ui/stored_text.h"

namespace vp {

// Refills a combo box from a list with its signals blocked, so no handler sees the passing
// indexes; item data is not carried over.
void ShowCombo(QComboBox* box, const ComboList& list) {
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& text : list.Texts) box->addItem(FromCp1252(text));
    box->setCurrentIndex(list.Selected);
    box->setEnabled(list.Enabled);
}

}  // namespace vp
