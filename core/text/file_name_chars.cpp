// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/file_name_chars.h"

#include <string_view>

namespace vp {

std::string ReplaceFileNameChars(const std::string& text) {
    constexpr std::string_view kReserved = "\\/:*?\"<>|";
    std::string out = text;
    for (char& c : out)
        if (kReserved.find(c) != std::string_view::npos) c = '_';
    return out;
}

}  // namespace vp
