// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shown_path.h"

#include <filesystem>

#include "platform/paths.h"

namespace vp {

std::string ShownPath(std::string_view programPath) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string shown;
    shown.reserve(programPath.size());
    for (char c : programPath) {
        if (!IsPathSeparator(c)) {
            shown += c;
        } else if (shown.empty() || shown.back() != separator) {
            shown += separator;
        }
    }
    if (shown.size() > 1 && shown.back() == separator) shown.pop_back();
    return shown;
}

}  // namespace vp
