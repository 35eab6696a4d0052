// SPDX-License-Identifier: GPL-3.0-or-later
// FindComboItemData for a combo box: entries carry a whole number as their item data.
#pragma once

#include <cstdint>

class QComboBox;

namespace vp {

// The index of the first entry whose item data equals value; -1 when none.
int FindComboItemData(const QComboBox* combo, int32_t value);

}  // namespace vp
