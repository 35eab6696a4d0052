// SPDX-License-Identifier: GPL-3.0-or-later
// Growing the bounding box of a line or surface record (fields MinLat, MaxLat, MinLon,
// MaxLon) over its points, and reading a text field of a scenery file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/units/scenery_units.h"

namespace vp {

template <typename Bounded>
void TakeInBounds(Bounded& b, float lon, float lat) {
    b.MinLat = std::min(b.MinLat, lat);
    b.MaxLat = std::max(b.MaxLat, lat);
    b.MinLon = std::min(b.MinLon, lon);
    b.MaxLon = std::max(b.MaxLon, lon);
}

// The n bytes from 1-based position pos as text, cut at the end of the view.
inline std::string TextAt(ByteView v, int64_t pos, int64_t n) {
    if (n <= 0 || pos < 1 || static_cast<uint64_t>(pos) > v.size()) return {};
    const int64_t avail = static_cast<int64_t>(v.size()) - (pos - 1);
    return std::string(reinterpret_cast<const char*>(v.data()) + pos - 1,
                       static_cast<size_t>(std::min(n, avail)));
}

}  // namespace vp
