// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text.h"

#include <QList>

#include "platform/windows_1252.h"

namespace vp {

// Converts texts between QString and Windows-1252 or UTF-8 bytes; Cp1252Byte, negative for a
// letter without a byte, decides alike what becomes '?', is named or is dropped.
QString FromCp1252(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) s.append(QChar(static_cast<char16_t>(Cp1252Char(b))));
    return s;
}

QString FromSystemText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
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
    // Whole code points here, so that a surrogate pair is looked up and named as one letter.
    for (const char32_t ch : text.toUcs4()) {
        if (Cp1252Byte(ch) >= 0) continue;
        const QString letter = QString::fromUcs4(&ch, 1);
        // A repeated letter is named once: "東京東" gives "東京".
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
