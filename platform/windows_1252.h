// The code page of the program's 8-bit text: the stored files keep Western European text, one
// byte a letter, as Windows-1252. The one table of it, shared by the windows' text conversion
// (platform/ui/stored_text.h) and the names the program gives files (platform/paths.h).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vp {

// The character of a byte; the five bytes the code page leaves undefined stay the control
// characters of their value.
char32_t Cp1252Char(unsigned char byte);
// The byte of a character, or -1 when the code page has none.
int Cp1252Byte(char32_t ch);

// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view bytes);
// 8-bit text as UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 as 8-bit text; nothing when the bytes are not UTF-8 or hold a character the code page
// lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
// UTF-8 as 8-bit text to show: a character the code page lacks, and a byte that begins no
// character, become '?'.
std::string Utf8ToCp1252Shown(std::string_view utf8);

}  // namespace vp
