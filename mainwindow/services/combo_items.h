// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a combo box entry by its item data.
#pragma once

#include <cstdint>
#include <span>

namespace vp {

// FindComboItemData: the index of the first entry whose item data equals value, -1 when none.
int FindComboItemData(std::span<const int32_t> itemData, int32_t value);

}  // namespace vp
