// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_text.h"

#include "platform/paths.h"
#include "platform/shown_path.h"
#include "platform/windows_1252.h"

namespace vp {

std::string MessageText(std::string_view systemText) {
    return Utf8ToCp1252Shown(systemText);
}

std::string MessagePath(const std::filesystem::path& path) {
    return MessageText(path.string());
}

std::string MessageProgramPath(std::string_view programPath) {
    const std::string shown = ShownPath(programPath);
    std::string text;
    text.reserve(shown.size());
    size_t at = 0;
    while (at <= shown.size()) {
        size_t end = at;
        while (end < shown.size() && !IsPathSeparator(shown[end])) ++end;
        text += MessageText(NativeName(std::string_view(shown).substr(at, end - at)));
        if (end < shown.size()) text += shown[end];
        at = end + 1;
    }
    return text;
}

}  // namespace vp
