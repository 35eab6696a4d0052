// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows_1252.h"

namespace vp {

namespace {

// Code points of the bytes 0x80..0x9F (0 where the code page has none).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The next character of UTF-8 text at `at`, moving past it; nothing when the bytes there are no
// well-formed character (overlong forms and surrogates included).
std::optional<char32_t> NextUtf8(std::string_view s, size_t& at) {
    // The position must lie inside the text. It is moved only when a character is returned;
    // Utf8ToCp1252Shown relies on that to step over a bad byte itself.
    const auto lead = static_cast<unsigned char>(s[at]);
    int extra = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // least is the smallest value that needs this many bytes; C0 80 would decode to 0, below
        // 0x80, and is refused further down.
        extra = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // at + extra is the last byte's position, so a character cut off by the end of the text is
    // refused before its missing bytes are read.
    if (at + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    at += static_cast<size_t>(extra) + 1;
    return ch;
}

// Writes three bytes at most, so ch must be below 0x10000; what Cp1252Char returns is.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace

char32_t Cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

// The inverse of Cp1252Char. Code point 0x81 has no table entry and stays 0x81, but code point
// 0x80 finds nothing in the search and gives -1, since byte 0x80 means 0x20AC.
int Cp1252Byte(char32_t ch) {
    const bool undefinedHigh = ch >= 0x80 && ch <= 0x9F && kHigh[ch - 0x80] == 0;
    if (ch < 0x80 || undefinedHigh || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == ch) return 0x80 + i;
    return -1;
}

bool IsUtf8(std::string_view bytes) {
    // NextUtf8 moves the position, so the loop has no step of its own; empty text counts as UTF-8.
    for (size_t at = 0; at < bytes.size();)
        if (!NextUtf8(bytes, at)) return false;
    return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) AppendUtf8(out, Cp1252Char(b));
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = NextUtf8(utf8, at);
        if (!ch) return std::nullopt;
        const int byte = Cp1252Byte(*ch);
        if (byte < 0) return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

std::string Utf8ToCp1252Shown(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = NextUtf8(utf8, at);
        if (!ch) ++at;  // a byte that begins no character
        const int byte = ch ? Cp1252Byte(*ch) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

}  // namespace vp
