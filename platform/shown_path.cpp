// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shown_path.h"

#include <filesystem>

#include "platform/paths.h"

namespace vp {

// Turns a path's separators into the system's own in one pass and, for the native form, then names
// each part through NativeName while copying the separators as they are.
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
    // A lone separator stays, as the root would otherwise become empty text.
    if (shown.size() > 1 && shown.back() == separator) shown.pop_back();
    return shown;
}

std::string NativeShownPath(std::string_view programPath) {
    const std::string shown = ShownPath(programPath);
    std::string native;
    native.reserve(shown.size());
    size_t at = 0;
    // The loop runs with at equal to the size only for an empty path or after a lone separator,
    // where the part is empty.
    while (at <= shown.size()) {
        size_t end = at;
        while (end < shown.size() && !IsPathSeparator(shown[end])) ++end;
        native += NativeName(std::string_view(shown).substr(at, end - at));
        if (end < shown.size()) native += shown[end];
        at = end + 1;
    }
    return native;
}

}  // namespace vp
