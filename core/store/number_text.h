// Numbers typed or stored as text, read with a point as decimal separator whatever the locale.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vp {

// True when the whole text (blanks around it allowed) is one number; the value in *value.
bool ParseNumberText(const std::string& text, double* value);

}  // namespace vp
