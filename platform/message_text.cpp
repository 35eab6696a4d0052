// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_text.h"

#include "platform/shown_path.h"
#include "platform/windows_1252.h"

namespace vp {

// Converts UTF-8 system texts, file paths and program paths to the code page of messages, with
// both path functions ending in the same conversion.
std::string MessageText(std::string_view systemText) {
    return Utf8ToCp1252Shown(systemText);
}

std::string MessagePath(const std::filesystem::path& path) {
    return MessageText(path.string());
}

std::string MessageProgramPath(std::string_view programPath) {
    return MessageText(NativeShownPath(programPath));
}

}  // namespace vp
