// An ini text held as its lines: section header lines "[Name]" followed by "Key=Value" lines.
// Lookups ignore case and the blanks around names; edits touch only the line they change, so
// comments, unknown keys and the order of everything else are kept. The settings file and the
// registry store both keep their contents in this form.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vp {

class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // Reads a file. A missing file gives an empty document and true; an unreadable one false.
    static bool Load(const std::filesystem::path& path, IniDocument& out,
                     std::string* error = nullptr);
    // Writes the document to a temporary file and renames it over path.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

    bool HasSection(std::string_view section) const;
    // The text after '=' of the first matching key in the first matching section, as stored
    // (no blanks removed), or nothing.
    std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;
    // Sets key=value, replacing the key's line, adding the key at the end of the section, or
    // adding the section at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Adds an empty section when it is missing.
    void AddSection(std::string_view section);

    std::string Text() const;

  private:
    // Index of the header line of the section, or -1.
    long FindSection(std::string_view section) const;
    // One past the last non-blank line of the section starting at header line h.
    size_t SectionEnd(size_t h) const;

    std::vector<std::string> lines_;
    std::string eol_ = "\r\n";
};

}  // namespace vp
