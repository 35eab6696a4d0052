// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/ui/qt_combo_items.h"

#include <QComboBox>
#include <vector>

#include "mainwindow/services/combo_items.h"

namespace vp {

// Copies the entries that hold a number into a plain list and lets the overload for lists search
// it. Positions there can differ from the combo's, so index maps them back: with numbers only at
// entries 0 and 2, a match at 1 answers 2. A null combo answers -1.
int FindComboItemData(const QComboBox* combo, int32_t value) {
    if (!combo) return -1;
    std::vector<int32_t> data;
    std::vector<int> index;  // entries without a number never match
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const int32_t d = combo->itemData(i).toInt(&ok);
        if (!ok) continue;
        data.push_back(d);
        index.push_back(i);
    }
    const int found = FindComboItemData(data, value);
    return found < 0 ? -1 : index[static_cast<size_t>(found)];
}

}  // namespace vp
