// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text.h"

namespace vp {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character outside 0x80..0x9F's mapped ones, or '?' when it has none.
char ByteOf(char16_t u) {
    const bool undefinedHigh = u >= 0x80 && u <= 0x9F && kCp1252High[u - 0x80] == 0;
    if (u < 0x80 || undefinedHigh || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            s.append(QChar(kCp1252High[b - 0x80]));
        else
            s.append(QChar(b));
    }
    return s;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) bytes.push_back(ByteOf(ch.unicode()));
    return bytes;
}

}  // namespace vp
