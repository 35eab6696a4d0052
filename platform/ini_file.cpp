// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini_file.h"

#include <charconv>
#include <limits>

#include "platform/ini_document.h"
#include "platform/text_compare.h"

namespace vp {

namespace {

std::optional<std::string> ReadValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    IniDocument doc;
    if (!IniDocument::Load(file, doc)) return std::nullopt;
    return doc.RawValue(section, key);
}

std::string CutAtNul(std::string s) {
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return s;
}

std::string Unquote(std::string_view v) {
    v = TrimBlanks(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

}  // namespace

int32_t IniReadInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int32_t def) {
    auto raw = ReadValue(file, section, key);
    if (!raw) return def;
    std::string text = Unquote(*raw);
    const char* b = text.data();
    const char* e = b + text.size();
    bool negative = false;
    if (b < e && (*b == '-' || *b == '+')) negative = (*b++ == '-');
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(b, e, value);
    if (ec == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    if (ptr == b) return 0;
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string IniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view def) {
    auto raw = ReadValue(file, section, key);
    if (!raw) return CutAtNul(std::string(def));
    return CutAtNul(Unquote(*raw));
}

bool IniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 int32_t value) {
    return IniWriteString(file, section, key, std::to_string(value));
}

bool IniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view text) {
    IniDocument doc;
    if (!IniDocument::Load(file, doc)) return false;
    size_t lineBreak = text.find_first_of("\r\n");
    if (lineBreak != std::string_view::npos) text = text.substr(0, lineBreak);
    doc.SetValue(section, key, text);
    return doc.Save(file);
}

}  // namespace vp
