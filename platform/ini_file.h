// The settings file as a Windows profile file: every call reads the file afresh, every write
// rewrites it at once; IniFileEdit reads it once and writes all its changes with one rewrite.
// Sections and keys match without regard to case; a missing file, section or key gives the default;
// a write creates the file and the section when they are missing and keeps every other line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_document.h"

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

// How an IniFileEdit's writes reach the file.
enum class IniSaving {
    AtSave,   // kept in memory, the whole file rewritten once by Save
    EachKey,  // every key loads and rewrites the file, as the functions above do
};

// One settings file read once; its keys are read and changed in memory with the rules of the
// functions above, and Save writes every change with a single atomic rewrite. Saving the
// same keys in the same order gives the same bytes as writing them one by one.
class IniFileEdit {
  public:
    explicit IniFileEdit(std::filesystem::path file, IniSaving saving = IniSaving::AtSave);

    int32_t ReadInt(std::string_view section, std::string_view key, int32_t def) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    void WriteInt(std::string_view section, std::string_view key, int32_t value);
    void WriteString(std::string_view section, std::string_view key, std::string_view text);

    // Writes the file when a key was written. False when it could not be read or written, with
    // the system's reason in *error (kept only for the whole-file rewrite).
    bool Save(std::string* error = nullptr);

  private:
    std::filesystem::path file_;
    IniSaving saving_;
    IniDocument doc_;
    bool readable_ = false;
    std::string readError_;
    bool written_ = false;
    bool failed_ = false;
};

}  // namespace vp
