// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini_document.h"

#include <fstream>
#include <sstream>

#include "platform/text_compare.h"
#include "platform/whole_file.h"

namespace vp {

namespace {

// The section name of a header line, or nothing when the line is not a header.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view t = TrimBlanks(line);
    // The front is known to be '[' here, so the ']' found below sits at index 1 or later and the
    // length close - 1 cannot wrap. "[]" passes and gives an empty name, which still counts as a
    // header and ends the section before it.
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first ']' is dropped: "[ Main ] old" gives "Main".
    return TrimBlanks(t.substr(1, close - 1));
}

// Splits "Key=Value"; lines without '=' or starting with ';' hold no key.
bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';') return false;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". Both results are
    // views into line and last only as long as its text does.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimBlanks(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

}  // namespace

// The line break is chosen once for the whole document. A single CR LF anywhere keeps the default,
// so a text mixing both kinds is written back with CR LF throughout; only a text with LF and no CR
// LF switches to LF.
IniDocument::IniDocument(std::string_view text) {
    if (text.find("\r\n") == std::string_view::npos && text.find('\n') != std::string_view::npos)
        eol_ = "\n";
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Every carriage return at a line's end belongs to the line break (a written value
        // never ends in one), so a stray one does not turn into a new line on the next save.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        // A last line without a break is kept and ends the loop here. A text that does end in a
        // break leaves start at its size, so no empty line is added after it.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

bool IniDocument::Load(const std::filesystem::path& path, IniDocument& out, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        out = IniDocument();
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) return false;
    // out is replaced only after the whole file was read, so a failed read leaves the caller's
    // document as it was.
    out = IniDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

bool IniDocument::Save(const std::filesystem::path& path, std::string* error) const {
    // The span below points into this string, so it must live until the write returns.
    std::string text = Text();
    return WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        error);
}

// With two sections of the same name the first one wins, and lookups and edits do not reach the
// keys of the second.
long IniDocument::FindSection(std::string_view section) const {
    std::string_view wanted = TrimBlanks(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = HeaderName(lines_[i]);
        if (name && EqualsNoCase(*name, wanted)) return static_cast<long>(i);
    }
    return -1;
}

// With the header at 4, a key at 5, a blank line at 6 and the next header at 7, the result is 6: a
// new key goes before the blank lines that separate the sections. Comment lines count as content;
// a section without any content gives h + 1.
size_t IniDocument::SectionEnd(size_t h) const {
    size_t end = h + 1;
    size_t i = h + 1;
    for (; i < lines_.size() && !HeaderName(lines_[i]); ++i) {
        if (!TrimBlanks(lines_[i]).empty()) end = i + 1;
    }
    return end;
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(section) >= 0;
}

// A key with nothing after '=' gives an empty string, not nullopt, so callers can tell an empty
// value from a missing key.
std::optional<std::string> IniDocument::RawValue(std::string_view section,
                                                 std::string_view key) const {
    long h = FindSection(section);
    if (h < 0) return std::nullopt;
    std::string_view wanted = TrimBlanks(key);
    for (size_t i = h + 1; i < lines_.size() && !HeaderName(lines_[i]); ++i) {
        std::string_view k, v;
        if (SplitKeyLine(lines_[i], k, v) && EqualsNoCase(k, wanted)) return std::string(v);
    }
    return std::nullopt;
}

void IniDocument::AddSection(std::string_view section) {
    if (FindSection(section) >= 0) return;
    lines_.push_back("[" + std::string(TrimBlanks(section)) + "]");
}

// The value is stored without a check for line breaks; one inside it would become an extra line
// when the text is read again, so callers cut it first.
void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(TrimBlanks(key)) + "=" + std::string(value);
    long h = FindSection(section);
    if (h < 0) {
        lines_.push_back("[" + std::string(TrimBlanks(section)) + "]");
        lines_.push_back(line);
        return;
    }
    std::string_view wanted = TrimBlanks(key);
    size_t i = h + 1;
    for (; i < lines_.size() && !HeaderName(lines_[i]); ++i) {
        std::string_view k, v;
        if (SplitKeyLine(lines_[i], k, v) && EqualsNoCase(k, wanted)) {
            // The whole line is replaced, so the key takes the caller's spelling and any blanks
            // around the old one go.
            lines_[i] = line;
            return;
        }
    }
    lines_.insert(lines_.begin() + static_cast<long>(SectionEnd(h)), line);
}

std::string IniDocument::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += eol_;
    }
    return out;
}

}  // namespace vp
