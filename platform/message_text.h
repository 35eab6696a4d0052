// SPDX-License-Identifier: GPL-3.0-or-later
// Message texts are 8-bit text, as the stored files hold it (MessageService::Show): a stored
// name enters a message as it is. Texts from the system are UTF-8 (a path the file system
// names, a folder chosen, an error the system words) and are converted once, here, where they
// enter a message; a letter the code page lacks shows as '?'.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vp {

// A text of the system (UTF-8) in a message.
std::string MessageText(std::string_view systemText);
// A path of the file system in a message, as the system names it.
std::string MessagePath(const std::filesystem::path& path);
// A program path in a message, in this system's form (ShownPath), each part named as the file
// system names it (NativeName): a stored part stays as it is, a part from the system is
// converted.
std::string MessageProgramPath(std::string_view programPath);

}  // namespace vp
