// SPDX-License-Identifier: GPL-3.0-or-later
// The cloud type options of the weather page's three cloud layers: their control indices
// (layer x 20 + type), captions, and which weather model offers them.
#pragma once

#include <cstdint>
#include <span>

namespace vp {

struct CloudOption {
    int Index = 0;  // layer x 20 + type
    int32_t Type = 0;
    const char* Caption = "";
    bool ModelOneOnly = false;  // offered only in the Flight Simulator 2000 model
};

// The options of a cloud layer in their order on the page; type 0 ("none") is the hidden
// option set for an absent layer.
std::span<const CloudOption> CloudOptionsOf(int layer);
// Whether an option can be picked in a weather model.
bool CloudOptionEnabled(const CloudOption& option, int32_t model);

}  // namespace vp
