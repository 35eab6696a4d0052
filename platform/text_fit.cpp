// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_fit.h"

#include <cmath>

namespace vp {

// Measures the remaining text anew after each removal; an empty text comes back empty.
std::string FitTextToWidth(const Canvas& surface, std::string_view text, double width) {
    std::string s(text);
    while (s.size() > 1 && std::fabs(surface.TextWidth(s)) > width) s.pop_back();
    return s;
}

}  // namespace vp
