// SPDX-License-Identifier: GPL-3.0-or-later
// The content of a combo box as the chart operations fill it: entries with their item data,
// the selected entry and the enabled state. The design windows copy it into their controls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vp {

struct ComboList {
    std::vector<std::string> Texts;
    std::vector<int32_t> ItemData;
    int Selected = -1;  // list index, -1 none
    bool Enabled = true;

    void Clear() {
        Texts.clear();
        ItemData.clear();
        Selected = -1;
    }
    void Add(const std::string& text, int32_t data) {
        Texts.push_back(text);
        ItemData.push_back(data);
    }
    int Count() const { return static_cast<int>(Texts.size()); }
    // The first entry whose item data equals value; -1 when none.
    int Find(int32_t value) const {
        const auto at = std::find(ItemData.begin(), ItemData.end(), value);
        return at == ItemData.end() ? -1 : static_cast<int>(at - ItemData.begin());
    }
    int32_t SelectedData() const {
        return Selected >= 0 && Selected < Count() ? ItemData[Selected] : -1;
    }
};

}  // namespace vp
