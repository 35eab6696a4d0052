// Case-insensitive comparison of 8-bit names (sections, keys, file names), as the Windows
// platform compares them: ASCII letters fold, every other byte must match.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vp {

bool EqualsNoCase(std::string_view a, std::string_view b);
// The order of a sorted list box: by text, ASCII letters folded ("BAMBERG" after "Avallon").
bool LessNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);
// Blanks and tabs removed at both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace vp
