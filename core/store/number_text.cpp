// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/number_text.h"

#include <locale>
#include <sstream>

namespace vp {

// Turns text into a double through a classic-locale stream, leaving *value untouched on failure.
bool ParseNumberText(const std::string& text, double* value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> std::ws >> v;
    if (in.fail()) return false;
    in >> std::ws;
    // Only eof is tested, because ws on a stream already at its end can set the fail bit.
    if (!in.eof()) return false;
    if (value) *value = v;
    return true;
}

}  // namespace vp
