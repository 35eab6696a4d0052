// SPDX-License-Identifier: GPL-3.0-or-later
// An area's save counter: counted up at each save of its file, wrapping before it overflows.
#pragma once

#include <cstdint>

namespace vp {

inline int32_t NextSaveCount(int32_t count) {
    constexpr int64_t kModulus = 2147483647;
    return static_cast<int32_t>((static_cast<int64_t>(count) + 1) % kModulus);
}

}  // namespace vp
