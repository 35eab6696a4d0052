// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

TEST(StoredText, EveryByteComesBackAsItWas) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(ToCp1252(FromCp1252(bytes)), bytes);
}

// A shown text reads the names the system gave (UTF-8) in their letters, and the program's own
// 8-bit text as before, side by side in one message.
TEST(StoredText, ShownTextReadsTheSystemsNamesInTheirLetters) {
    const std::pair<std::string, QString> cases[] = {
        {"Pilot Home \xC3\x9Cn\xC3\xAF"
         "c\xC3\xB8"
         "d\xC3\xA9",
         QString::fromUtf8("Pilot Home \u00dcn\u00efc\u00f8d\u00e9")},
        {"'/home/\xD0\x9F\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x82/db\\Z\xfcrich.pln' !",
         QString::fromUtf8("'/home/\u041f\u0438\u043b\u043e\u0442/db\\Z\u00fcrich.pln' !")},
        {"\x93Z\xfcrich\x94 \x80", QString::fromUtf8("\u201cZ\u00fcrich\u201d \u20ac")},
        {"Error: File 'C:\\FS98\\areas.cfg' could not be written !\r\nReason: x",
         QString("Error: File 'C:\\FS98\\areas.cfg' could not be written !\r\nReason: x")},
        {"", QString()},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FromShownText(bytes), text) << bytes;
}

// The windows show and take the code page the stored files use, not Latin-1.
TEST(StoredText, TheCodePageOfTheStoredFiles) {
    const std::pair<std::string, QString> cases[] = {
        {"\x80", QString(QChar(0x20AC))},  // euro sign
        {"\x8a", QString(QChar(0x0160))},  // S caron
        {"\x93Z\xfcrich\x94", QString::fromUtf8("\u201cZ\u00fcrich\u201d")},
        {"\x81", QString(QChar(0x81))},  // undefined in the code page: kept
        {"EDDF", QString("EDDF")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(FromCp1252(bytes), text) << bytes;
        EXPECT_EQ(ToCp1252(text), bytes) << bytes;
    }
    EXPECT_EQ(ToCp1252(QString::fromUtf8("\u4e2d")), "?");
}

}  // namespace
}  // namespace vp
