// The settings file as a Windows profile file: every call reads the file afresh, every write
// rewrites it at once. Sections and keys match without regard to case; a missing file, section
// or key gives the default; a write creates the file and the section when they are missing and
// keeps every other line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vp {

// The key's whole number. A key whose text does not start with a number reads as 0, as the
// platform's profile reader does; a missing key gives def.
int32_t IniReadInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int32_t def);

// The key's text without surrounding blanks and without one pair of enclosing quotes, cut at
// its first NUL; def when the key is missing. Texts of any length are returned whole.
std::string IniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view def);

// Decimal text of value. Returns false when the file cannot be written.
bool IniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 int32_t value);

// Writes text unchanged, except that it ends at a line break: a value cannot add lines.
bool IniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view text);

}  // namespace vp
