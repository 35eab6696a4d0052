// SPDX-License-Identifier: GPL-3.0-or-later
// Platform colour numbers (red + 256 * green + 65536 * blue) and Qt colours.
#pragma once

#include <QColor>
#include <cstdint>

namespace vp {

inline QColor ColourFromNumber(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline int32_t NumberFromColour(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

}  // namespace vp
