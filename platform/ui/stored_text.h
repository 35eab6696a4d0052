// The text conversions of the windows: the bytes of the program's texts are Windows-1252, as the
// stored files hold them; texts of the system (a printer's name, a path, a file name as a folder
// lists it) are UTF-8. Windows convert at their boundary with these and no other.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vp {

// Windows-1252 bytes to a QString; the five bytes the code page leaves undefined stay the
// control characters of their value.
QString FromCp1252(std::string_view bytes);
// A text of the system in a window's box or list: the window's side of MessageText
// (platform/message_text.h), which converts the same texts where they enter a message.
QString FromSystemText(std::string_view utf8);
// Back to bytes: every text FromCp1252 gives comes back as it was; other characters become '?'.
std::string ToCp1252(const QString& text);
// The letters of text the stored files cannot hold, each once, in the order typed; empty when
// ToCp1252 keeps the whole text. Name boxes refuse a name while it holds any.
QString UnstorableLetters(const QString& text);
inline bool IsStorable(const QString& text) {
    return UnstorableLetters(text).isEmpty();
}
// text without the letters UnstorableLetters names: what a box that keeps them out holds.
QString StorableLettersOf(const QString& text);

}  // namespace vp
