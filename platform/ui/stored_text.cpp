// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text.h"

#include <QList>

#include "platform/windows_1252.h"

namespace vp {

QString FromCp1252(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) s.append(QChar(static_cast<char16_t>(Cp1252Char(b))));
    return s;
}

namespace {
bool IsWordByte(unsigned char b) {
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
bool IsAscii(std::string_view word) {
    for (unsigned char b : word)
        if (b >= 0x80) return false;
    return true;
}
}  // namespace

QString FromShownText(std::string_view bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = at;
        while (end < bytes.size() && IsWordByte(static_cast<unsigned char>(bytes[end]))) ++end;
        if (end == at) ++end;  // a blank or a sign: the same in both readings
        const std::string_view word = bytes.substr(at, end - at);
        if (!IsAscii(word) && IsUtf8(word))
            shown += QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
        else
            shown += FromCp1252(word);
        at = end;
    }
    return shown;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const int byte = Cp1252Byte(ch.unicode());
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

QString UnstorableLetters(const QString& text) {
    QString letters;
    for (const char32_t ch : text.toUcs4()) {
        if (Cp1252Byte(ch) >= 0) continue;
        const QString letter = QString::fromUcs4(&ch, 1);
        if (!letters.contains(letter)) letters += letter;
    }
    return letters;
}

QString StorableLettersOf(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const char32_t ch : text.toUcs4())
        if (Cp1252Byte(ch) >= 0) kept += QString::fromUcs4(&ch, 1);
    return kept;
}

}  // namespace vp
