// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini_file.h"

#include <charconv>
#include <limits>
#include <utility>

#include "platform/text_compare.h"

namespace vp {

namespace {

// Reads and writes single keys of an ini file through IniDocument, either one file access per key
// or many keys through one IniFileEdit. Reads fetch the raw text after '=' and then turn it into a
// number or a string, with the same conversions in both modes, so the modes agree on every value.
// An unreadable file and a missing key both come back as nullopt and end in the caller's default.
// Writes load the document, change one line and save it, or collect in doc_ until Save.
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
    // The size check keeps a lone quote from serving as both ends of a pair. Blanks inside the
    // quotes survive, so a value that needs leading blanks can be stored quoted.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// The number ends at the first character that is not a digit: "12 km" gives 12, while "km" and "-"
// give 0. Results outside 32 bits are clamped, not wrapped.
int32_t IntOfValue(const std::optional<std::string>& raw, int32_t def) {
    if (!raw) return def;
    std::string text = Unquote(*raw);
    const char* b = text.data();
    const char* e = b + text.size();
    bool negative = false;
    // The sign is taken by hand because std::from_chars does not accept a leading '+'.
    if (b < e && (*b == '-' || *b == '+')) negative = (*b++ == '-');
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(b, e, value);
    // Digits too many even for 64 bits leave value unset, so this case must be settled before
    // value is used. Smaller excesses are clamped below: 3000000000 gives 2147483647.
    if (ec == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    if (ptr == b) return 0;
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string StringOfValue(const std::optional<std::string>& raw, std::string_view def) {
    if (!raw) return CutAtNul(std::string(def));
    // The cut comes after the quotes are removed; cutting first could lose the closing quote and
    // leave the opening one in the result.
    return CutAtNul(Unquote(*raw));
}

// A written value ends at its first line break.
std::string_view OneLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

int32_t IniReadInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int32_t def) {
    return IntOfValue(ReadValue(file, section, key), def);
}

std::string IniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view def) {
    return StringOfValue(ReadValue(file, section, key), def);
}

bool IniWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 int32_t value) {
    return IniWriteString(file, section, key, std::to_string(value));
}

bool IniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view text) {
    IniDocument doc;
    // Stopping here keeps a file that could not be read from being replaced by one holding this
    // key alone.
    if (!IniDocument::Load(file, doc)) return false;
    doc.SetValue(section, key, OneLine(text));
    return doc.Save(file);
}

IniFileEdit::IniFileEdit(std::filesystem::path file, IniSaving saving)
    : file_(std::move(file)), saving_(saving) {
    // With EachKey nothing is loaded: doc_ stays empty and readable_ false, and neither is
    // consulted in that mode.
    if (saving_ == IniSaving::AtSave) readable_ = IniDocument::Load(file_, doc_, &readError_);
}

// With AtSave the answer comes from doc_, so writes not yet saved are already seen, and changes
// made to the file by others since construction are not.
int32_t IniFileEdit::ReadInt(std::string_view section, std::string_view key, int32_t def) const {
    if (saving_ == IniSaving::EachKey) return IniReadInt(file_, section, key, def);
    return IntOfValue(doc_.RawValue(section, key), def);
}

std::string IniFileEdit::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
    if (saving_ == IniSaving::EachKey) return IniReadString(file_, section, key, def);
    return StringOfValue(doc_.RawValue(section, key), def);
}

void IniFileEdit::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFileEdit::WriteString(std::string_view section, std::string_view key,
                              std::string_view text) {
    written_ = true;
    if (saving_ == IniSaving::EachKey) {
        if (!IniWriteString(file_, section, key, text)) failed_ = true;
        return;
    }
    doc_.SetValue(section, key, OneLine(text));
}

bool IniFileEdit::Save(std::string* error) {
    // Without a write since the last Save the file is left alone, and even one that could not be
    // read is no failure.
    if (!written_) return true;
    written_ = false;
    // The keys are already in the file, so this only reports whether a write failed since the last
    // Save and clears the mark; *error is not filled.
    if (saving_ == IniSaving::EachKey) return !std::exchange(failed_, false);
    if (!readable_) {
        // A file that could not be read is not overwritten with the keys alone.
        if (error) *error = readError_;
        return false;
    }
    return doc_.Save(file_, error);
}

}  // namespace vp
