// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/services/combo_items.h"

namespace vp {

// Scans the item data from the front, so with duplicates the lowest index wins; an empty list
// gives -1.
int FindComboItemData(std::span<const int32_t> itemData, int32_t value) {
    for (size_t i = 0; i < itemData.size(); ++i)
        if (itemData[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace vp
